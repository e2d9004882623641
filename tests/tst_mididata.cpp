// The MIDI byte-string type: parsing, numbers, formats, patterns, ranges and
// the queued slot call of DcSignal.

#include "config/qtcompat.h"
#include "midi/dcmididata.h"
#include "midi/dcsignal.h"

#include <QtTest>

#include <cstdarg>
#include <limits>
#include <memory>

using IntList = QList<int>;

namespace {

// Records every message of Qt's debug and warning channels while it lives and
// passes each on to the handler before it (Qt Test's, so that
// QTest::ignoreMessage still applies). Lets a test check that an operation
// wrote no message at all, or exactly the ones it expected.
class MessageCapture
{
public:
    // The handler and the list are static, so one capture may live at a time: a second one inside
    // the first would store handle() itself as the previous handler, and the next message would
    // call it without end. Clearing here keeps messages of an earlier test row out of this one's
    // count.
    MessageCapture()
    {
        s_messages.clear();
        s_previous = qInstallMessageHandler(&MessageCapture::handle);
    }
    // Runs on early return too. QCOMPARE and QVERIFY leave the test function when they fail, and a
    // handler left installed would then go on recording into the next test.
    ~MessageCapture() { qInstallMessageHandler(s_previous); }

    const QStringList &messages() const { return s_messages; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Recorded before it is passed on, so a message that QTest::ignoreMessage swallows still
        // counts in messages().
        s_messages << text;
        if (s_previous)
            s_previous(type, context, text);
    }

    static QtMessageHandler s_previous;
    static QStringList s_messages;
};

QtMessageHandler MessageCapture::s_previous = nullptr;
QStringList MessageCapture::s_messages;

// Builds test bytes through Qt rather than through DcMidiData's own parser, so that an error in
// the parser can't hide in the data it is checked with. QByteArray::fromHex skips characters that
// are not hex digits, which is what permits the spaces; a mistyped digit therefore shortens the
// data without a message.
QByteArray bytesOf(const char *hexWithSpaces)
{
    return QByteArray::fromHex(QByteArray(hexWithSpaces));
}

// The common form for comparing results: upper-case pairs with one space between them, so that a
// failed QCOMPARE prints readable bytes.
QString spaced(const DcMidiData &data)
{
    return data.toHexString(' ');
}

// The va_list form of format(): appends to what the data already holds.
void appendFormat(DcMidiData &data, const char *fmt, ...)
{
    // The caller owns the va_list: va_start needs the last named parameter, and va_end has to run
    // after format() has taken its arguments. Nothing checks the arguments against fmt, so their
    // number and types must fit its specifiers.
    va_list args;
    va_start(args, fmt);
    data.format(fmt, args);
    va_end(args);
}

// The first two texts are prefixes that the rejected input follows, as in the prefix plus "F00";
// kNumberError is a whole message. QTest::ignoreMessage compares complete text, so a changed
// wording or space in the class has to be repeated here.
const char kInvalidFormat[]
    = "DcMidiData::DcMidiData(const char*,int) - invalid hex string format: ";
const char kConversionError[]
    = "DcMidiData::DcMidiData(const char*,int) - error converting hex string: ";
const char kNumberError[] = "DcMidiData::numHexToByteArray(quint32) - error";

} // namespace

// A slot that takes one void*, as DcSignal requires.
class PointerSink : public QObject
{
    Q_OBJECT
public:
    // Both lists grow by one entry per call, so the same index in each describes the same call:
    // the pointer passed and the thread that ran the slot.
    QList<void *> received;
    QList<QThread *> threads;
public slots:
    void onPointer(void *pointer)
    {
        received << pointer;
        threads << QThread::currentThread();
    }
};

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name without the ending, which then runs
// once per row. Helpers must therefore stay out of this section, or they would run as tests.
class TestMidiData : public QObject
{
    Q_OBJECT

private slots:
    void hexText_data();
    void hexText();
    void hexTextFromQString_data();
    void hexTextFromQString();
    void numHexToByteArray_data();
    void numHexToByteArray();
    void construction();
    void toStdVector_data();
    void toStdVector();
    void toHexString_data();
    void toHexString();
    void format_data();
    void format();
    void formatVaListAppends();
    void match_data();
    void match();
    void split_data();
    void split();
    void value14_data();
    void value14();
    void setValue14_data();
    void setValue14();
    void value_data();
    void value();
    void checksum_data();
    void checksum();
    void text_data();
    void text();
    void rangeOperations();
    void metaTypeName();
    void dcSignalInvokesQueued();
    void dcSignalInvalidSpecification_data();
    void dcSignalInvalidSpecification();
    void dcSignalReceiverGone();
};

// The message column holds the one debug message expected for the row; a null string means that
// parsing must stay silent. The rows show that text of separated tokens is read token by token,
// while text without separators is cut into pairs of digits unless it begins with 0x.
void TestMidiData::hexText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const QString none;
    QTest::newRow("spaces") << QByteArray("F0 00 01 74") << "F0 00 01 74" << none;
    QTest::newRow("commas") << QByteArray("F0,00,01,74") << "F0 00 01 74" << none;
    QTest::newRow("mixed separators") << QByteArray("F0 , 00 01,74") << "F0 00 01 74" << none;
    QTest::newRow("unseparated") << QByteArray("F0000174") << "F0 00 01 74" << none;
    QTest::newRow("padded") << QByteArray("  F0 00 01 74  ") << "F0 00 01 74" << none;
    QTest::newRow("lower case") << QByteArray("f0 7e") << "F0 7E" << none;
    QTest::newRow("leading comma") << QByteArray(",F0") << "F0" << none;
    QTest::newRow("empty") << QByteArray("") << "" << none;
    // A lone character gives empty data without a message, whereas three digits without a
    // separator, as in "F00" below, give empty data and the format message.
    QTest::newRow("one character") << QByteArray("F") << "" << none;
    QTest::newRow("one character padded") << QByteArray("  7  ") << "" << none;
    QTest::newRow("odd digits") << QByteArray("F00") << "" << QString(kInvalidFormat) + "F00";
    QTest::newRow("0x number") << QByteArray("0x0174") << "01 74" << none;
    QTest::newRow("0X number") << QByteArray("0X0174") << "01 74" << none;
    // A 0x text is one number, so its leading zero byte is lost: 0x00F0 is 240 and gives F0. The
    // pairs of "F0000174" above keep their zeros. An odd number of digits is fine here too, since
    // 0x174 is 372 and gives 01 74.
    QTest::newRow("0x leading zero byte") << QByteArray("0x00F0") << "F0" << none;
    QTest::newRow("0x number odd digits") << QByteArray("0x174") << "01 74" << none;
    QTest::newRow("wide token") << QByteArray("0174 F7") << "01 74 F7" << none;
    // Tokens of more than two digits count as numbers as well: 0001 becomes the single byte 01.
    QTest::newRow("token with zero byte") << QByteArray("0001,7F") << "01 7F" << none;
    QTest::newRow("0x token") << QByteArray("F0 0x123456") << "F0 12 34 56" << none;
    QTest::newRow("0xFFFF token") << QByteArray("F0 FFFF") << "F0 00 FF FF" << none;
    // A bad token is dropped and parsing goes on behind it, so F7 is still there. The message
    // quotes the whole input, not the token.
    QTest::newRow("bad token") << QByteArray("F0 ZZ F7") << "F0 F7"
                               << QString(kConversionError) + "F0 ZZ F7";
    QTest::newRow("bad pair") << QByteArray("F0ZZF7") << "F0 F7"
                              << QString(kConversionError) + "F0ZZF7";
    QTest::newRow("bad 0x number")
        << QByteArray("0xZZ") << "" << QString(kConversionError) + "0xZZ";
    // As an unsigned 32-bit value -1 is 0xFFFFFFFF, the one number that numHexToByteArray refuses.
    // Unlike a bad token this ends the parsing: F0 stays, F7 is not reached. The -2 of the next
    // row is 0xFFFFFFFE and passes as four bytes.
    QTest::newRow("minus one stops") << QByteArray("F0 -1 F7") << "F0" << QString(kNumberError);
    QTest::newRow("negative number") << QByteArray("-2") << "FF FF FF FE" << none;
    // 0xFFFFFFFF read as a positive number is above the int maximum of 0x7FFFFFFF, so the
    // conversion itself fails and the message is the conversion error, not the number error that
    // -1 gives.
    QTest::newRow("too wide for int")
        << QByteArray("F0 FFFFFFFF") << "F0" << QString(kConversionError) + "F0 FFFFFFFF";
}

void TestMidiData::hexText()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    // Has to be announced before the constructor runs. Qt Test also fails the row if an announced
    // message does not come, and the count at the end catches additional ones.
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    MessageCapture capture;
    const DcMidiData data(text.constData());
    QCOMPARE(spaced(data), expected);
    QCOMPARE(data.timestamp, qint64(0));
    QCOMPARE(capture.messages().size(), message.isEmpty() ? 0 : 1);
}

void TestMidiData::hexTextFromQString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    const QString none;
    QTest::newRow("line feed between pairs") << "F0\n00"
                                             << "F0 00" << none;
    // The line feed is removed, not treated as a separator, so its neighbours grow together: "F0
    // 00\n01 74" becomes "F0 0001 74", and the number 0001 gives just 01. One zero byte is lost,
    // which makes four bytes into three.
    QTest::newRow("line feed joins tokens") << "F0 00\n01 74"
                                            << "F0 01 74" << none;
    QTest::newRow("trailing line feed") << "F0 7E\n"
                                        << "F0 7E" << none;
    // The letter is spelled as its two UTF-8 bytes, so the test does not depend on the encoding
    // the compiler assumes for the source. The token is dropped like other bad ones, and the
    // message must carry the letter unchanged.
    const QString accented = QString::fromUtf8("F0 \xc3\xa9 F7");
    QTest::newRow("non-ASCII is not hex")
        << accented << "F0 F7" << QString(kConversionError) + accented;
}

void TestMidiData::hexTextFromQString()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, message);

    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    MessageCapture capture;
    QCOMPARE(spaced(DcMidiData(text)), expected);
    QCOMPARE(capture.messages().size(), message.isEmpty() ? 0 : 1);
}

// A number becomes its bytes from high to low without leading zeros, with 0 still giving one byte.
// Values made up wholly of ones differ: 0xFFFF and 0xFFFFFF get a zero byte in front, while 0xFF
// does not and 0xFFFFFFFF gives nothing. Their neighbours 0xFFFE and 0x10000 pin down the borders.
void TestMidiData::numHexToByteArray_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << quint32(0) << "00";
    QTest::newRow("0xFF") << quint32(0xFF) << "FF";
    QTest::newRow("0x100") << quint32(0x100) << "01 00";
    QTest::newRow("0x1234") << quint32(0x1234) << "12 34";
    QTest::newRow("0xFFFE") << quint32(0xFFFE) << "FF FE";
    QTest::newRow("0xFFFF") << quint32(0xFFFF) << "00 FF FF";
    QTest::newRow("0x10000") << quint32(0x10000) << "01 00 00";
    QTest::newRow("0xFFFFFE") << quint32(0xFFFFFE) << "FF FF FE";
    QTest::newRow("0xFFFFFF") << quint32(0xFFFFFF) << "00 FF FF FF";
    QTest::newRow("0x12345678") << quint32(0x12345678) << "12 34 56 78";
    QTest::newRow("0xFFFFFFFE") << quint32(0xFFFFFFFE) << "FF FF FF FE";
    QTest::newRow("0xFFFFFFFF") << quint32(0xFFFFFFFF) << "";
}

void TestMidiData::numHexToByteArray()
{
    QFETCH(quint32, value);
    QFETCH(QString, expected);
    // An empty expectation marks the refused value; this is unambiguous because 0 itself gives
    // "00".
    const bool invalid = expected.isEmpty();

    // One capture spans the three ways of converting the value, hence the count of 3 at the end.
    // Each ignoreMessage call covers a single message and so is repeated before each conversion.
    MessageCapture capture;
    if (invalid)
        QTest::ignoreMessage(QtDebugMsg, kNumberError);
    QCOMPARE(QString::fromLatin1(DcMidiData::numHexToByteArray(value).toHex(' ').toUpper()),
             expected);

    // The number constructor and appendNumber use the same bytes.
    if (invalid)
        QTest::ignoreMessage(QtDebugMsg, kNumberError);
    QCOMPARE(spaced(DcMidiData(value)), expected);

    if (invalid)
        QTest::ignoreMessage(QtDebugMsg, kNumberError);
    DcMidiData data(bytesOf("F0"));
    QCOMPARE(data.appendNumber(value), !invalid);
    // A refused number returns false and leaves the earlier bytes as they were, here F0.
    QCOMPARE(spaced(data), invalid ? QString("F0") : "F0 " + expected);
    QCOMPARE(capture.messages().size(), invalid ? 3 : 0);
}

void TestMidiData::construction()
{
    QVERIFY(DcMidiData().isEmpty());
    QCOMPARE(DcMidiData().timestamp, qint64(0));

    const QByteArray raw = bytesOf("F0 00 01 74 F7");
    // A QByteArray is taken as raw bytes, unlike the const char* and QString forms, which parse
    // hex text. Passing hex text in a QByteArray would store the characters' codes.
    QCOMPARE(DcMidiData(raw).bytes, raw);

    const std::vector<unsigned char> vector{0xF0, 0x7E, 0x00, 0xF7};
    QCOMPARE(spaced(DcMidiData(vector)), QString("F0 7E 00 F7"));
    QVERIFY(DcMidiData(std::vector<unsigned char>()).isEmpty());

    // The timestamp is no constructor argument: it starts at 0, is set afterwards, and must travel
    // with a copy.
    DcMidiData stamped(raw);
    stamped.timestamp = 1234567;
    const DcMidiData copy = stamped;
    QCOMPARE(copy.bytes, raw);
    QCOMPARE(copy.timestamp, qint64(1234567));
}

// A length of -1 means up to the end. Ranges reaching past the data are cut to what is there, and
// a start at or behind the end gives an empty vector.
void TestMidiData::toStdVector_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");

    // Data: F0 01 02
    QTest::newRow("whole") << 0 << -1 << "F0 01 02";
    QTest::newRow("from 1") << 1 << -1 << "01 02";
    QTest::newRow("one byte") << 1 << 1 << "01";
    QTest::newRow("zero length") << 1 << 0 << "";
    QTest::newRow("longer than data") << 0 << 10 << "F0 01 02";
    QTest::newRow("start at end") << 3 << -1 << "";
    QTest::newRow("start beyond end") << 7 << 2 << "";
}

void TestMidiData::toStdVector()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, expected);

    const DcMidiData data(bytesOf("F0 01 02"));
    // The vector goes back through the vector constructor so that it can be compared as text.
    QCOMPARE(spaced(DcMidiData(data.toStdVector(start, length))), expected);
}

void TestMidiData::toHexString_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("separated");

    QTest::newRow("empty") << QByteArray() << ""
                           << "";
    QTest::newRow("one byte") << bytesOf("0a") << "0A"
                              << "0A";
    QTest::newRow("header") << bytesOf("F0 00 01 74") << "F0000174"
                            << "F0 00 01 74";
}

void TestMidiData::toHexString()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, plain);
    QFETCH(QString, separated);

    const DcMidiData data(bytes);
    QCOMPARE(data.toHexString(), plain);
    QCOMPARE(data.toHexString(' '), separated);
    // The expectation is derived from the spaced form, which shows that the separator changes
    // nothing but the character between the pairs.
    QCOMPARE(data.toHexString(','), QString(separated).replace(' ', ','));
}

// The args column holds int or QByteArray values, and format() below passes them on by type.
// messages lists the debug output in the order it must appear.
void TestMidiData::format_data()
{
    QTest::addColumn<QByteArray>("fmt");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    // VV writes 3 as 03. P14 splits its value into two groups of seven bits, high group first: 300
    // is 2 * 128 + 44, hence 02 2C.
    QTest::newRow("example") << QByteArray("F0 00 01 74 VV P14 F7") << QVariantList{3, 300}
                             << "F0 00 01 74 03 02 2C F7" << none;
    QTest::newRow("lower-case specifier") << QByteArray("vv") << QVariantList{5} << "05" << none;
    QTest::newRow("double space") << QByteArray("F0  F7") << QVariantList{} << "F0 F7" << none;
    QTest::newRow("VV 255") << QByteArray("VV") << QVariantList{255} << "FF" << none;
    // VV is not limited to one byte: 300 is 0x012C and takes two. A negative value, as in the next
    // row, is written as 00.
    QTest::newRow("VV 300") << QByteArray("VV") << QVariantList{300} << "01 2C" << none;
    QTest::newRow("VV negative") << QByteArray("VV") << QVariantList{-1} << "00" << none;
    QTest::newRow("P14 max") << QByteArray("P14") << QVariantList{0x3FFF} << "7F 7F" << none;
    QTest::newRow("P14 128") << QByteArray("P14") << QVariantList{128} << "01 00" << none;
    // P14 keeps the low 14 bits: 0x4081 & 0x3FFF is 0x81, or 1 * 128 + 1, hence 01 01.
    QTest::newRow("P14 wider") << QByteArray("P14") << QVariantList{0x4081} << "01 01" << none;
    QTest::newRow("MSTR") << QByteArray("F0 MSTR F7") << QVariantList{QByteArray("01,02 0304")}
                          << "F0 01 02 03 04 F7" << none;
    // CSTR writes the characters' own codes, 'A' as 41 and 'b' as 62, where MSTR parses its string
    // as hex text.
    QTest::newRow("CSTR") << QByteArray("F0 CSTR F7") << QVariantList{QByteArray("Ab")}
                          << "F0 41 62 F7" << none;
    QTest::newRow("VV then MSTR") << QByteArray("VV MSTR") << QVariantList{1, QByteArray("F7")}
                                  << "01 F7" << none;
    QTest::newRow("empty MSTR") << QByteArray("F0 MSTR F7") << QVariantList{QByteArray("")}
                                << "F0 F7"
                                << QStringList{
                                       "Invalid value for format( F0 MSTR F7 ) at specifier MSTR"};
    // Two messages in this order: first the parser rejects "F00", then format() reports the
    // specifier that got no bytes. The specifier adds nothing, and the rest of the format is still
    // written.
    QTest::newRow("invalid MSTR")
        << QByteArray("F0 MSTR F7") << QVariantList{QByteArray("F00")} << "F0 F7"
        << QStringList{QString(kInvalidFormat) + "F00",
                       "Invalid value for format( F0 MSTR F7 ) at specifier MSTR"};
    QTest::newRow("empty CSTR") << QByteArray("F0 CSTR F7") << QVariantList{QByteArray("")}
                                << "F0 F7"
                                << QStringList{
                                       "Invalid value for format( F0 CSTR F7 ) at specifier CSTR"};
    QTest::newRow("0x literals") << QByteArray("0x7E 0x0174") << QVariantList{} << "7E 01 74"
                                 << none;
    QTest::newRow("wide literal") << QByteArray("FFFF") << QVariantList{} << "00 FF FF" << none;
    // Skipped silently, whereas the hex text constructor reports a bad token.
    QTest::newRow("not a number") << QByteArray("F0 GG F7") << QVariantList{} << "F0 F7" << none;
    QTest::newRow("empty format") << QByteArray("") << QVariantList{} << "" << none;
}

void TestMidiData::format()
{
    QFETCH(QByteArray, fmt);
    QFETCH(QVariantList, args);
    QFETCH(QString, expected);
    QFETCH(QStringList, messages);

    // Data held before is replaced.
    DcMidiData data(bytesOf("11 22 33"));

    // C++ can't build a variadic call from a list made at run time, so the argument types are
    // spelled as a string, 'i' for int and 's' for text, and each spelling has its own call below.
    // A row with a new combination needs a new branch, or it ends in QFAIL.
    QByteArray signature;
    // Keeps the byte arrays alive while format() reads their constData() pointers. An int gets an
    // empty entry so that the indexes agree with those of args.
    QList<QByteArray> strings;
    for (const QVariant &arg : args) {
        const bool isString = arg.userType() == QMetaType::QByteArray;
        signature += isString ? 's' : 'i';
        strings << (isString ? arg.toByteArray() : QByteArray());
    }

    for (const QString &message : messages)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    MessageCapture capture;

    const char *f = fmt.constData();
    if (signature.isEmpty())
        data.format(f);
    else if (signature == "i")
        data.format(f, args[0].toInt());
    else if (signature == "ii")
        data.format(f, args[0].toInt(), args[1].toInt());
    else if (signature == "s")
        data.format(f, strings[0].constData());
    else if (signature == "is")
        data.format(f, args[0].toInt(), strings[1].constData());
    else
        QFAIL("argument signature not handled by the test");

    QCOMPARE(spaced(data), expected);
    // Compares the complete list, so additional, absent or reordered messages all fail.
    QCOMPARE(capture.messages(), messages);
}

void TestMidiData::formatVaListAppends()
{
    DcMidiData data(bytesOf("F0 00"));
    // The bytes already held stay in front: F0 00, then 0x41 as 41, 'z' as 7A and the literal F7.
    appendFormat(data, "VV CSTR F7", 0x41, "z");
    QCOMPARE(spaced(data), QString("F0 00 41 7A F7"));

    // The variadic form clears first; a literal 0 argument is still an int.
    data.format("VV VV", 0, 7);
    QCOMPARE(spaced(data), QString("00 07"));
}

// Patterns are regular expressions applied to the hex text of the data without separators. In the
// text forms blanks are dropped from the pattern and XX stands for one arbitrary byte; anchored
// means that the match has to begin at the first byte.
void TestMidiData::match_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("form"); // "text", "text anchored", "bytearray", "regexp"...
    QTest::addColumn<bool>("expected");

    const QByteArray header = bytesOf("F0 00 01 74");
    const QByteArray shifted = bytesOf("00 F0 00 01");
    QTest::newRow("wildcard anchored") << header << "F0 XX 01"
                                       << "text anchored" << true;
    QTest::newRow("wildcard anchored elsewhere") << shifted << "F0 XX 01"
                                                 << "text anchored" << false;
    QTest::newRow("wildcard unanchored elsewhere") << shifted << "F0 XX 01"
                                                   << "text" << true;
    // The bytes F0 01 are searched as "F001", where "00" is found across the border of the two
    // bytes. An unanchored match therefore does not prove that a byte 00 exists.
    QTest::newRow("inside a byte") << bytesOf("F0 01") << "00"
                                   << "text" << true;
    QTest::newRow("inside a byte anchored") << bytesOf("F0 01") << "00"
                                            << "text anchored" << false;
    // The hex text is in upper case and the comparison respects case, so lower-case digits, and
    // the lower-case wildcard below, find nothing.
    QTest::newRow("lower-case digits") << header << "f0"
                                       << "text" << false;
    QTest::newRow("lower-case wildcard") << header << "F0 xx 01"
                                         << "text" << false;
    QTest::newRow("regexp alternative") << header << "F0 (00|7F) 01"
                                        << "text anchored" << true;
    QTest::newRow("regexp end") << header << "74$"
                                << "text" << true;
    QTest::newRow("absent") << header << "F7"
                            << "text" << false;
    QTest::newRow("empty data") << QByteArray() << "F0"
                                << "text" << false;
    // Passing a QByteArray instead of a const char* selects an overload that is anchored without
    // being told so. The same pattern on the same data matches as "text" above.
    QTest::newRow("bytearray is anchored") << shifted << "F0 XX 01"
                                           << "bytearray" << false;
    QTest::newRow("bytearray at start") << header << "F0 XX 01"
                                        << "bytearray" << true;
    QTest::newRow("regexp object") << shifted << "F0..01"
                                   << "regexp" << true;
    QTest::newRow("regexp object anchored") << shifted << "F0..01"
                                            << "regexp anchored" << false;
    // A QRegExp is used as given: XX means two letters X, which hex text does not contain. Dots
    // take the place of the wildcard, as in "F0..01".
    QTest::newRow("regexp object keeps XX") << header << "F0XX01"
                                            << "regexp" << false;
}

void TestMidiData::match()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, pattern);
    QFETCH(QString, form);
    QFETCH(bool, expected);

    const DcMidiData data(bytes);
    // Held in a variable because the const char* overload gets a pointer into it. The type passed
    // below decides which overload runs.
    const QByteArray utf8 = pattern.toUtf8();
    bool result = false;
    if (form == "text")
        result = data.match(utf8.constData());
    else if (form == "text anchored")
        result = data.match(utf8.constData(), true);
    else if (form == "bytearray")
        result = data.match(utf8);
    else if (form == "regexp")
        result = data.match(QRegExp(pattern));
    else if (form == "regexp anchored")
        result = data.match(QRegExp(pattern), true);
    else
        QFAIL("unknown form");
    QCOMPARE(result, expected);
}

// Pieces are filled to maxLength and the last one takes the remainder: 10 bytes by 4 give 4, 4 and
// 2. Data that already fits gives an empty list, not a list of one piece, and so does a length of
// 0; callers have to handle that case themselves.
void TestMidiData::split_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<IntList>("sizes");

    QTest::newRow("4 of 10") << 10 << 4 << IntList{4, 4, 2};
    QTest::newRow("5 of 10") << 10 << 5 << IntList{5, 5};
    QTest::newRow("9 of 10") << 10 << 9 << IntList{9, 1};
    QTest::newRow("1 of 3") << 3 << 1 << IntList{1, 1, 1};
    QTest::newRow("10 of 10") << 10 << 10 << IntList{};
    QTest::newRow("11 of 10") << 10 << 11 << IntList{};
    QTest::newRow("0") << 10 << 0 << IntList{};
    QTest::newRow("empty data") << 0 << 4 << IntList{};
}

void TestMidiData::split()
{
    QFETCH(int, length);
    QFETCH(int, maxLength);
    QFETCH(IntList, sizes);

    // The bytes count up from 1 and so differ from each other, which lets the joined comparison
    // notice pieces that are swapped or repeated.
    QByteArray bytes;
    for (int i = 0; i < length; ++i)
        bytes.append(char(i + 1));
    const QList<DcMidiData> pieces = DcMidiData(bytes).split(maxLength);

    IntList actualSizes;
    QByteArray joined;
    for (const DcMidiData &piece : pieces) {
        actualSizes << piece.size();
        joined += piece.bytes;
    }
    QCOMPARE(actualSizes, sizes);
    if (!pieces.isEmpty())
        QCOMPARE(joined, bytes);
}

void TestMidiData::value14_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");

    const QByteArray five = bytesOf("01 02 03 7F 7F");
    // Two bytes form one value with seven bits per byte: 1 * 128 + 2 is 130. Both bytes must
    // exist, so index 4 of 5 gives the default passed by the test, -99.
    QTest::newRow("first") << five << 0 << (1 * 128 + 2);
    QTest::newRow("last pair") << five << 3 << 0x3FFF;
    QTest::newRow("index 4 of 5") << five << 4 << -99;
    QTest::newRow("beyond") << five << 9 << -99;
    QTest::newRow("negative index") << five << -1 << -99;
    // Bytes are read as signed and not masked: FF counts as -1, which gives -128 + 1 = -127.
    // Values from 0 to 0x3FFF need bytes below 80.
    QTest::newRow("signed bytes") << bytesOf("FF 01") << 0 << (-1 * 128 + 1);
    QTest::newRow("one byte") << bytesOf("05") << 0 << -99;
    // index + 1 would overflow.
    QTest::newRow("largest index") << five << std::numeric_limits<int>::max() << -99;
}

void TestMidiData::value14()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, index);
    QFETCH(int, expected);
    QCOMPARE(DcMidiData(bytes).value14(index, -99), expected);
}

void TestMidiData::setValue14_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("expected");

    const QByteArray five = bytesOf("00 00 00 00 00");
    // 0x1234 is 4660, or 36 * 128 + 52, which is stored as 24 34 in hex.
    QTest::newRow("inside") << five << 1 << 0x1234 << true << "00 24 34 00 00";
    // The index has to name an existing byte, but the second byte may lie one past the end, in
    // which case the data grows by one. An index equal to the size is refused and changes nothing,
    // so empty data can't be filled this way.
    QTest::newRow("index 4 of 5 grows") << five << 4 << 0x3FFF << true << "00 00 00 00 7F 7F";
    QTest::newRow("wider value masked") << five << 0 << 0xFFFFF << true << "7F 7F 00 00 00";
    QTest::newRow("index 5 of 5") << five << 5 << 1 << false << "00 00 00 00 00";
    QTest::newRow("negative index") << five << -1 << 1 << false << "00 00 00 00 00";
    QTest::newRow("empty") << QByteArray() << 0 << 1 << false << "";
}

void TestMidiData::setValue14()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, index);
    QFETCH(int, value);
    QFETCH(bool, stored);
    QFETCH(QString, expected);

    DcMidiData data(bytes);
    QCOMPARE(data.setValue14(index, value), stored);
    QCOMPARE(spaced(data), expected);
    // Reading back gives the low 14 bits, so a wider value such as 0xFFFFF returns as 0x3FFF.
    if (stored)
        QCOMPARE(data.value14(index), value & 0x3FFF);
}

void TestMidiData::value_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");

    const QByteArray data = bytesOf("01 02 03 04");
    QTest::newRow("width 1") << data << 2 << 1 << 3;
    QTest::newRow("width 1 signed") << bytesOf("FF") << 0 << 1 << -1;
    // Width 2 counts seven bits per byte and gives 130, where widths 3 and 4 count eight bits per
    // byte. The two bytes would be 258 by the rule of the wider forms.
    QTest::newRow("width 2 septets") << data << 0 << 2 << (1 * 128 + 2);
    QTest::newRow("width 3") << data << 0 << 3 << 0x010203;
    // The first byte is signed: -1 * 65536 + 0 + 0.
    QTest::newRow("width 3 signed") << bytesOf("FF 00 00") << 0 << 3 << -65536;
    QTest::newRow("width 4") << data << 0 << 4 << 0x01020304;
    QTest::newRow("width 4 past end") << data << 1 << 4 << -7;
    QTest::newRow("width 2 at last byte") << data << 3 << 2 << -7;
    QTest::newRow("width 5") << bytesOf("01 02 03 04 05") << 0 << 5 << -7;
    QTest::newRow("width 0") << data << 0 << 0 << -7;
    QTest::newRow("negative index") << data << -1 << 1 << -7;
    // Four bytes with the high bit set: the weighted sum goes below INT_MIN
    // and is read modulo 2^32, as a 32-bit register would hold it.
    QTest::newRow("width 4 all high bits") << bytesOf("80 80 80 80") << 0 << 4 << 0x7F7F7F80;
    QTest::newRow("width 4 minus one") << bytesOf("FF FF FF FF") << 0 << 4 << -16843009;
    QTest::newRow("width 4 lowest")
        << bytesOf("80 00 00 00") << 0 << 4 << std::numeric_limits<int>::min();
    QTest::newRow("width 4 highest") << bytesOf("7F 7F 7F 7F") << 0 << 4 << 0x7F7F7F7F;
    // index + width would overflow.
    for (int width = 1; width <= 4; ++width)
        QTest::addRow("largest index, width %d", width)
            << data << std::numeric_limits<int>::max() << width << -7;
    QTest::newRow("largest width") << data << 1 << std::numeric_limits<int>::max() << -7;
}

void TestMidiData::value()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, index);
    QFETCH(int, width);
    QFETCH(int, expected);
    // -7 is the default for ranges that don't fit and for widths other than 1 to 4. No row expects
    // it as a real value, so it can't be mistaken for one.
    QCOMPARE(DcMidiData(bytes).value(index, width, -7), expected);
}

void TestMidiData::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("expected");

    // The checksum is the sum of the bytes cut to seven bits: 127 + 127 + 2 is 256, whose low
    // seven bits are 0.
    QTest::newRow("wraps to 0") << bytesOf("7F 7F 02") << 0 << 3 << 0;
    QTest::newRow("small") << bytesOf("01 02 03") << 0 << 3 << 6;
    QTest::newRow("low seven bits") << bytesOf("F0 01") << 0 << 2 << (0x70 + 1);
    QTest::newRow("sub-range") << bytesOf("F0 01 02 03 F7") << 1 << 3 << 6;
    QTest::newRow("empty range") << bytesOf("01 02") << 1 << 0 << 0;
    // The range is cut to the data, so just the second byte, 02, is summed.
    QTest::newRow("range past end") << bytesOf("01 02") << 1 << 5 << 2;
    QTest::newRow("empty data") << QByteArray() << 0 << 3 << 0;
    // start + length would overflow.
    constexpr int kMax = std::numeric_limits<int>::max();
    QTest::newRow("largest length") << bytesOf("01 02 03") << 1 << kMax << 5;
    QTest::newRow("largest start and length") << bytesOf("01 02 03") << kMax << kMax << 0;
    // Positions before the first byte count towards the length but add nothing: the range starts
    // at -5 and ends far behind the data, so it covers 1 + 2 + 3. With the lowest start in the
    // next row it ends at -1, before the first byte, and the sum is 0.
    QTest::newRow("negative start, largest length") << bytesOf("01 02 03") << -5 << kMax << 6;
    QTest::newRow("lowest start, largest length")
        << bytesOf("01 02 03") << std::numeric_limits<int>::min() << kMax << 0;
}

void TestMidiData::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, expected);
    QCOMPARE(DcMidiData(bytes).checksum(start, length), expected);
}

// Bytes become the characters of the same code, so E9 is U+00E9 and not part of a UTF-8 sequence.
// A range that passes the end gives an empty string, where checksum() would cut it.
void TestMidiData::text_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");

    // Data: 41 42 43 E9
    QTest::newRow("all") << 0 << 4 << QString("ABC") + QChar(0xE9);
    QTest::newRow("middle") << 1 << 2 << "BC";
    QTest::newRow("to the end") << 3 << 1 << QString(QChar(0xE9));
    QTest::newRow("past the end") << 2 << 3 << "";
    QTest::newRow("empty") << 4 << 0 << "";
}

void TestMidiData::text()
{
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QCOMPARE(DcMidiData(bytesOf("41 42 43 E9")).text(start, length), expected);
}

void TestMidiData::rangeOperations()
{
    DcMidiData data(bytesOf("F0 00 01 74 7F F7"));
    QVERIFY(data.contains(bytesOf("01 74")));
    QVERIFY(!data.contains(bytesOf("74 01")));

    // Set after construction so that mid() below can show that a part keeps the timestamp of the
    // whole.
    data.timestamp = 42;
    const DcMidiData middle = data.mid(1, 3);
    QCOMPARE(spaced(middle), QString("00 01 74"));
    QCOMPARE(middle.timestamp, qint64(42));
    QCOMPARE(spaced(data.mid(4)), QString("7F F7"));

    // Three bytes give way to two, so the data shrinks from six bytes to five. The returned
    // reference is the object itself, which permits chained calls.
    DcMidiData &result = data.replace(1, 3, DcMidiData(bytesOf("11 22")));
    QCOMPARE(&result, &data);
    QCOMPARE(spaced(data), QString("F0 11 22 7F F7"));
}

void TestMidiData::metaTypeName()
{
    // The type must be known to Qt under this second name as well, with the same id. Queued calls
    // look up argument types by the name written in Q_ARG, as the queued case of sysexPasses in
    // tst_midiports.cpp does with QRtMidiData.
    const int id = QtCompat::metaTypeId("QRtMidiData");
    QVERIFY(id != QMetaType::UnknownType);
    QCOMPARE(id, qMetaTypeId<DcMidiData>());

    DcMidiData data(bytesOf("F0 F7"));
    data.timestamp = 7;
    const QVariant variant = QVariant::fromValue(data);
    QCOMPARE(variant.value<DcMidiData>().bytes, data.bytes);
    QCOMPARE(variant.value<DcMidiData>().timestamp, qint64(7));
}

void TestMidiData::dcSignalInvokesQueued()
{
    PointerSink sink;
    int token = 0;
    // SLOT puts the code character 1 in front of the signature. DcSignal keeps the bare method
    // name, without the code and the parameter list, as the checks below show.
    const DcSignal signal(&sink, SLOT(onPointer(void *)), &token);
    QVERIFY(signal.isValid());
    QCOMPARE(signal.method(), QByteArray("onPointer"));
    QCOMPARE(signal.receiver(), &sink);
    QCOMPARE(signal.argument(), static_cast<void *>(&token));

    // Invoked from another thread, the call runs later in the receiver's.
    QThread *caller = QThread::create([&signal] { signal.invoke(); });
    caller->start();
    QVERIFY(caller->wait(5000));
    delete caller;
    // The other thread has finished, yet the slot has not run: its call waits in this thread's
    // event queue, which nothing has processed so far.
    QVERIFY(sink.received.isEmpty());

    // Queued even though caller and receiver share a thread here; a direct call would fill the
    // list at once. QTRY_COMPARE then runs the event loop until both calls have arrived.
    signal.invoke();
    QVERIFY(sink.received.isEmpty());
    QTRY_COMPARE(sink.received.size(), 2);
    QCOMPARE(sink.received.at(0), static_cast<void *>(&token));
    QCOMPARE(sink.threads.at(0), QThread::currentThread());
    QCOMPARE(sink.threads.at(1), QThread::currentThread());
}

// Near misses of what SLOT produces: without its leading 1, with the 2 that SIGNAL puts there,
// without a parameter list, and empty.
void TestMidiData::dcSignalInvalidSpecification_data()
{
    QTest::addColumn<QByteArray>("member");

    QTest::newRow("no code character") << QByteArray("onPointer(void*)");
    QTest::newRow("signal code") << QByteArray("2onPointer(void*)");
    QTest::newRow("no parenthesis") << QByteArray("1onPointer");
    QTest::newRow("empty") << QByteArray("");
}

void TestMidiData::dcSignalInvalidSpecification()
{
    QFETCH(QByteArray, member);

    PointerSink sink;
    int token = 0;
    QTest::ignoreMessage(QtWarningMsg, "DcSignal - Invalid member specification");
    const DcSignal signal(&sink, member.constData(), &token);
    QVERIFY(!signal.isValid());
    // Receiver and argument were valid but must not be kept: a rejected specification leaves the
    // object wholly empty.
    QVERIFY(signal.receiver() == nullptr);
    QVERIFY(signal.argument() == nullptr);
    QVERIFY(signal.method().isEmpty());

    signal.invoke();
    // Delivers whatever invoke() may have posted; without this the list would be empty even if a
    // call were waiting.
    QCoreApplication::processEvents();
    QVERIFY(sink.received.isEmpty());
}

void TestMidiData::dcSignalReceiverGone()
{
    // Held by pointer so that the receiver can be destroyed while the signal lives on. The signal
    // has to notice this by itself, which receiver() shows by turning null.
    auto sink = std::make_unique<PointerSink>();
    const DcSignal signal(sink.get(), SLOT(onPointer(void *)), nullptr);
    sink.reset();
    QVERIFY(signal.receiver() == nullptr);
    signal.invoke(); // must neither crash nor warn
    QCoreApplication::processEvents();
}

// Creates a QCoreApplication without a display connection; that is enough for the event loop on
// which the queued calls depend.
QTEST_GUILESS_MAIN(TestMidiData)
#include "tst_mididata.moc"

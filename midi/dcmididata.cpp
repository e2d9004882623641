/*
 * Builds MIDI byte strings and reads values back out of them, with the public byte array as the
 * state that the methods share. Hex text, plain numbers and the numeric parts of a format text are
 * all written through appendNumber() and numHexToByteArray(), so the size of a number decides how
 * many bytes it takes. Pattern tests go the other way: the bytes become upper-case hex text, which
 * a regular expression searches. Readers given a range outside the data either clip it or return a
 * default.
 */
#include "dcmididata.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int kHexBase = 16;
constexpr int kSeptetBits = 7;
constexpr int kSeptetMask = 0x7F;
constexpr int kSeptetModulus = 128;
constexpr int kByteBits = 8;
constexpr quint32 kByteMask = 0xFF;

// Upper bounds of the 1-, 2- and 3-byte forms of numHexToByteArray. They are
// one below the "natural" limits: 0xFFFF already takes three bytes and
// 0xFFFFFF four. 0xFFFFFFFF has no form at all.
constexpr quint32 kOneByteMax = 0xFF;
constexpr quint32 kTwoBytesMax = 0xFFFE;
constexpr quint32 kThreeBytesMax = 0xFFFFFE;
constexpr quint32 kInvalidNumber = 0xFFFFFFFF;

constexpr int kPairLength = 2;
const char kHexPrefix[] = "0x";
const char kWildcard[] = "XX";
const char kAnyByte[] = "..";

const char kInvalidFormatMessage[]
    = "DcMidiData::DcMidiData(const char*,int) - invalid hex string format: ";
const char kConversionErrorMessage[]
    = "DcMidiData::DcMidiData(const char*,int) - error converting hex string: ";
const char kNumberErrorMessage[] = "DcMidiData::numHexToByteArray(quint32) - error";

const char kSpecifierValue[] = "VV";
const char kSpecifier14Bit[] = "P14";
const char kSpecifierHexString[] = "MSTR";
const char kSpecifierCString[] = "CSTR";

// Qt's debug stream would quote strings and insert spaces; the messages are
// written as one plain text.
void debugText(const QString &text)
{
    qDebug().noquote() << text;
}

// A byte read as a signed 8-bit value.
int signedByte(const QByteArray &bytes, int index)
{
    return int(static_cast<signed char>(bytes.at(index)));
}

// True when the range lies wholly within size. Comparing length with size - start, after start is
// known to be at most size, avoids the overflow that start + length could cause.
bool rangeInside(int start, int length, int size)
{
    return start >= 0 && length >= 0 && start <= size && length <= size - start;
}

// Registers the meta-type names when the program starts, so that queued
// connections work before any port object exists.
void registerMidiDataMetaType()
{
    DcMidiData::registerMetaType();
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerMidiDataMetaType)

void DcMidiData::registerMetaType()
{
    qRegisterMetaType<DcMidiData>();
    // A queued connection looks up an argument type by the name written in the signal's signature,
    // so the typedef name needs a registration of its own.
    qRegisterMetaType<DcMidiData>("QRtMidiData");
}

DcMidiData::DcMidiData(const QByteArray &data)
    : bytes(data)
{ }

DcMidiData::DcMidiData(const std::vector<unsigned char> &message)
    : bytes(reinterpret_cast<const char *>(message.data()), int(message.size()))
{ }

DcMidiData::DcMidiData(quint32 number)
    : bytes(numHexToByteArray(number))
{ }

DcMidiData::DcMidiData(const char *hexText)
{
    parseHexText(hexText);
}

DcMidiData::DcMidiData(const QString &hexText)
{
    QString text = hexText;
    // Removing a line feed leaves no separator, so the digits on both sides join: "12\n34 56" is
    // read as "1234 56" and gives 12 34 56.
    text.remove(QLatin1Char('\n'));
    parseHexText(text.toUtf8().constData());
}

void DcMidiData::parseHexText(const char *hexText)
{
    bytes.clear();
    const QString text = QString::fromUtf8(hexText ? hexText : "").trimmed();
    // A single character cannot form a pair, so it leaves the data empty without a message.
    if (text.size() <= 1)
        return;

    QStringList parts;
    if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char(','))) {
        parts = text.split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::KeepEmptyParts);
    } else if (text.size() > kPairLength
               && text.startsWith(QLatin1String(kHexPrefix), Qt::CaseInsensitive)) {
        // The whole prefixed text is one number, so leading zero bytes vanish: "0x0174" gives 01
        // 74, but "0x0001" gives just 01.
        parts << text;
    } else if (text.size() % kPairLength != 0) {
        debugText(QLatin1String(kInvalidFormatMessage) + text);
        return;
    } else {
        for (int i = 0; i < text.size(); i += kPairLength)
            parts << text.mid(i, kPairLength);
    }

    for (const QString &part : qAsConst(parts)) {
        // Empty parts arise when the text begins or ends with a comma, since trimming removes
        // white space only.
        if (part.isEmpty())
            continue;
        bool ok = false;
        // The conversion is to a signed int, so a part above 7FFFFFFF fails. It is reported and
        // skipped, and the parts after it are still read.
        const int number = part.toInt(&ok, kHexBase);
        if (!ok) {
            debugText(QLatin1String(kConversionErrorMessage) + text);
            continue;
        }
        // Parsing stops here only for a part that reads as -1, which becomes 0xFFFFFFFF, the one
        // number without a byte form. Bytes appended before it stay.
        if (!appendNumber(quint32(number)))
            break;
    }
}

std::vector<unsigned char> DcMidiData::toStdVector(int start, int length) const
{
    if (start < 0)
        start = 0;
    // Returning here keeps the pointer arithmetic below inside the array, also for empty data.
    if (start >= bytes.size())
        return {};
    int available = bytes.size() - start;
    if (length >= 0 && length < available)
        available = length;
    const auto *first = reinterpret_cast<const unsigned char *>(bytes.constData()) + start;
    return std::vector<unsigned char>(first, first + available);
}

QString DcMidiData::toHexString() const
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString DcMidiData::toHexString(char separator) const
{
    return QString::fromLatin1(bytes.toHex(separator).toUpper());
}

bool DcMidiData::match(const char *pattern, bool anchored) const
{
    QString expression = QString::fromUtf8(pattern ? pattern : "");
    expression.remove(QLatin1Char(' '));
    // One wildcard becomes two dots because a byte is two characters in the hex text. The literal
    // digits of a pattern must be upper case, as the text is and the comparison is case-sensitive.
    expression.replace(QLatin1String(kWildcard), QLatin1String(kAnyByte), Qt::CaseSensitive);
    return match(QRegExp(expression, Qt::CaseSensitive, QRegExp::RegExp), anchored);
}

bool DcMidiData::match(const QByteArray &pattern) const
{
    return match(pattern.constData(), true);
}

bool DcMidiData::match(const QRegExp &pattern, bool anchored) const
{
    const int position = pattern.indexIn(toHexString(), 0);
    return anchored ? position == 0 : position >= 0;
}

bool DcMidiData::contains(const QByteArray &sequence) const
{
    return bytes.contains(sequence);
}

int DcMidiData::checksum(int start, int length) const
{
    // Clip the range to the data; what lies outside adds nothing. The end is
    // worked out in 64 bits: start + length can exceed the int range.
    const int first = qMax(start, 0);
    // A negative length gives an empty range and the sum 0. A negative start still counts towards
    // the length: start -2 with length 5 ends at 3, so bytes 0 to 2 are summed.
    const qint64 requestedEnd = length < 0 ? qint64(first) : qint64(start) + qint64(length);
    const int end = int(qMin(qint64(bytes.size()), requestedEnd));
    int sum = 0;
    for (int i = first; i < end; ++i)
        sum += bytes.at(i) & kSeptetMask;
    return sum % kSeptetModulus;
}

DcMidiData DcMidiData::mid(int start, int length) const
{
    DcMidiData piece(bytes.mid(start, length));
    // The piece keeps the receipt time of the whole message, which the byte array constructor
    // alone would leave at 0.
    piece.timestamp = timestamp;
    return piece;
}

DcMidiData &DcMidiData::replace(int start, int length, const DcMidiData &with)
{
    bytes.replace(start, length, with.bytes);
    return *this;
}

int DcMidiData::value14(int index, int defaultValue) const
{
    // Two bytes must remain from index on (compared without index + 1, which
    // overflows at the top of the int range).
    if (index < 0 || index >= bytes.size() || bytes.size() - index < 2)
        return defaultValue;
    // The bytes 01 02 give 1 * 128 + 2 = 130. A byte of 80 or above counts as negative.
    return signedByte(bytes, index) * kSeptetModulus + signedByte(bytes, index + 1);
}

bool DcMidiData::setValue14(int index, int value)
{
    if (index < 0 || index >= bytes.size())
        return false;
    // When index is the last byte, the data grows by one to make room for the low septet. An index
    // equal to the size is refused above.
    if (index + 1 == bytes.size())
        bytes.append('\0');
    // The value 300 is stored as 02 2C, since 2 * 128 + 44 = 300. Bits above the fourteenth are
    // dropped.
    bytes[index] = char((value >> kSeptetBits) & kSeptetMask);
    bytes[index + 1] = char(value & kSeptetMask);
    return true;
}

int DcMidiData::value(int index, int width, int defaultValue) const
{
    constexpr quint32 kWeight1 = 1u << 8;
    constexpr quint32 kWeight2 = 1u << 16;
    constexpr quint32 kWeight3 = 1u << 24;
    // width bytes must remain from index on; index + width could overflow.
    if (index < 0 || width < 1 || index > bytes.size() || width > bytes.size() - index)
        return defaultValue;
    // Each byte counts as a signed 8-bit value. The weighted sum is taken
    // modulo 2^32 (four bytes with the high bit set go below INT_MIN) and read
    // back as a 32-bit two's-complement number.
    auto b = [this, index](int offset) { return quint32(signedByte(bytes, index + offset)); };
    quint32 sum = 0;
    switch (width) {
    case 1:
        sum = b(0);
        break;
    case 2:
        sum = b(0) * quint32(kSeptetModulus) + b(1);
        break;
    case 3:
        // A negative low byte borrows from the higher ones: 00 01 FF gives 256 - 1 = 255.
        sum = b(0) * kWeight2 + b(1) * kWeight1 + b(2);
        break;
    case 4:
        sum = b(0) * kWeight3 + b(1) * kWeight2 + b(2) * kWeight1 + b(3);
        break;
    default:
        return defaultValue;
    }
    return int(qint32(sum));
}

QString DcMidiData::text(int start, int length) const
{
    // A range that is not wholly inside gives a null string; unlike toStdVector(), nothing is
    // clipped.
    if (!rangeInside(start, length, bytes.size()))
        return QString();
    QString result;
    result.reserve(length);
    // The cast to unsigned keeps bytes from 80 upwards as the characters U+0080 to U+00FF instead
    // of sign-extending them.
    for (int i = start; i < start + length; ++i)
        result.append(QChar(static_cast<unsigned char>(bytes.at(i))));
    return result;
}

bool DcMidiData::appendNumber(quint32 value)
{
    const QByteArray number = numHexToByteArray(value);
    if (number.isEmpty())
        return false;
    bytes.append(number);
    return true;
}

QByteArray DcMidiData::numHexToByteArray(quint32 value)
{
    // Width 0 marks the number that has no form. Zero itself takes one byte, and 0x174 takes two:
    // 01 74.
    int width = 0;
    if (value <= kOneByteMax)
        width = 1;
    else if (value <= kTwoBytesMax)
        width = 2;
    else if (value <= kThreeBytesMax)
        width = 3;
    else if (value != kInvalidNumber)
        width = 4;

    if (width == 0) {
        debugText(QLatin1String(kNumberErrorMessage));
        return QByteArray();
    }
    QByteArray result;
    // Runs from the highest byte down, so the result is most significant first.
    for (int i = width - 1; i >= 0; --i)
        result.append(char((value >> (i * kByteBits)) & kByteMask));
    return result;
}

DcMidiData &DcMidiData::format(const char *fmt, ...)
{
    bytes.clear();
    va_list args;
    va_start(args, fmt);
    // The va_list argument selects the overload that does the work, and that one does not clear,
    // which is why the bytes are cleared above.
    format(fmt, args);
    va_end(args);
    return *this;
}

void DcMidiData::appendFormatted(int value)
{
    // The value goes through its "%02X" text: a negative value prints as a
    // number too wide for a signed 32-bit integer, fails to read back and
    // becomes 0.
    appendNumber(quint32(QString::asprintf("%02X", value).toInt(nullptr, kHexBase)));
}

DcMidiData &DcMidiData::format(const char *fmt, va_list &args)
{
    const QString formatText = QString::fromUtf8(fmt ? fmt : "");
    // Upper-casing makes specifiers and hex literals independent of case. Double spaces yield
    // empty tokens, which fail the number conversion below and add nothing.
    const QStringList tokens = formatText.toUpper().split(QLatin1Char(' '), Qt::KeepEmptyParts);

    for (const QString &token : tokens) {
        if (token == QLatin1String(kSpecifierValue)) {
            // The argument is not limited to one byte: 300 prints as "12C" and appends 01 2C.
            appendFormatted(va_arg(args, int));
        } else if (token == QLatin1String(kSpecifier14Bit)) {
            const int value = va_arg(args, int);
            appendFormatted((value >> kSeptetBits) & kSeptetMask);
            appendFormatted(value & kSeptetMask);
        } else if (token == QLatin1String(kSpecifierHexString)
                   || token == QLatin1String(kSpecifierCString)) {
            // The argument is fetched before it is examined, so a null or empty one is still used
            // up and later specifiers get their own arguments.
            const char *argument = va_arg(args, const char *);
            QByteArray piece;
            if (token == QLatin1String(kSpecifierHexString))
                piece = DcMidiData(argument).bytes;
            else if (argument)
                piece = QByteArray(argument);
            if (piece.isEmpty()) {
                debugText(QStringLiteral("Invalid value for format( ") + formatText
                          + QStringLiteral(" ) at specifier ") + token);
                continue;
            }
            bytes.append(piece);
        } else {
            bool ok = false;
            const int number = token.toInt(&ok, kHexBase);
            // A token that is neither a specifier nor a hex number is ignored without a message
            // and takes no argument.
            if (ok)
                appendNumber(quint32(number));
        }
    }
    return *this;
}

QList<DcMidiData> DcMidiData::split(int maxLength) const
{
    QList<DcMidiData> pieces;
    // An empty list also comes back when the message already fits, so the caller must then use the
    // whole message itself.
    if (maxLength <= 0 || maxLength >= bytes.size())
        return pieces;
    // The last piece holds the remainder: 10 bytes with a limit of 4 give pieces of 4, 4 and 2.
    // Their timestamps are 0.
    for (int start = 0; start < bytes.size(); start += maxLength)
        pieces.append(DcMidiData(bytes.mid(start, maxLength)));
    return pieces;
}

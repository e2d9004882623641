// Version texts: reading them as number sequences and comparing them, as
// the firmware check and the update check do.

#include "firmware/versiontext.h"

#include <QtTest>

#include <climits>

using Numbers = QVector<int>;

// Qt Test calls each private slot as a test, except that a slot ending in _data fills the table
// for its namesake, which then runs once per row. A new test needs both names to match. The slots
// share no members, so their order does not matter.
class TestVersionText : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void compare_data();
    void compare();
    void titleVersion_data();
    void titleVersion();
};

// The rows fix the reading rule: skip leading white space, take digits separated by single dots,
// stop at the first character that does not fit and keep the numbers read so far.
void TestVersionText::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Numbers>("numbers");
    QTest::newRow("three parts") << "1.5.4" << Numbers{1, 5, 4};
    QTest::newRow("one part") << "7" << Numbers{7};
    QTest::newRow("multi-digit") << "10.20.300" << Numbers{10, 20, 300};
    QTest::newRow("leading zeros") << "01.005" << Numbers{1, 5};
    QTest::newRow("trailing line end") << "1.5.4\r\n" << Numbers{1, 5, 4};
    QTest::newRow("suffix") << "1.5.4-beta2" << Numbers{1, 5, 4};
    QTest::newRow("suffix after a dot") << "1.5.x" << Numbers{1, 5};
    QTest::newRow("trailing dot") << "1.5." << Numbers{1, 5};
    // The second dot stands where a digit is due, so reading ends with 1 and the 5 is not reached.
    QTest::newRow("double dot stops") << "1..5" << Numbers{1};
    QTest::newRow("leading white space") << " \t\n1.2" << Numbers{1, 2};
    QTest::newRow("space inside stops") << "1. 2" << Numbers{1};
    QTest::newRow("non-numeric") << "v1.5.4" << Numbers{};
    QTest::newRow("leading dot") << ".5" << Numbers{};
    QTest::newRow("sign") << "-1.5" << Numbers{};
    QTest::newRow("empty") << "" << Numbers{};
    QTest::newRow("white space only") << "   " << Numbers{};
    // The bytes are the UTF-8 form of an Arabic-Indic three. QChar::isDigit() accepts it, so a
    // parser relying on that would not stop here.
    QTest::newRow("non-ASCII digit stops") << QString::fromUtf8("1.\xd9\xa3") << Numbers{1};
    // A part too large for int is held at INT_MAX instead of wrapping, and reading goes on to the
    // 3.
    QTest::newRow("huge number held") << "1.99999999999999999999.3" << Numbers{1, INT_MAX, 3};
}

void TestVersionText::parse()
{
    QFETCH(QString, text);
    QFETCH(Numbers, numbers);
    QCOMPARE(parseVersionText(text), numbers);
}

// Numbers are compared from the left and the first difference decides. If one sequence runs out
// first, the longer one is greater.
void TestVersionText::compare_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order"); // -1: left < right, 0: equal, 1: left > right
    QTest::newRow("equal") << "1.5.4"
                           << "1.5.4" << 0;
    QTest::newRow("line end ignored") << "1.5.4\r\n"
                                      << "1.5.4" << 0;
    QTest::newRow("suffix ignored") << "1.5.4-rc1"
                                    << "1.5.4" << 0;
    QTest::newRow("leading white space") << "  1.5.4"
                                         << "1.5.4" << 0;
    // A missing part is not taken as zero: {1, 5, 0} beats {1, 5} on length alone.
    QTest::newRow("longer is greater") << "1.5.0"
                                       << "1.5" << 1;
    QTest::newRow("shorter is smaller") << "1.5"
                                        << "1.5.0" << -1;
    QTest::newRow("last part decides") << "1.5.5"
                                       << "1.5.4" << 1;
    QTest::newRow("first difference decides") << "1.6"
                                              << "1.5.9" << 1;
    // 10 is above 9 as a number, while a plain string comparison would put "1.10" first.
    QTest::newRow("numeric, not textual") << "1.10"
                                          << "1.9" << 1;
    QTest::newRow("major decides") << "2"
                                   << "1.99.99" << 1;
    QTest::newRow("empty < non-empty") << ""
                                       << "0" << -1;
    // "abc" reads as an empty sequence, which sorts below one with any number in it.
    QTest::newRow("non-numeric is empty") << "abc"
                                          << "0.0.1" << -1;
    QTest::newRow("both empty are equal") << ""
                                          << "x" << 0;
    QTest::newRow("zero parts count") << "1.5.0"
                                      << "1.5.0.0" << -1;
}

void TestVersionText::compare()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    // Reduces the result to -1, 0 or 1, so the comparison functions may return any negative or
    // positive value.
    const auto sign = [](int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); };
    QCOMPARE(sign(compareVersionTexts(left, right)), order);
    // The order is the same read either way round.
    QCOMPARE(sign(compareVersionTexts(right, left)), -order);
    // Comparing texts must agree with parsing them first and comparing the numbers.
    QCOMPARE(sign(compareVersions(parseVersionText(left), parseVersionText(right))), order);
}

void TestVersionText::titleVersion_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    QTest::newRow("editor title") << "TALOXEdit 1.5.4"
                                  << "1.5.4";
    // Splitting at the first space would give "Edit 2.0".
    QTest::newRow("last space counts") << "TALOX Edit 2.0"
                                       << "2.0";
    QTest::newRow("no space") << "1.5.4"
                              << "1.5.4";
    // The line end must be gone from the result, since QCOMPARE matches the strings exactly.
    QTest::newRow("trailing white space") << "TALOXEdit 1.5.4\n"
                                          << "1.5.4";
}

void TestVersionText::titleVersion()
{
    QFETCH(QString, title);
    QFETCH(QString, version);
    QCOMPARE(versionOfTitle(title), version);
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestVersionText)
#include "tst_versiontext.moc"

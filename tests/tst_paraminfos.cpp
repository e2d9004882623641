// The parameter tables of a harvest and their "ParamsInfos.h" text, and the
// harvest walk over the catalogue with queries that answer from the test
// (no MIDI here; tst_harvest runs the walk against the simulated AxeFx).

#include "midi/parameterharvest.h"
#include "midi/paraminfos.h"

#include <QtTest>

#include <QMap>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstring>
#include <limits>

namespace {

// Both ends are included, so the range holds 71 block ids. 1898 is the sum of the counts in
// slotCounts(), and walkCoversTheCatalogue adds them up again to confirm it.
constexpr int kFirstBlock = 100;
constexpr int kLastBlock = 170;
constexpr int kSlotTotal = 1898;

// Slot counts and gaps of the catalogue's parameter-name tables, written out
// here independently of the catalogue's own data.
const QMap<int, int> &slotCounts()
{
    // Built once, on first use, by expanding groups of blocks that share a count into one entry
    // per block. Ids 136, 141 and 170 are left out, so value() gives 0 for them and loops over
    // their slots do nothing.
    static const QMap<int, int> counts = [] {
        const QList<QPair<QList<int>, int>> groups = {{{100, 101}, 20},
                                                      {{102, 103, 160, 161}, 19},
                                                      {{104, 105, 162, 163}, 24},
                                                      {{106, 107}, 117},
                                                      {{108, 109}, 39},
                                                      {{110, 111}, 45},
                                                      {{112, 113}, 70},
                                                      {{114, 115}, 28},
                                                      {{116, 117}, 24},
                                                      {{118, 119}, 24},
                                                      {{120, 121}, 19},
                                                      {{122, 123}, 23},
                                                      {{124, 125}, 16},
                                                      {{126}, 12},
                                                      {{127, 166, 167, 168}, 9},
                                                      {{128, 129}, 16},
                                                      {{130, 153}, 85},
                                                      {{131, 132, 164, 165}, 14},
                                                      {{133, 134}, 21},
                                                      {{135}, 11},
                                                      {{137, 138}, 10},
                                                      {{139}, 8},
                                                      {{140}, 20},
                                                      {{142}, 2},
                                                      {{143}, 6},
                                                      {{144, 145}, 40},
                                                      {{146}, 50},
                                                      {{147}, 17},
                                                      {{148, 149}, 15},
                                                      {{150, 151}, 13},
                                                      {{152}, 10},
                                                      {{154, 155}, 28},
                                                      {{156, 157}, 46},
                                                      {{158, 159}, 39},
                                                      {{169}, 22}};
        QMap<int, int> map;
        for (const auto &group : groups)
            for (int block : group.first)
                map.insert(block, group.second);
        return map;
    }();
    return counts;
}

bool isGap(int block, int param)
{
    // Slot numbers that exist in a block's table but are never asked for. A block without an entry
    // yields an empty list, so the answer is false. The lists hold 39 slots together, 15 each for
    // blocks 106 and 107 and 9 elsewhere, which is the difference between 1898 entries and 1859
    // requests.
    static const QMap<int, QList<int>> gaps
        = {{106, {17, 18, 32, 37, 38, 52, 53, 64, 65, 94, 103, 104, 107, 108, 112}},
           {107, {17, 18, 32, 37, 38, 52, 53, 64, 65, 94, 103, 104, 107, 108, 112}},
           {110, {42}},
           {111, {42}},
           {118, {15}},
           {119, {15}},
           {124, {15}},
           {125, {15}},
           {139, {6}},
           {140, {19}},
           {169, {14}}};
    return gaps.value(block).contains(param);
}

// What the test's queries answer for a slot: values that name the slot.
param_infos answerFor(int block, int param)
{
    // The first two values spell out block and slot, so a record stored at the wrong entry shows
    // up in a comparison. Block 106 slot 16 gives 106, 16, about 106.016, -16 and a packed byte of
    // 246, since 106 * 7 + 16 = 758 and 758 & 0xFF = 246.
    param_infos record;
    record.value1 = float(block);
    record.value2 = float(param);
    record.value3 = float(block) + float(param) / 1000.0f;
    record.value4 = -float(param);
    record.packed = uint8_t((block * 7 + param) & 0xFF);
    return record;
}

// Queries that answer from answerFor, fail for chosen slots and log every call.
struct FakeDevice
{
    // The queries capture this, so a device must outlive the harvest that holds them and must stay
    // at the same address. A copy of the struct needs queries of its own, or the calls are logged
    // in the object they were taken from.
    QSet<QPair<int, int>> failing;
    bool namesFail = false;
    QStringList names;
    QList<QPair<int, int>> infoCalls;
    QList<QPair<int, int>> nameCalls;
    // Position of each names call among the info calls.
    QList<int> nameCallAfter;

    ParameterHarvest::ParamInfoQuery paramInfo()
    {
        return [this](int block, int param, ParameterHarvest::ParamInfoDone done) {
            // The call is logged before it is answered. With an immediate answer, done() may
            // already ask for the next slot, and logging afterwards would turn the order round.
            infoCalls << qMakePair(block, param);
            if (failing.contains(qMakePair(block, param)))
                done(false, param_infos());
            else
                done(true, answerFor(block, param));
        };
    }
    ParameterHarvest::ValueNamesQuery valueNames()
    {
        return [this](int block, int param, ParameterHarvest::ValueNamesDone done) {
            nameCalls << qMakePair(block, param);
            nameCallAfter << infoCalls.size();
            if (namesFail)
                done(false, QStringList{QStringLiteral("not taken")});
            else
                done(true, names);
        };
    }
};

// A walk whose queries all answer at once ends before start() returns.
ParamInfoTables walked(ParameterHarvest &harvest)
{
    // The spy has to be in place before start(), because finished is emitted while start() is
    // still running when the queries answer at once.
    QSignalSpy finished(&harvest, &ParameterHarvest::finished);
    harvest.start();
    if (finished.count() != 1 || harvest.isRunning())
        qWarning("the walk did not end");
    return harvest.tables();
}

param_infos record(float v1, float v2, float v3, float v4, uint8_t packed)
{
    param_infos r;
    r.value1 = v1;
    r.value2 = v2;
    r.value3 = v3;
    r.value4 = v4;
    r.packed = packed;
    return r;
}

// The text expected ahead of the first table. The rows below wrap it in a QByteArray before adding
// to it, since two plain character arrays cannot be joined with +.
const char kPreamble[] = "#pragma once\n\n#ifndef params_infos_h\n#define params_infos_h\n\n"
                         "#include \"RackStructures.h\"\n\n";

using SlotList = QList<QPair<int, int>>;

} // namespace

// Lets a list of records be a column of test data: headerText_data stores it and QFETCH reads it
// back by this type. The macro belongs at global scope, ahead of the first use of the type as a
// column.
Q_DECLARE_METATYPE(QVector<param_infos>)

class TestParamInfos : public QObject
{
    Q_OBJECT

private slots:
    void formatValue_data();
    void formatValue();
    void sortedPositions_data();
    void sortedPositions();
    void headerText_data();
    void headerText();
    void headerWithNonFiniteValuesCompiles();

    void walkCoversTheCatalogue();
    void walkRepeatsGapsAndFailures_data();
    void walkRepeatsGapsAndFailures();
    void walkReportsProgress();
    void walkCollectsAmpNames_data();
    void walkCollectsAmpNames();
    void walkHeaderFirstLine();
    void walkAnsweredLater_data();
    void walkAnsweredLater();
};

// The rows fix a format of six significant digits without trailing zeros. It turns to an exponent
// of at least two digits when the power of ten is below -4 or reaches 6.
void TestParamInfos::formatValue_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("negative zero") << -0.0f << "0"; // Qt drops the sign
    QTest::newRow("half") << 0.5f << "0.5";
    QTest::newRow("20000") << 20000.0f << "20000";
    QTest::newRow("six digits") << 123456.0f << "123456";
    // Seven digits do not fit into six, so the value is rounded to 1.23457 and written with its
    // exponent, while 123456 in the row above stays as it is.
    QTest::newRow("seven digits") << 1234567.0f << "1.23457e+06";
    QTest::newRow("one million") << 1e6f << "1e+06";
    QTest::newRow("small") << 1e-05f << "1e-05";
    // The last power of ten written in fixed form; the row above, one power smaller, already has
    // an exponent.
    QTest::newRow("1e-4 stays fixed") << 1e-4f << "0.0001";
    QTest::newRow("single-precision tenth") << 0.1f << "0.1";
    QTest::newRow("pi") << 3.14159274f << "3.14159";
    QTest::newRow("negative") << -2.75f << "-2.75";
    QTest::newRow("rounding up") << 9.9999996f << "10";
    // Value words that decode to NaN or an infinity: "nan" and "inf" are not
    // C, so these are written as constant expressions.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << "(0.0f/0.0f)";
    // The sign of a NaN is dropped, whereas the two infinities below keep theirs.
    QTest::newRow("negative NaN") << -std::numeric_limits<float>::quiet_NaN() << "(0.0f/0.0f)";
    QTest::newRow("infinity") << std::numeric_limits<float>::infinity() << "(1.0f/0.0f)";
    QTest::newRow("minus infinity") << -std::numeric_limits<float>::infinity() << "(-1.0f/0.0f)";
}

void TestParamInfos::formatValue()
{
    QFETCH(float, value);
    QFETCH(QString, text);
    QCOMPARE(ParamInfoTables::formatValue(value), text);
}

// Entry i of the result is the original position of the name that comes i-th in sorted order. It
// is not the rank of name i.
void TestParamInfos::sortedPositions_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVector<int>>("positions");

    QTest::newRow("empty") << QStringList() << QVector<int>();
    QTest::newRow("one") << QStringList{"Plexi"} << QVector<int>{0};
    // Character codes decide, with no regard to language or case: A is 65, B is 66 and a is 97.
    // The names stand at positions 2, 0 and 1.
    QTest::newRow("upper case first") << QStringList{"B", "a", "A"} << QVector<int>{2, 0, 1};
    QTest::newRow("already sorted") << QStringList{"A", "B", "C"} << QVector<int>{0, 1, 2};
    // A space (32) sorts before digits, digits before capitals and capitals before small letters,
    // which here reverses the list exactly.
    QTest::newRow("by character code")
        << QStringList{"bp mode", "Zed", "1960", " lead"} << QVector<int>{3, 2, 1, 0};
    // A name that occurs twice: both entries hold its later position, the
    // earlier position is missing.
    QTest::newRow("duplicate name")
        << QStringList{"Recto", "Clean", "Recto", "Brit"} << QVector<int>{3, 1, 2, 2};
    QTest::newRow("three copies") << QStringList{"X", "X", "X"} << QVector<int>{2, 2, 2};
}

void TestParamInfos::sortedPositions()
{
    QFETCH(QStringList, names);
    QFETCH(QVector<int>, positions);
    QCOMPARE(ParamInfoTables::sortedPositions(names), positions);

    // The member must store the same order in tabAmplisTries, the table that the header text is
    // written from.
    ParamInfoTables tables;
    tables.ampNames = names;
    tables.sortAmpNames();
    QCOMPARE(tables.tabAmplisTries, positions);
}

void TestParamInfos::headerText_data()
{
    QTest::addColumn<QVector<int>>("index");
    QTest::addColumn<QVector<param_infos>>("infos");
    QTest::addColumn<QStringList>("ampNames");
    QTest::addColumn<QByteArray>("expected");

    // The packed byte is written as two numbers, the low five bits and then the high three. 0xE5
    // is 111 00101 in binary and gives 5,7; 0x1F is 000 11111 and gives 31,0.
    const QVector<param_infos> two = {record(0.0f, 0.5f, 20000.0f, 1e-05f, 0xE5),
                                      record(1234567.0f, -3.5f, 100.0f, 0.1f, 0x1F)};
    // The three tables separate their entries differently: plain commas in the index, a space
    // before the brace and before the comma for records, a space before the comma for amp
    // positions. The comparison is byte for byte, so these spaces count.
    const QByteArray twoText = "const param_infos tabParamsInfos[] PROGMEM = {"
                               " {0,0.5,20000,1e-05,5,7} ,"
                               " {1.23457e+06,-3.5,100,0.1,31,0} };\n\n";

    QTest::newRow("small tables") << QVector<int>{0, 2} << two << QStringList{"B", "a", "A"}
                                  << QByteArray(kPreamble)
            + "const uint16_t tabIndexDeBloc[] PROGMEM = {0,2};\n\n" + twoText
            + "const uint16_t tabAmplisTries[] PROGMEM = {2 ,0 ,1 };\n\n#endif\n";

    // No amp names: a table without entries that still compiles.
    QTest::newRow("empty amp table")
        << QVector<int>{0, 2} << two << QStringList()
        << QByteArray(kPreamble) + "const uint16_t tabIndexDeBloc[] PROGMEM = {0,2};\n\n" + twoText
            + "const uint16_t tabAmplisTries[] PROGMEM = { };\n\n#endif\n";

    // 21 entries: the continuation after entry 20 follows the closing text.
    QByteArray indexLine = "const uint16_t tabIndexDeBloc[] PROGMEM = {";
    // Breaks go by the entry's index: one follows index 20, none follows index 0. Here index 20 is
    // also the last entry, so the closing brace and blank line are written first and the backslash
    // line comes after them.
    for (int i = 0; i <= 20; ++i)
        indexLine += QByteArray::number(i * 3) + (i < 20 ? "," : "};\n\n\\\n");
    QVector<int> index21;
    for (int i = 0; i <= 20; ++i)
        index21 << i * 3;
    QTest::newRow("break after the last entry") << index21 << two.mid(0, 1) << QStringList{"a"}
                                                << QByteArray(kPreamble) + indexLine
            + "const param_infos tabParamsInfos[] PROGMEM = { {0,0.5,20000,1e-05,5,7} };\n\n"
            + "const uint16_t tabAmplisTries[] PROGMEM = {0 };\n\n#endif\n";

    // 42 amp names named so that sorting keeps their order: breaks after
    // entries 20 and 40, inside the table.
    QStringList ordered;
    // The two-digit numbers make text order equal to number order; without the padding "Amp 10"
    // would sort before "Amp 2". The expected positions are therefore simply 0 to 41, and the
    // breaks fall in the middle of the list.
    QByteArray ampLine = "const uint16_t tabAmplisTries[] PROGMEM = {";
    for (int i = 0; i < 42; ++i) {
        ordered << QString::asprintf("Amp %02d", i);
        ampLine += QByteArray::number(i) + (i < 41 ? " ," : " };\n\n");
        if (i == 20 || i == 40)
            ampLine += "\\\n";
    }
    QTest::newRow("amp table over three lines")
        << QVector<int>{0} << two.mid(1) << ordered
        << QByteArray(kPreamble) + "const uint16_t tabIndexDeBloc[] PROGMEM = {0};\n\n"
            + "const param_infos tabParamsInfos[] PROGMEM = { {1.23457e+06,-3.5,100,0.1,31,0} };\n\n"
            + ampLine + "#endif\n";

    // 22 records: the break after record 20 comes after its separator.
    QVector<param_infos> many;
    QByteArray infosLine = "const param_infos tabParamsInfos[] PROGMEM = {";
    for (int i = 0; i < 22; ++i) {
        // The index doubles as the packed byte. It stays at 21 or below, so it fits into the low
        // five bits and the second number is 0 in each record.
        many << record(float(i), 0.25f, 0.0f, 0.0f, uint8_t(i));
        infosLine += " {" + QByteArray::number(i) + ",0.25,0,0," + QByteArray::number(i & 0x1F)
            + ",0" + (i < 21 ? "} ," : "} };\n\n");
        if (i == 20)
            infosLine += "\\\n";
    }
    QTest::newRow("records over two lines")
        << QVector<int>{0, 22} << many << QStringList{"b", "a"}
        << QByteArray(kPreamble) + "const uint16_t tabIndexDeBloc[] PROGMEM = {0,22};\n\n"
            + infosLine + "const uint16_t tabAmplisTries[] PROGMEM = {1 ,0 };\n\n#endif\n";
}

void TestParamInfos::headerText()
{
    QFETCH(QVector<int>, index);
    QFETCH(QVector<param_infos>, infos);
    QFETCH(QStringList, ampNames);
    QFETCH(QByteArray, expected);

    // The amp table is derived from the names, so sortAmpNames() has to run after ampNames is set
    // and before headerText() is called.
    ParamInfoTables tables;
    tables.tabIndexDeBloc = index;
    tables.tabParamsInfos = infos;
    tables.ampNames = ampNames;
    tables.sortAmpNames();
    QCOMPARE(tables.headerText(), expected);
}

// A harvest whose replies decode to NaN and infinities: the header must still
// compile as C, and every such value is listed for the log.
void TestParamInfos::headerWithNonFiniteValuesCompiles()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ParamInfoTables tables;
    tables.tabIndexDeBloc = {0, 2};
    tables.tabParamsInfos = {record(nan, 0.5f, inf, -inf, 0xE5), record(1.0f, 2.0f, 3.0f, nan, 0)};
    tables.ampNames = QStringList{"b", "a"};
    tables.sortAmpNames();

    // One note per value, by record and then by field. The finite 0.5 in value2 of the first
    // record gets none, and each note quotes the very text that the header will contain.
    const QStringList notes = tables.nonFiniteValues();
    QCOMPARE(
        notes,
        QStringList({"tabParamsInfos[0].value1 is not a finite number, written as (0.0f/0.0f)",
                     "tabParamsInfos[0].value3 is not a finite number, written as (1.0f/0.0f)",
                     "tabParamsInfos[0].value4 is not a finite number, written as (-1.0f/0.0f)",
                     "tabParamsInfos[1].value4 is not a finite number, written as (0.0f/0.0f)"}));
    const QByteArray text = tables.headerText();
    QVERIFY(text.contains("const param_infos tabParamsInfos[] PROGMEM = {"
                          " {(0.0f/0.0f),0.5,(1.0f/0.0f),(-1.0f/0.0f),5,7} ,"
                          " {1,2,3,(0.0f/0.0f),0,0} };\n"));

    // Without a compiler the test ends as skipped, but only after the notes and the header text
    // have been checked above.
    const QString compiler = QStandardPaths::findExecutable(QStringLiteral("cc"));
    if (compiler.isEmpty())
        QSKIP("No C compiler (cc) on the PATH: the header's syntax is not checked");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The firmware's own declarations, reduced to what the header uses.
    QFile structures(dir.filePath(QStringLiteral("RackStructures.h")));
    QVERIFY(structures.open(QIODevice::WriteOnly));
    // The member order has to match the order in which a record is written: four floats, then the
    // five-bit and the three-bit part. PROGMEM is defined as nothing so that a desktop compiler
    // accepts the declarations.
    structures.write("#include <stdint.h>\n#define PROGMEM\n"
                     "typedef struct { float value1, value2, value3, value4;"
                     " unsigned int low : 5; unsigned int high : 3; } param_infos;\n");
    // Closing writes out buffered data, so that the compiler, a separate process, reads the whole
    // file. The same goes for the header below.
    structures.close();
    QFile header(dir.filePath(QStringLiteral("ParamsInfos.h")));
    QVERIFY(header.open(QIODevice::WriteOnly));
    header.write(text);
    header.close();

    QProcess cc;
    // Error output is joined to standard output, so that readAll() below shows the compiler's
    // messages when the check fails.
    cc.setProcessChannelMode(QProcess::MergedChannels);
    // The language is given explicitly because the input is a .h file, which would otherwise be
    // treated as a header to precompile. Only the syntax is checked and no output is written.
    // Warnings do not fail the test, as just the exit code counts.
    cc.start(compiler,
             {QStringLiteral("-x"), QStringLiteral("c"), QStringLiteral("-std=c99"),
              QStringLiteral("-fsyntax-only"), QStringLiteral("-I"), dir.path(),
              header.fileName()});
    QVERIFY(cc.waitForFinished());
    QVERIFY2(cc.exitStatus() == QProcess::NormalExit && cc.exitCode() == 0,
             cc.readAll().constData());
}

void TestParamInfos::walkCoversTheCatalogue()
{
    FakeDevice device;
    ParameterHarvest harvest(device.paramInfo(), device.valueNames());
    QCOMPARE(ParameterHarvest::slotTotal(), kSlotTotal);
    const ParamInfoTables tables = walked(harvest);

    // One index entry per block id, each the number of entries before it.
    QVector<int> expectedIndex;
    int entries = 0;
    for (int block = kFirstBlock; block <= kLastBlock; ++block) {
        // The sum is stored before the block's own count is added. Block 100 thus gets 0, block
        // 101 gets 20, and block 106 gets 126, from 20 + 20 + 19 + 19 + 24 + 24.
        expectedIndex << entries;
        entries += slotCounts().value(block);
    }
    QCOMPARE(entries, kSlotTotal);
    QCOMPARE(tables.tabIndexDeBloc.size(), 71);
    QCOMPARE(tables.tabIndexDeBloc, expectedIndex);
    QCOMPARE(tables.tabIndexDeBloc.mid(0, 8), (QVector<int>{0, 20, 40, 59, 78, 102, 126, 243}));
    QCOMPARE(tables.tabIndexDeBloc.at(120 - kFirstBlock), 820);
    // "Loop" (136) has no table: its entry equals the next block's.
    QCOMPARE(tables.tabIndexDeBloc.at(136 - kFirstBlock),
             tables.tabIndexDeBloc.at(137 - kFirstBlock));
    // Block 170 has no slots, so its entry is the number of all records and marks the end of block
    // 169.
    QCOMPARE(tables.tabIndexDeBloc.last(), kSlotTotal);
    QCOMPARE(tables.tabParamsInfos.size(), kSlotTotal);

    // Every slot that is not a gap is asked for once, in block and slot order.
    QList<QPair<int, int>> expectedCalls;
    for (int block = kFirstBlock; block <= kLastBlock; ++block)
        for (int param = 0; param < slotCounts().value(block); ++param)
            if (!isGap(block, param))
                expectedCalls << qMakePair(block, param);
    // 1898 slots less the 39 gaps.
    QCOMPARE(expectedCalls.size(), 1859);
    QCOMPARE(device.infoCalls, expectedCalls);
}

void TestParamInfos::walkRepeatsGapsAndFailures_data()
{
    QTest::addColumn<SlotList>("failing");
    QTest::newRow("all answered") << SlotList();
    // The very first slot (nothing to repeat yet), one before a gap, one
    // after it, and the very last slot.
    QTest::newRow("failures") << SlotList{{100, 0}, {106, 16}, {106, 19}, {169, 21}};
}

void TestParamInfos::walkRepeatsGapsAndFailures()
{
    QFETCH(SlotList, failing);

    FakeDevice device;
    for (const auto &slot : failing)
        device.failing.insert(slot);
    ParameterHarvest harvest(device.paramInfo(), device.valueNames());
    const ParamInfoTables tables = walked(harvest);

    // Worked out here: each slot gets its answer; a gap or a failure keeps
    // the values of the slot before it (all zero before the first answer).
    param_infos carried;
    int entry = 0;
    for (int block = kFirstBlock; block <= kLastBlock; ++block) {
        // entry runs on across blocks because the records lie in one flat table, while param
        // starts again at 0 in each block.
        for (int param = 0; param < slotCounts().value(block); ++param, ++entry) {
            if (!isGap(block, param) && !device.failing.contains(qMakePair(block, param)))
                carried = answerFor(block, param);
            QVERIFY2(tables.tabParamsInfos.at(entry) == carried,
                     qPrintable(QStringLiteral("block %1 slot %2").arg(block).arg(param)));
        }
    }

    // The examples: block 106 slots 17 and 18 repeat slot 16.
    const int amp = tables.tabIndexDeBloc.at(106 - kFirstBlock);
    QVERIFY(tables.tabParamsInfos.at(amp + 17) == tables.tabParamsInfos.at(amp + 16));
    QVERIFY(tables.tabParamsInfos.at(amp + 18) == tables.tabParamsInfos.at(amp + 16));
    if (device.failing.contains(qMakePair(106, 16)))
        QVERIFY(tables.tabParamsInfos.at(amp + 16) == answerFor(106, 15));
    else
        QVERIFY(tables.tabParamsInfos.at(amp + 16) == answerFor(106, 16));
    if (device.failing.contains(qMakePair(100, 0)))
        QVERIFY(tables.tabParamsInfos.at(0) == param_infos());
}

void TestParamInfos::walkReportsProgress()
{
    FakeDevice device;
    ParameterHarvest harvest(device.paramInfo(), device.valueNames());
    QSignalSpy range(&harvest, &ParameterHarvest::rangeChanged);
    QSignalSpy reports(&harvest, &ParameterHarvest::slotStarted);
    // Each report comes before its slot is asked for.
    QList<int> callsAtReport;
    // The connection is direct, within one thread, so the lambda runs while the signal is being
    // emitted and sees how many requests were made up to then.
    connect(&harvest, &ParameterHarvest::slotStarted, this,
            [&] { callsAtReport << device.infoCalls.size(); });
    walked(harvest);

    QCOMPARE(range.count(), 1);
    // The range names the first and last entry number, 0 and 1897, not a count. Gaps are reported
    // too, so there are 1898 reports for fewer requests.
    QCOMPARE(range.first(), (QList<QVariant>{0, kSlotTotal - 1}));
    QCOMPARE(reports.count(), kSlotTotal);
    for (int i = 0; i < reports.count(); ++i)
        QCOMPARE(reports.at(i).at(1).toInt(), i);

    const int amp = 126; // the first slot of block 106
    QCOMPARE(reports.at(0).at(0).toString(), QString("Comp 1 / Thresh"));
    QCOMPARE(reports.at(amp).at(0).toString(), QString("Amp 1 / Type"));
    // A gap has no parameter name, so its label ends after the separator.
    QCOMPARE(reports.at(amp + 17).at(0).toString(), QString("Amp 1 / "));
    QCOMPARE(reports.last().at(0).toString(), QString("Looper / Undo"));
    // Slot 17 of block 106 is a gap: no request between its report and the next.
    QCOMPARE(callsAtReport.at(amp + 18), callsAtReport.at(amp + 17));
    // Blocks 100 to 105 have no gaps, so 142 requests precede the report of slot 16. Its own
    // request makes it 143 at slot 17, and the gap leaves it at 143 for slot 18.
    QCOMPARE(callsAtReport.at(amp + 17), callsAtReport.at(amp + 16) + 1);
}

void TestParamInfos::walkCollectsAmpNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QVector<int>>("sorted");

    QTest::newRow("three names") << QStringList{"B", "a", "A"} << false << QVector<int>{2, 0, 1};
    QTest::newRow("duplicate") << QStringList{"Z", "Y", "Z"} << false << QVector<int>{1, 2, 2};
    QTest::newRow("no names") << QStringList() << false << QVector<int>();
    // "never" must not turn up anywhere: the fake device answers this request with a failure and a
    // different name, and both tables have to stay empty.
    QTest::newRow("request fails") << QStringList{"never"} << true << QVector<int>();
}

void TestParamInfos::walkCollectsAmpNames()
{
    QFETCH(QStringList, names);
    QFETCH(bool, fail);
    QFETCH(QVector<int>, sorted);

    FakeDevice device;
    device.names = names;
    device.namesFail = fail;
    ParameterHarvest harvest(device.paramInfo(), device.valueNames());
    const ParamInfoTables tables = walked(harvest);

    // Asked once, for the amp type, right after its parameter information.
    QCOMPARE(device.nameCalls, (QList<QPair<int, int>>{{106, 0}}));
    // The log holds the number of information requests made before the names request. That is 127
    // here, the 126 slots of blocks 100 to 105 and slot 0 of block 106, so the entry at 126 is the
    // one just before it.
    QCOMPARE(device.infoCalls.at(device.nameCallAfter.first() - 1), qMakePair(106, 0));
    QCOMPARE(tables.ampNames, fail ? QStringList() : names);
    QCOMPARE(tables.tabAmplisTries, sorted);
}

void TestParamInfos::walkHeaderFirstLine()
{
    FakeDevice device;
    device.names = QStringList{"B", "a", "A"};
    ParameterHarvest harvest(device.paramInfo(), device.valueNames());
    const QByteArray text = walked(harvest).headerText();

    const QByteArray start = "const uint16_t tabIndexDeBloc[] PROGMEM = {";
    QVERIFY(text.startsWith(kPreamble));
    const int lineStart = text.indexOf(start);
    QVERIFY(lineStart > 0);
    // The + 1 keeps the newline, so that the check below can see the backslash and the line end
    // together.
    const QByteArray firstLine = text.mid(lineStart, text.indexOf('\n', lineStart) - lineStart + 1);
    // Index 20 belongs to block 120, whose entry is 820. The line therefore holds 21 entries, each
    // followed by a comma, and then the break.
    QVERIFY2(firstLine.endsWith(",820,\\\n"), firstLine.constData());
    QCOMPARE(firstLine.count(','), 21);
    QVERIFY(text.contains("{2 ,0 ,1 };\n\n#endif\n"));
    QVERIFY(text.endsWith("#endif\n"));
    QVERIFY(!text.contains('\r'));
    // 1898 records, broken after every twentieth.
    const QByteArray infosStart = "tabParamsInfos[] PROGMEM = {";
    const int infos = text.indexOf(infosStart) + infosStart.size();
    // The cut is at the first closing brace followed by a semicolon and a blank line. The brace of
    // a single record is followed by a space, so it cannot end the search early.
    const QByteArray infoTable = text.mid(infos, text.indexOf("};\n\n", infos) - infos);
    QCOMPARE(infoTable.count(" {"), kSlotTotal);
    // The last index is 1897 and breaks follow indexes 20, 40 and so on up to 1880, which makes
    // 94. Index 0 gets none.
    QCOMPARE(infoTable.count("\\\n"), (kSlotTotal - 1) / 20);
}

void TestParamInfos::walkAnsweredLater_data()
{
    QTest::addColumn<bool>("infoLater");
    QTest::addColumn<bool>("namesLater");
    QTest::addColumn<int>("cancelAfter"); // requests; -1: never
    QTest::newRow("all later") << true << true << -1;
    QTest::newRow("information later, names at once") << true << false << -1;
    QTest::newRow("information at once, names later") << false << true << -1;
    // Request 300 lies well past the names request, which comes after 127 information requests, so
    // the cancel meets a walk that has already waited for both kinds of answer.
    QTest::newRow("cancelled while waiting") << true << true << 300;
}

void TestParamInfos::walkAnsweredLater()
{
    QFETCH(bool, infoLater);
    QFETCH(bool, namesLater);
    QFETCH(int, cancelAfter);

    FakeDevice device;
    device.names = QStringList{"B", "a", "A"};
    device.failing.insert(qMakePair(106, 16));
    // Copied before any request is made: it has the same names and the same failing slot but an
    // empty log, and so can drive the comparison walk further down.
    FakeDevice reference = device;
    ParameterHarvest::ParamInfoQuery info = device.paramInfo();
    ParameterHarvest::ValueNamesQuery names = device.valueNames();
    // Answers that come from the event loop, as a device's do.
    QObject context;
    // The query lambdas are arguments of the harvest's own constructor, so they reach it through
    // this pointer, which is set before start().
    ParameterHarvest *walking = nullptr;
    int asked = 0;
    ParameterHarvest harvest(
        [&](int block, int param, ParameterHarvest::ParamInfoDone done) {
            // The cancel comes while this query waits for its answer.
            if (++asked == cancelAfter)
                QTimer::singleShot(0, &context, [&] { walking->cancel(); });
            if (!infoLater)
                return info(block, param, std::move(done));
            // Captured by value, because block, param and done are gone by the time the timer
            // fires. The copied query still logs to the same device.
            QTimer::singleShot(0, &context, [=] { info(block, param, done); });
        },
        [&](int block, int param, ParameterHarvest::ValueNamesDone done) {
            if (!namesLater)
                return names(block, param, std::move(done));
            QTimer::singleShot(0, &context, [=] { names(block, param, done); });
        });
    QSignalSpy finished(&harvest, &ParameterHarvest::finished);
    QSignalSpy reports(&harvest, &ParameterHarvest::slotStarted);
    walking = &harvest;
    harvest.start();
    // In each row at least one kind of answer is late, so start() has to return with the walk
    // still open.
    QVERIFY(harvest.isRunning());
    QCOMPARE(finished.count(), 0);

    if (cancelAfter >= 0) {
        QTRY_VERIFY(!harvest.isRunning());
        // The answer under way comes, and is ignored: no further slot.
        QCoreApplication::processEvents();
        QCOMPARE(asked, cancelAfter);
        // The fake device logs a request only when its delayed answer is produced. A full count
        // therefore shows that the last answer did arrive after the cancel, and the checks around
        // it show that it changed nothing. A cancelled walk does not emit finished.
        QCOMPARE(device.infoCalls.size(), cancelAfter);
        QCOMPARE(finished.count(), 0);
        QVERIFY(!harvest.isRunning());
        return;
    }
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!harvest.isRunning());
    // The same walk as with answers given at once.
    ParameterHarvest direct(reference.paramInfo(), reference.valueNames());
    // This comparison also runs the second walk, which fills the logs of reference. It has to come
    // before the two comparisons of calls below.
    QCOMPARE(harvest.tables().headerText(), walked(direct).headerText());
    QCOMPARE(device.infoCalls, reference.infoCalls);
    QCOMPARE(device.nameCalls, reference.nameCalls);
    QCOMPARE(reports.count(), kSlotTotal);
}

// Supplies a core application without a GUI, whose event loop the delayed answers need. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestParamInfos)
#include "tst_paraminfos.moc"

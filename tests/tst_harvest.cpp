// The parameter harvest against the simulated AxeFx on a private JACK
// server: the message forms, discovery, the parameter-information and
// value-names exchanges with the simulator's faults and traffic, and the
// front-panel click of the main window, from the Ctrl+Shift click to the
// written "ParamsInfos.h", compared with a header worked out here from the
// simulator's table.

#include "axefxsim.h"
#include "jackserver.h"
#include "testsupport.h"

#include "app/mainwindow.h"
#include "config/catalogue.h"
#include "dialogs/qclicklabel.h"
#include "editor/pagewidgets.h"
#include "midi/axefxlink.h"
#include "midi/harvestcommand.h"
#include "midi/qrtmidi.h"
#include "midi/qrtmidiin.h"
#include "midi/qrtmidiout.h"
#include "windowprobe.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QTextEdit>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

constexpr int kTimeoutMs = 1000;
// How long the closed MIDI objects of a test may take to go (their grace
// is a fraction of it).
constexpr int kRetireWaitMs = 5000;
// A request that is answered comes back in a few JACK periods; one that is
// not costs the time-out. Between the two lies plenty of room.
constexpr int kAnsweredWithinMs = 500;
constexpr int kTimeoutToleranceMs = 500;
constexpr int kSlotTotal = 1898;
constexpr int kInfoRequests = 1859;
// A whole harvest, with room for a busy machine.
constexpr int kHarvestWaitMs = 120000;

const QString kIdentifyRequest = QStringLiteral("F0 00 01 74 7F 00 7A F7");
const QString kWebPage = QStringLiteral("https://talox-controllers.example/");

QByteArray bytesOf(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

uint32_t floatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// ---- What the simulator is told, and what the editor should make of it ----

struct SlotWords
{
    uint32_t words[5];
};

// Values that exercise the header's number format.
const float kInterestingValues[] = {0.0f, 0.5f,        20000.0f, 1e-05f, 1234567.0f, -2.75f,
                                    0.1f, 3.14159274f, 1e6f,     100.0f, 65535.0f,   1e-4f};
constexpr int kInterestingCount = int(sizeof kInterestingValues / sizeof kInterestingValues[0]);

SlotWords wordsFor(int block, int param)
{
    const int i = block * 131 + param;
    // Bits above bit 10 of the first word must not reach the record.
    const uint32_t first = uint32_t((block * 31 + param * 7) & 0x7FF) | 0xABC00000u;
    return {{first, floatBits(kInterestingValues[i % kInterestingCount]),
             floatBits(float(block) + float(param) / 8.0f),
             floatBits(kInterestingValues[(i * 5 + 3) % kInterestingCount]),
             floatBits(-float(param) * 0.01f)}};
}

// The record, worked out from the words as the firmware expects it.
param_infos recordFor(const SlotWords &w)
{
    param_infos r;
    r.packed = uint8_t(((w.words[0] >> 4) & 0x0F) | (((w.words[0] >> 8) & 0x07) << 5));
    float *values[] = {&r.value1, &r.value2, &r.value3, &r.value4};
    for (int i = 0; i < 4; ++i)
        std::memcpy(values[i], &w.words[i + 1], sizeof(float));
    return r;
}

QByteArray infoLine(int block, int param, const SlotWords &w)
{
    QByteArray line = "info " + QByteArray::number(block) + ' ' + QByteArray::number(param);
    for (uint32_t word : w.words)
        line += " 0x" + QByteArray::number(word, 16);
    return line + '\n';
}

QByteArray nameLines(int block, int param, const QStringList &names)
{
    QByteArray lines;
    for (const QString &name : names)
        lines += "name " + QByteArray::number(block) + ' ' + QByteArray::number(param) + ' '
            + name.toUtf8() + '\n';
    return lines;
}

// The catalogue's slots: (block, param, gap) in walk order.
struct Slot
{
    int block;
    int param;
    bool gap;
};

QList<Slot> catalogueSlots()
{
    QList<Slot> slotList;
    for (int block = Catalogue::kFirstBlockId; block <= Catalogue::kLastBlockId; ++block) {
        const ParamName *table = nullptr;
        int length = 0;
        if (!paramNameTable(uint8_t(block), &table, &length))
            continue;
        for (int param = 0; param < length / int(sizeof(ParamName)); ++param)
            slotList << Slot{block, param, table[param].text[0] == '\0'};
    }
    return slotList;
}

QString slotRequestHex(int model, int function, int block, int param)
{
    QByteArray r = bytesOf("F0 00 01 74");
    r.append(char(model)).append(char(function));
    r.append(char(block & 0x7F)).append(char(block >> 7));
    r.append(char(param & 0x7F)).append(char(param >> 7));
    char sum = 0;
    for (char c : r)
        sum ^= c;
    r.append(char(sum & 0x7F)).append(char(0xF7));
    return hexOf(r);
}

// Receives the URLs that the desktop services would open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// The link's exchanges answer later, from the event loop: these wait for
// the answer (a time-out of the link comes well before theirs).
constexpr int kExchangeWaitMs = 10000;

// Asks through `ask` and waits for the outcome it reports to its callback.
bool awaitAnswer(AxeFxLink &link, const std::function<void(AxeFxLink::Done)> &ask)
{
    int outcome = -1;
    ask([&outcome](bool ok) { outcome = ok ? 1 : 0; });
    if (!QTest::qWaitFor([&outcome] { return outcome >= 0; }, kExchangeWaitMs))
        link.cancel();
    return outcome == 1;
}

bool discover(AxeFxLink &link)
{
    return awaitAnswer(link, [&link](AxeFxLink::Done done) { link.discover(std::move(done)); });
}

bool queryParamInfo(AxeFxLink &link, int block, int param, param_infos &record)
{
    return awaitAnswer(link, [&](AxeFxLink::Done done) {
        link.queryParamInfo(block, param, [&record, done](bool ok, const param_infos &answer) {
            if (ok)
                record = answer;
            done(ok);
        });
    });
}

bool queryValueNames(AxeFxLink &link, int block, int param, QStringList &names)
{
    return awaitAnswer(link, [&](AxeFxLink::Done done) {
        link.queryValueNames(block, param, [&names, done](bool ok, const QStringList &answer) {
            if (ok)
                names += answer;
            done(ok);
        });
    });
}

// The harvest's progress window while it is shown, or null.
QWidget *shownProgress()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "harvestProgress" && w->isVisible())
            return w;
    return nullptr;
}

// The ports the editor's MIDI objects have registered on the server.
QStringList editorPortsOnServer()
{
    QStringList names;
    QRtMidiOut out;
    QRtMidiIn in;
    if (out.init())
        names += out.portNames();
    if (in.init())
        names += in.portNames();
    return names.filter(QStringLiteral("RtMidi"));
}
} // namespace

Q_DECLARE_METATYPE(param_infos)

class TestHarvest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Message forms, without ports.
    void slotRequest_data();
    void slotRequest();
    void replyPosition_data();
    void replyPosition();
    void decodeParamInfo_data();
    void decodeParamInfo();
    void parseValueNames_data();
    void parseValueNames();

    // Against the simulator.
    void discovery_data();
    void discovery();
    void discoveryFails_data();
    void discoveryFails();
    void paramInfo_data();
    void paramInfo();
    void silentSlotTimesOut();
    void valueNames_data();
    void valueNames();

    // The window.
    void plainClickOpensWebPage_data();
    void plainClickOpensWebPage();
    void harvestWithoutDevice_data();
    void harvestWithoutDevice();
    void saveHeader_data();
    void saveHeader();
    void fullHarvest();
    void cancelMidHarvest_data();
    void cancelMidHarvest();

private:
    // A started simulator with the table lines written to a file.
    bool startSim(AxeFxSim &sim, const QByteArray &table, const QStringList &switches = {});
    MainWindow &window();
    // Clicks the front-panel picture of a page with the modifiers held.
    void clickFacade(int page, Qt::KeyboardModifiers modifiers);

    JackServer m_server;
    std::unique_ptr<MainWindow> m_window;
};

void TestHarvest::initTestCase()
{
    TestSupport::isolateSettings();
    TestSupport::quietOffscreenWarnings();
    TestSupport::closeStrayDialogs();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    // The simulator's ports are JACK ports: the editor's must be too.
    QRtMidiOut probe;
    QVERIFY2(probe.init(), qPrintable(probe.errorText()));
    if (probe.currentApi() != RtMidi::UNIX_JACK)
        QSKIP("the port layer uses RtMidi's default MIDI system here, not JACK");
}

void TestHarvest::cleanupTestCase()
{
    m_window.reset();
    m_server.stop();
}

void TestHarvest::init()
{
    QVERIFY2(m_server.isRunning(), "the JACK server has stopped");
    TestSupport::clearSettings();
}

void TestHarvest::cleanup()
{
    m_server.noteTestResult();
    // The MIDI objects a test closed go before the next test opens its
    // own: a JACK client still waiting out its close grace beside new
    // clients of the same name is what the grace is there to avoid.
    QTRY_COMPARE_WITH_TIMEOUT(QRtMidi::retiringCount(), 0, kRetireWaitMs);
}

bool TestHarvest::startSim(AxeFxSim &sim, const QByteArray &table, const QStringList &switches)
{
    QStringList arguments = switches;
    if (!table.isEmpty())
        arguments << QStringLiteral("--table") << sim.writeFile(QStringLiteral("table.txt"), table);
    return sim.start(arguments);
}

MainWindow &TestHarvest::window()
{
    if (!m_window)
        m_window = TestSupport::started(std::make_unique<MainWindow>());
    return *m_window;
}

void TestHarvest::clickFacade(int page, Qt::KeyboardModifiers modifiers)
{
    // Without a controller the window disables its pictures; the harvest
    // does not need one.
    QClickLabel *facade = probe(window()).pageWidgets(page).facade;
    facade->setEnabled(true);
    // A synthesised click carries the modifiers into the application's
    // keyboard state, which the slot reads.
    QTest::mouseClick(facade, Qt::LeftButton, modifiers);
}

// ---------------------------------------------------------------------------
// Message forms

void TestHarvest::slotRequest_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("param");
    QTest::addColumn<QByteArray>("expected");

    // Checksums worked out by hand: the exclusive-or of every byte, 7 bits.
    QTest::newRow("amp type") << 3 << 0x16 << 106 << 0
                              << bytesOf("F0 00 01 74 03 16 6A 00 00 00 7A F7");
    QTest::newRow("value names") << 3 << 0x28 << 106 << 0
                                 << bytesOf("F0 00 01 74 03 28 6A 00 00 00 44 F7");
    QTest::newRow("ids above 127")
        << 0x11 << 0x16 << 170 << 200 << bytesOf("F0 00 01 74 11 16 2A 01 48 01 60 F7");
}

void TestHarvest::slotRequest()
{
    QFETCH(int, model);
    QFETCH(int, function);
    QFETCH(int, block);
    QFETCH(int, param);
    QFETCH(QByteArray, expected);
    QCOMPARE(hexOf(AxeFxLink::slotRequest(uint8_t(model), uint8_t(function), block, param)),
             hexOf(expected));

    // The identify request's 7A is the same checksum with model 7F, function 00.
    const QByteArray identify = bytesOf("F0 00 01 74 7F 00");
    QCOMPARE(AxeFxLink::checksum(reinterpret_cast<const unsigned char *>(identify.constData()),
                                 identify.size()),
             uint8_t(0x7A));
}

void TestHarvest::replyPosition_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("position");

    const QByteArray identify = bytesOf("F0 00 01 74 05 64 02 0A 11 F7");
    QByteArray info = bytesOf("F0 00 01 74 03 16") + QByteArray(25, '\x01') + bytesOf("22 F7");
    QCOMPARE(info.size(), 33);
    QByteArray badEnd = info;
    badEnd.insert(32, '\x01'); // byte 32 is data, F7 follows at 33

    // Discovery: the model is not known, any model byte will do.
    QTest::newRow("identify alone") << identify << 0 << 0x64 << 10 << 0;
    QTest::newRow("identify after other bytes")
        << bytesOf("F0 7D 01 F7") + identify << 0 << 0x64 << 10 << 4;
    QTest::newRow("identify after another function")
        << bytesOf("F0 00 01 74 05 10 F7") + identify << 0 << 0x64 << 10 << 7;
    QTest::newRow("identify too short") << identify.left(9) << 0 << 0x64 << 10 << -1;
    QTest::newRow("no header") << bytesOf("90 3C 40") << 0 << 0x64 << 10 << -1;

    // Model known: header, model and function, then F7 at the reply's end.
    QTest::newRow("33 bytes ending F7") << info << 3 << 0x16 << 33 << 0;
    QTest::newRow("byte 32 not F7") << badEnd << 3 << 0x16 << 33 << -1;
    QTest::newRow("after other bytes") << bytesOf("90 3C 40") + info << 3 << 0x16 << 33 << 3;
    QTest::newRow("other model") << info << 4 << 0x16 << 33 << -1;
    QTest::newRow("other function") << info << 3 << 0x28 << 33 << -1;
    QTest::newRow("one byte short") << info.left(32) << 3 << 0x16 << 33 << -1;
    // The first header decides; the search does not go on in the message.
    QTest::newRow("bad one before a good one") << badEnd + info << 3 << 0x16 << 33 << -1;
    QTest::newRow("longer message, F7 in place")
        << info + bytesOf("F0 7D F7") << 3 << 0x16 << 33 << 0;
}

void TestHarvest::replyPosition()
{
    QFETCH(QByteArray, message);
    QFETCH(int, model);
    QFETCH(int, function);
    QFETCH(int, length);
    QFETCH(int, position);
    QCOMPARE(AxeFxLink::replyPosition(message, uint8_t(model), uint8_t(function), length),
             position);
}

void TestHarvest::decodeParamInfo_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<param_infos>("expected");

    auto reply = [](const SlotWords &w) {
        QByteArray r = bytesOf("F0 00 01 74 03 16");
        for (uint32_t word : w.words)
            for (int i = 0; i < 5; ++i)
                r.append(char((word >> (7 * i)) & 0x7F));
        return r + bytesOf("00 F7");
    };
    const SlotWords plain
        = {{0x7F0, floatBits(1.0f), floatBits(-2.5f), floatBits(1e-05f), floatBits(20000.0f)}};
    QTest::newRow("all field bits") << reply(plain) << recordFor(plain);
    param_infos byHand;
    byHand.value1 = 1.0f;
    byHand.value2 = -2.5f;
    byHand.value3 = 1e-05f;
    byHand.value4 = 20000.0f;
    byHand.packed = 0xEF; // bits 4-7 -> 0-3, bits 8-10 -> 5-7
    QTest::newRow("worked out by hand") << reply(plain) << byHand;
    QTest::newRow("other bits ignored") << reply({{0xFFFFF80F, 0, 0, 0, 0}}) << param_infos();
    const SlotWords mixed = {{0x150, floatBits(3.14159274f), 0, 0x80000000u, floatBits(0.1f)}};
    QTest::newRow("mixed") << reply(mixed) << recordFor(mixed);

    // Only the low four bits of the fifth septet reach the value.
    QByteArray highSeptet = reply({{0, 0, 0, 0, 0}});
    highSeptet[15] = char(0x7F);
    param_infos high;
    const uint32_t bits = 0xF0000000u;
    std::memcpy(&high.value1, &bits, sizeof bits);
    QTest::newRow("fifth septet") << highSeptet << high;
}

void TestHarvest::decodeParamInfo()
{
    QFETCH(QByteArray, reply);
    QFETCH(param_infos, expected);
    const param_infos r
        = AxeFxLink::decodeParamInfo(reinterpret_cast<const unsigned char *>(reply.constData()));
    QCOMPARE(r.packed, expected.packed);
    QCOMPARE(floatBits(r.value1), floatBits(expected.value1));
    QCOMPARE(floatBits(r.value2), floatBits(expected.value2));
    QCOMPARE(floatBits(r.value3), floatBits(expected.value3));
    QCOMPARE(floatBits(r.value4), floatBits(expected.value4));
}

void TestHarvest::parseValueNames_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("no names") << bytesOf("F0 00 01 74 03 28 2F F7") << 0 << QStringList();
    QTest::newRow("two names") << bytesOf("F0 00 01 74 03 28") + "Clean" + '\0' + "Lead" + '\0'
            + bytesOf("11 F7") << 0
                               << QStringList{"Clean", "Lead"};
    QTest::newRow("UTF-8") << bytesOf("F0 00 01 74 03 28")
            + "\xC3\x9C"
              "ber"
            + '\0' + bytesOf("11 F7")
                           << 0
                           << QStringList{QString::fromUtf8("\xC3\x9C"
                                                            "ber")};
    QTest::newRow("empty name between")
        << bytesOf("F0 00 01 74 03 28") + "A" + '\0' + '\0' + "B" + '\0' + bytesOf("11 F7") << 0
        << QStringList{"A", "", "B"};
    QTest::newRow("too short") << bytesOf("F0 00 01 74 03 28 F7") << 0 << QStringList();
    QTest::newRow("unterminated name")
        << bytesOf("F0 00 01 74 03 28") + "A" + '\0' + "Broken" << 0 << QStringList{"A"};
    QTest::newRow("after other bytes") << bytesOf("90 3C 40 F0 00 01 74 03 28") + "A" + '\0'
            + bytesOf("11 F7") << 3 << QStringList{"A"};
}

void TestHarvest::parseValueNames()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, start);
    QFETCH(QStringList, names);
    QCOMPARE(AxeFxLink::parseValueNames(reply, start), names);
}

// ---------------------------------------------------------------------------
// Against the simulator

void TestHarvest::discovery_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("model");

    QTest::newRow("plain reply") << QStringList() << 3;
    QTest::newRow("after a foreign SysEx")
        << QStringList{"--model", "5", "--prefix", "F07D01F7"} << 5;
    QTest::newRow("after a note") << QStringList{"--model", "66", "--prefix", "903C40"} << 66;
    QTest::newRow("other traffic first") << QStringList{"--model", "7", "--chatter"} << 7;
}

void TestHarvest::discovery()
{
    QFETCH(QStringList, switches);
    QFETCH(int, model);

    AxeFxSim sim;
    QVERIFY(startSim(sim, {}, switches));
    {
        AxeFxLink link;
        QCOMPARE(link.modelId(), uint8_t(0));
        QVERIFY(discover(link));
        QCOMPARE(int(link.modelId()), model);
        QVERIFY(!editorPortsOnServer().isEmpty());
    }
    QCOMPARE(sim.received(), QStringList{kIdentifyRequest});
    // Both ports are closed and gone with the link.
    QCOMPARE(editorPortsOnServer(), QStringList());
}

void TestHarvest::discoveryFails_data()
{
    QTest::addColumn<bool>("withSim");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("timesOut");
    QTest::addColumn<bool>("reachable"); // the JACK server

    QTest::newRow("no MIDI system") << true << QStringList() << false << false;
    QTest::newRow("no MIDI ports") << false << QStringList() << false << true;
    QTest::newRow("names in lower case")
        << true
        << QStringList{"--client", "axe-fx sim", "--in-port", "axe in", "--out-port", "axe out"}
        << false << true;
    QTest::newRow("only one direction")
        << true << QStringList{"--client", "sim", "--in-port", "AXE in", "--out-port", "axe out"}
        << false << true;
    QTest::newRow("no identify reply") << true << QStringList{"--no-identify"} << true << true;
}

void TestHarvest::discoveryFails()
{
    QFETCH(bool, withSim);
    QFETCH(QStringList, switches);
    QFETCH(bool, timesOut);
    QFETCH(bool, reachable);

    AxeFxSim sim;
    if (withSim)
        QVERIFY(startSim(sim, {}, switches));
    QElapsedTimer elapsed;
    elapsed.start();
    {
        // Without a server in reach the port objects cannot be made at all.
        const QByteArray server = qgetenv("JACK_DEFAULT_SERVER");
        if (!reachable)
            qputenv("JACK_DEFAULT_SERVER", "talox-absent");
        AxeFxLink link;
        const bool discovered = discover(link);
        qputenv("JACK_DEFAULT_SERVER", server);
        QVERIFY(!discovered);
        QCOMPARE(link.modelId(), uint8_t(0));
    }
    if (timesOut) {
        QVERIFY(elapsed.elapsed() >= kTimeoutMs);
        QCOMPARE(sim.received(), QStringList{kIdentifyRequest});
    } else {
        QVERIFY(elapsed.elapsed() < kTimeoutMs);
        QCOMPARE(sim.received(), QStringList());
    }
    QCOMPARE(editorPortsOnServer(), QStringList());
}

void TestHarvest::paramInfo_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::newRow("plain replies") << QStringList();
    QTest::newRow("after a foreign SysEx") << QStringList{"--prefix", "F07D01F7"};
    QTest::newRow("after a note") << QStringList{"--prefix", "903C40"};
    QTest::newRow("other traffic between replies") << QStringList{"--chatter"};
    QTest::newRow("look-alikes first") << QStringList{"--bad-end", "106:1,110:44,169:21"};
    QTest::newRow("other model") << QStringList{"--model", "0x20"};
}

void TestHarvest::paramInfo()
{
    QFETCH(QStringList, switches);

    const QList<QPair<int, int>> asked = {{106, 0}, {106, 1}, {110, 44}, {169, 21}, {100, 19}};
    QByteArray table;
    for (const auto &slot : asked)
        table += infoLine(slot.first, slot.second, wordsFor(slot.first, slot.second));
    AxeFxSim sim;
    QVERIFY(startSim(sim, table, switches));

    AxeFxLink link;
    QVERIFY(discover(link));
    QStringList expectedRequests{kIdentifyRequest};
    for (const auto &slot : asked) {
        param_infos record;
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(queryParamInfo(link, slot.first, slot.second, record));
        QVERIFY(elapsed.elapsed() < kAnsweredWithinMs);
        QVERIFY(record == recordFor(wordsFor(slot.first, slot.second)));
        expectedRequests << slotRequestHex(link.modelId(), 0x16, slot.first, slot.second);
    }
    QCOMPARE(sim.received(), expectedRequests);
}

void TestHarvest::silentSlotTimesOut()
{
    AxeFxSim sim;
    QVERIFY(startSim(sim, infoLine(106, 3, wordsFor(106, 3)), {"--silent", "106:2"}));
    AxeFxLink link;
    QVERIFY(discover(link));

    param_infos record;
    record.value1 = 42.0f;
    record.packed = 9;
    const param_infos before = record;
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(!queryParamInfo(link, 106, 2, record));
    const qint64 waited = elapsed.elapsed();
    QVERIFY2(waited >= kTimeoutMs && waited < kTimeoutMs + kTimeoutToleranceMs,
             qPrintable(QString::number(waited)));
    QVERIFY(record == before);

    // The next slot is answered as usual.
    QVERIFY(queryParamInfo(link, 106, 3, record));
    QVERIFY(record == recordFor(wordsFor(106, 3)));
}

void TestHarvest::valueNames_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QStringList>("names");

    const QStringList amps{"Clean",
                           QString::fromUtf8("\xC3\x9C"
                                             "ber Lead"),
                           "Brit 800"};
    QTest::newRow("names") << QStringList() << 106 << true << amps;
    QTest::newRow("no names") << QStringList() << 110 << true << QStringList();
    QTest::newRow("after other bytes")
        << QStringList{"--prefix", "F07D01F7"} << 106 << true << amps;
    QTest::newRow("other traffic between replies")
        << QStringList{"--chatter"} << 106 << true << amps;
    QTest::newRow("no reply") << QStringList{"--no-names"} << 106 << false << QStringList();
}

void TestHarvest::valueNames()
{
    QFETCH(QStringList, switches);
    QFETCH(int, block);
    QFETCH(bool, answered);
    QFETCH(QStringList, names);

    const QStringList amps{"Clean",
                           QString::fromUtf8("\xC3\x9C"
                                             "ber Lead"),
                           "Brit 800"};
    AxeFxSim sim;
    QVERIFY(startSim(sim, nameLines(106, 0, amps), switches));
    AxeFxLink link;
    QVERIFY(discover(link));

    // Names are appended to what the list holds.
    QStringList got{"kept"};
    QElapsedTimer elapsed;
    elapsed.start();
    QCOMPARE(queryValueNames(link, block, 0, got), answered);
    QCOMPARE(got, QStringList{"kept"} + names);
    if (answered)
        QVERIFY(elapsed.elapsed() < kAnsweredWithinMs);
    else
        QVERIFY(elapsed.elapsed() >= kTimeoutMs);
    QCOMPARE(sim.received(),
             (QStringList{kIdentifyRequest, slotRequestHex(link.modelId(), 0x28, block, 0)}));
}

// ---------------------------------------------------------------------------
// The window

void TestHarvest::plainClickOpensWebPage_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("plain") << int(Qt::NoModifier);
    QTest::newRow("Ctrl alone") << int(Qt::ControlModifier);
    QTest::newRow("Shift alone") << int(Qt::ShiftModifier);
    QTest::newRow("Alt and Shift") << int(Qt::AltModifier | Qt::ShiftModifier);
}

void TestHarvest::plainClickOpensWebPage()
{
    QFETCH(int, modifiers);

    // A device is there, so a harvest would have asked it.
    AxeFxSim sim;
    QVERIFY(startSim(sim, {}));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    clickFacade(0, Qt::KeyboardModifiers(modifiers));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(kWebPage)});
    QCOMPARE(sim.received(), QStringList());
}

void TestHarvest::harvestWithoutDevice_data()
{
    QTest::addColumn<bool>("withSim");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("reachable"); // the JACK server

    QTest::newRow("no MIDI system") << true << QStringList() << false;
    QTest::newRow("no MIDI ports") << false << QStringList() << true;
    QTest::newRow("names in lower case")
        << true
        << QStringList{"--client", "axe-fx sim", "--in-port", "axe in", "--out-port", "axe out"}
        << true;
    QTest::newRow("no identify reply") << true << QStringList{"--no-identify"} << true;
}

void TestHarvest::harvestWithoutDevice()
{
    QFETCH(bool, withSim);
    QFETCH(QStringList, switches);
    QFETCH(bool, reachable);

    AxeFxSim sim;
    if (withSim)
        QVERIFY(startSim(sim, {}, switches));
    const QByteArray server = qgetenv("JACK_DEFAULT_SERVER");
    if (!reachable)
        qputenv("JACK_DEFAULT_SERVER", "talox-absent");
    QString title;
    QString text;
    TestSupport::answerNextModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    });
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    clickFacade(1, Qt::ControlModifier | Qt::ShiftModifier);
    qputenv("JACK_DEFAULT_SERVER", server);
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    // The question comes once the discovery is over.
    QTRY_COMPARE(title, QString("Error"));
    QCOMPARE(text, QString("No AxeFX connected"));
    QVERIFY(!window().findChild<HarvestCommand *>()->isRunning());
    QVERIFY(catcher.urls.isEmpty());
    // Nothing beyond the identify request, and the ports are gone.
    QVERIFY(sim.received().size() <= 1);
    QCOMPARE(editorPortsOnServer(), QStringList());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != "harvestProgress" || !w->isVisible());
}

void TestHarvest::saveHeader_data()
{
    QTest::addColumn<QString>("answer"); // "file", "cancel" or "unwritable"
    QTest::newRow("written") << "file";
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("cannot be written") << "unwritable";
}

void TestHarvest::saveHeader()
{
    QFETCH(QString, answer);

    QTemporaryDir folder;
    QTemporaryDir lastFolder;
    QSettings().setValue("LastHFolder", lastFolder.path());
    // A file in a folder that does not exist cannot be opened.
    const QString path = answer == "unwritable" ? folder.filePath("missing/ParamsInfos.h")
                                                : folder.filePath("ParamsInfos.h");
    ParamInfoTables tables;
    tables.tabIndexDeBloc = {0, 1};
    param_infos r;
    r.value2 = 0.5f;
    tables.tabParamsInfos = {r};
    tables.ampNames = QStringList{"B", "a", "A"};
    tables.sortAmpNames();

    QString caption;
    QStringList proposed;
    QStringList filters;
    QString chosen;
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        caption = dialog->windowTitle();
        proposed = dialog->selectedFiles();
        filters = dialog->nameFilters();
        if (answer == "cancel") {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        chosen = dialog->selectedFiles().value(0);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    const QString logBefore = probe(window()).logView()->toPlainText();
    const bool written = window().findChild<HarvestCommand *>()->saveHeader(tables);
    const QString logAdded = probe(window()).logView()->toPlainText().mid(logBefore.size());

    QCOMPARE(caption, QString("Please select the destination H file"));
    QCOMPARE(proposed, QStringList{lastFolder.path() + "/ParamsInfos.h"});
    QCOMPARE(filters, QStringList{"Header Files (*.h)"});
    QCOMPARE(written, answer == "file");
    if (answer == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), tables.headerText());
        QVERIFY(logAdded.contains("Header file " + path + " written"));
        QCOMPARE(QSettings().value("LastHFolder").toString(), QFileInfo(path).absolutePath());
    } else {
        QVERIFY(!QFile::exists(path));
        QVERIFY(chosen.isEmpty() || !QFile::exists(chosen));
        QCOMPARE(QSettings().value("LastHFolder").toString(), lastFolder.path());
        if (answer == "cancel")
            QVERIFY(logAdded.trimmed().isEmpty());
        else
            QVERIFY2(logAdded.contains("Could not write " + chosen), qPrintable(logAdded));
    }
}

void TestHarvest::fullHarvest()
{
    // The simulator knows every slot of the catalogue; one of them it never
    // answers, so that slot repeats the one before it.
    const QList<Slot> slotList = catalogueSlots();
    QCOMPARE(slotList.size(), kSlotTotal);
    const QPair<int, int> silent(110, 5);
    const QStringList amps{"USA Clean",
                           "Plexi 50W",
                           "brit 800",
                           "Recto Red",
                           "Plexi 50W",
                           QString::fromUtf8("\xC3\x9C"
                                             "ber Lead"),
                           "Bass Ace"};
    QByteArray table;
    for (const Slot &s : slotList)
        table += infoLine(s.block, s.param, wordsFor(s.block, s.param));
    table += nameLines(106, 0, amps);
    AxeFxSim sim;
    QVERIFY(startSim(sim, table, {"--silent", "110:5"}));

    // The header, worked out here from the table.
    QByteArray expected = "#pragma once\n\n#ifndef params_infos_h\n#define params_infos_h\n\n"
                          "#include \"RackStructures.h\"\n\n";
    auto lineBreak
        = [](int i) { return (i > 0 && i % 20 == 0) ? QByteArray("\\\n") : QByteArray(); };
    expected += "const uint16_t tabIndexDeBloc[] PROGMEM = {";
    QVector<int> index;
    for (int block = 100, entries = 0, i = 0; block <= 170; ++block) {
        while (i < slotList.size() && slotList.at(i).block < block)
            ++i, ++entries;
        index << entries;
    }
    for (int i = 0; i < index.size(); ++i)
        expected += QByteArray::number(index.at(i)) + (i + 1 < index.size() ? "," : "};\n\n")
            + lineBreak(i);
    expected += "const param_infos tabParamsInfos[] PROGMEM = {";
    param_infos carried;
    QStringList expectedRequests{kIdentifyRequest};
    for (int i = 0; i < slotList.size(); ++i) {
        const Slot &s = slotList.at(i);
        if (!s.gap) {
            expectedRequests << slotRequestHex(3, 0x16, s.block, s.param);
            if (qMakePair(s.block, s.param) != silent)
                carried = recordFor(wordsFor(s.block, s.param));
            if (s.block == 106 && s.param == 0)
                expectedRequests << slotRequestHex(3, 0x28, 106, 0);
        }
        expected += " {";
        for (float v : {carried.value1, carried.value2, carried.value3, carried.value4})
            expected += QString::number(double(v), 'g', 6).toLatin1() + ",";
        expected += QByteArray::number(carried.packed & 0x1F) + ","
            + QByteArray::number(carried.packed >> 5)
            + (i + 1 < slotList.size() ? "} ," : "} };\n\n") + lineBreak(i);
    }
    // Sorted by character code: Bass Ace, Plexi 50W (twice, its later
    // position), Recto Red, USA Clean, brit 800, Über Lead.
    expected += "const uint16_t tabAmplisTries[] PROGMEM = {6 ,4 ,4 ,3 ,0 ,2 ,5 };\n\n#endif\n";
    QCOMPARE(expectedRequests.size(), 1 + kInfoRequests + 1);

    QTemporaryDir folder;
    const QString path = folder.filePath("ParamsInfos.h");
    int barMaximum = -1;
    int barValue = -1;
    bool progressShown = false;
    QString lastLabel;
    // The dialog comes at the end of a long walk, answered once it shows.
    TestSupport::answerNextModal([&](QWidget *modal) {
        // The progress window stays up until the file is written.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != "harvestProgress")
                continue;
            progressShown = w->isVisible() && w->windowModality() == Qt::WindowModal;
            const QProgressBar *bar = w->findChild<QProgressBar *>();
            barMaximum = bar->maximum();
            barValue = bar->value();
            lastLabel = w->findChild<QLabel *>()->text();
        }
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        } else if (auto *other = qobject_cast<QDialog *>(modal)) {
            other->reject();
        }
    });
    // While the harvest runs its window is window-modal over the editor,
    // and a second harvest is refused: from the picture (which the window
    // blocks) and from the command itself.
    HarvestCommand *command = window().findChild<HarvestCommand *>();
    QSignalSpy finished(command, &HarvestCommand::finished);
    int progressAtSecondClick = -1;
    bool secondRefused = false;
    bool editorBlocked = false;
    // The window exists before the timer runs: were it built on the first
    // click, the second click could come while it is being built and build
    // (and harvest with) a window of its own.
    window();
    // The second clicks come once the harvest is under way (its progress
    // has moved), however long the start takes on a busy machine.
    QTimer secondClick;
    secondClick.setInterval(10);
    connect(&secondClick, &QTimer::timeout, this, [&] {
        QWidget *progress = shownProgress();
        if (!progress)
            return;
        progressAtSecondClick = progress->findChild<QProgressBar *>()->value();
        if (progressAtSecondClick <= 0)
            return;
        secondClick.stop();
        editorBlocked = progress->windowModality() == Qt::WindowModal
            && progress->parentWidget() == &window();
        clickFacade(2, Qt::ControlModifier | Qt::ShiftModifier);
        secondRefused = command->isRunning() && !command->startHarvest();
    });
    secondClick.start();

    QElapsedTimer elapsed;
    elapsed.start();
    clickFacade(0, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(command->isRunning());
    // An event loop, as the editor's: QTRY's polling pauses between its
    // turns would hold up every exchange.
    QVERIFY(finished.wait(kHarvestWaitMs));
    QCOMPARE(finished.count(), 1);
    const qint64 took = elapsed.elapsed();
    qInfo("harvest: %d requests in %lld ms, %.2f ms per answered exchange (one %d ms time-out "
          "excluded)",
          int(expectedRequests.size()), took,
          double(took - kTimeoutMs) / double(expectedRequests.size() - 1), kTimeoutMs);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    if (written != expected) {
        int at = 0;
        while (at < written.size() && at < expected.size() && written.at(at) == expected.at(at))
            ++at;
        QFAIL(qPrintable(QString("header differs at byte %1:\n written: %2\nexpected: %3")
                             .arg(at)
                             .arg(QString::fromLatin1(written.mid(qMax(0, at - 40), 80)))
                             .arg(QString::fromLatin1(expected.mid(qMax(0, at - 40), 80)))));
    }
    QCOMPARE(sim.received(), expectedRequests);
    QVERIFY(probe(window()).logView()->toPlainText().contains("Header file " + path + " written"));
    QCOMPARE(QSettings().value("LastHFolder").toString(), QFileInfo(path).absolutePath());

    QVERIFY(progressShown);
    QCOMPARE(barMaximum, kSlotTotal - 1);
    QCOMPARE(barValue, kSlotTotal - 1);
    QCOMPARE(lastLabel, QString("Looper / Undo"));
    QVERIFY(progressAtSecondClick > 0);
    QVERIFY(editorBlocked);
    QVERIFY(secondRefused);
    QVERIFY(!command->isRunning());
    // Everything is gone after the click.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != "harvestProgress" || !w->isVisible());
    QCOMPARE(editorPortsOnServer(), QStringList());
}

void TestHarvest::cancelMidHarvest_data()
{
    QTest::addColumn<bool>("closeWindow"); // rather than the Cancel button
    QTest::newRow("Cancel button") << false;
    QTest::newRow("window closed") << true;
}

void TestHarvest::cancelMidHarvest()
{
    QFETCH(bool, closeWindow);

    AxeFxSim sim;
    QVERIFY(startSim(sim, {}));
    QTemporaryDir lastFolder;
    QSettings().setValue("LastHFolder", lastFolder.path());
    HarvestCommand *command = window().findChild<HarvestCommand *>();
    QSignalSpy finished(command, &HarvestCommand::finished);
    // No dialog of any kind may come: nothing is to be written.
    QStringList dialogs;
    TestSupport::ModalScope noDialogs([&](QWidget *modal) {
        dialogs << modal->windowTitle();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        return true;
    });
    const QString logBefore = probe(window()).logView()->toPlainText();

    clickFacade(0, Qt::ControlModifier | Qt::ShiftModifier);
    // Well under way, and progress has reached the window.
    QTRY_VERIFY_WITH_TIMEOUT(shownProgress()
                                 && shownProgress()->findChild<QProgressBar *>()->value() > 0,
                             kHarvestWaitMs);
    QVERIFY(command->isRunning());
    QVERIFY(!editorPortsOnServer().isEmpty());
    QWidget *progress = shownProgress();
    if (closeWindow) {
        progress->close();
    } else {
        auto *cancel = progress->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
        QVERIFY(cancel && cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    // The job ends at once: both ports closed, the window gone.
    QCOMPARE(finished.count(), 1);
    QVERIFY(!command->isRunning());
    QCOMPARE(editorPortsOnServer(), QStringList());
    QVERIFY(!shownProgress());
    // Well before the end (the simulator may not have noted the last
    // request yet; with the ports closed, no other can come).
    QVERIFY(sim.received().size() < 1 + kInfoRequests);

    // Nothing written, nothing asked, one line in the log.
    const QString logAdded = probe(window()).logView()->toPlainText().mid(logBefore.size());
    QCOMPARE(logAdded.count("Parameter harvest cancelled: nothing written"), 1);
    QVERIFY2(!logAdded.contains("Header file"), qPrintable(logAdded));
    QCOMPARE(QSettings().value("LastHFolder").toString(), lastFolder.path());
    QVERIFY(QDir(lastFolder.path()).isEmpty());
    // A reply still on its way when the ports closed changes nothing.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(probe(window()).logView()->toPlainText().mid(logBefore.size()).count("cancelled"), 1);
    QCOMPARE(dialogs, QStringList());
}

QTEST_MAIN(TestHarvest)
#include "tst_harvest.moc"

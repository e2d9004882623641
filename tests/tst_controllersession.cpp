// The controller session without a window: port discovery, the line query
// and its drains, counted reads, the configuration transfer in both
// directions and the short commands. The exchanges run in process against a
// scripted controller on a byte pipe, in virtual time: every timeout is
// checked on the clock's time, exactly, and none is waited out. A few
// exchanges also run end to end, on a real serial port against the
// simulated controller. Expected bytes and numbers are written out here on
// purpose, independently of the constants in the code.

#include "controller/controllersession.h"
#include "controller/getconfigjob.h"
#include "controller/logjob.h"
#include "controller/queryjob.h"
#include "controller/resetjob.h"
#include "controller/sendconfigjob.h"
#include "controller/serialportlister.h"
#include "controller/writejob.h"
#include "controllersim.h"
#include "listedports.h"
#include "manualclock.h"
#include "pipedevice.h"
#include "scriptedcontroller.h"
#include "virtualclock.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

#include <algorithm>
#include <functional>

using Script = ScriptedController::Script;

Q_DECLARE_METATYPE(SerialPortEntry)
Q_DECLARE_METATYPE(GetConfigResult::Status)
Q_DECLARE_METATYPE(LogReply::Status)
Q_DECLARE_METATYPE(Script)

namespace {
enum class Command { Light, Spi, Identify, Page, CloseSavingLight, CloseWithoutSaving };
enum class Exchange { Version, GetConfig, SendConfigChecksum, CloseSavingLight, VanishingRead };
} // namespace
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Exchange)

namespace {

constexpr int kImageSize = 2576;
// Ten attempts whose 500 ms data wait runs out, then the 300 ms drain.
constexpr qint64 kSilentVersionQueryMs = 10 * 500 + 300;
// The whole counted read, from its start.
constexpr qint64 kCountedReadMs = 5000;
// Draining before an upload (50 ms), then the pauses after the header and
// after the last block (20 ms each).
constexpr qint64 kUploadOwnWaitsMs = 50 + 20 + 20;
// When the last block reaches the controller: after the drain and the pause
// after the header (the blocks themselves take no virtual time).
constexpr qint64 kUploadDeliveredMs = 50 + 20;
constexpr qint64 kUploadAnswerWaitMs = 3000;
constexpr qint64 kResetAnswerWaitMs = 500;
constexpr qint64 kLateAnswerWaitMs = 1000;
constexpr qint64 kDataWaitMs = 500;
// Real time the end-to-end exchanges may take at most.
constexpr int kRealRunLimitMs = 60000;

// An image whose every byte differs from its neighbours, so that shifts and
// truncations show.
QByteArray patternImage()
{
    QByteArray image(kImageSize, '\0');
    for (int i = 0; i < kImageSize; ++i)
        image[i] = char((i * 7 + 3) % 256);
    return image;
}

quint8 xorOf(const QByteArray &bytes)
{
    quint8 x = 0;
    for (char c : bytes)
        x ^= quint8(c);
    return x;
}

// A healthy controller serving the pattern image, changed by `change`.
Script script(const std::function<void(Script &)> &change = nullptr)
{
    Script s;
    s.servedImage = patternImage();
    if (change)
        change(s);
    return s;
}

// The session on a scripted controller, in virtual time. The exchanges run
// as jobs, one at a time, each to its end.
struct Peer
{
    VirtualClock clock;
    ScriptedController controller;
    ControllerSession session;

    explicit Peer(const Script &script = ::script())
        : controller(&clock, script)
        , session(controller.editorEnd(), nullptr, &clock)
    {
        clock.setBusyProbe([] { return PipeDevice::packetsInFlight() > 0; });
    }

    PipeDevice &device() { return *controller.editorEnd(); }

    // Starts `job` and runs the clock until it has finished.
    bool run(ControllerJob &job)
    {
        job.start();
        return clock.runUntil([&job] { return job.isFinished(); });
    }
    QString query(const QByteArray &command)
    {
        QueryJob job(&session, QueryJob::Kind::Line, command);
        return run(job) ? job.reply() : QStringLiteral("<unfinished>");
    }
    QString queryVersion()
    {
        QueryJob job(&session, QueryJob::Kind::Version);
        return run(job) ? job.reply() : QStringLiteral("<unfinished>");
    }
    int queryLight()
    {
        QueryJob job(&session, QueryJob::Kind::Light);
        return run(job) ? job.level() : -1;
    }
    bool writeCommand(const QByteArray &bytes, int waitMs)
    {
        WriteJob job(&session, bytes, waitMs);
        return run(job) && job.written();
    }
    bool runWrite(WriteJob *job)
    {
        std::unique_ptr<WriteJob> owned(job);
        return run(*owned) && owned->written();
    }
    GetConfigResult getConfig(const ProgressHooks &hooks = {})
    {
        GetConfigJob job(&session, hooks);
        if (!run(job))
            return {};
        return job.result();
    }
    SendConfigResult sendConfig(const QByteArray &image, const ProgressHooks &hooks = {})
    {
        SendConfigJob job(&session, image, hooks);
        if (!run(job))
            return {};
        return job.result();
    }
    ResetReply reset()
    {
        ResetJob job(&session);
        if (!run(job))
            return {};
        return job.reply();
    }
    LogReply readLog(const ProgressHooks &hooks)
    {
        LogJob job(&session, hooks);
        if (!run(job))
            return {};
        return job.reply();
    }

    qint64 waitedSince(qint64 start) const { return clock.nowMs() - start; }
    // Everything the controller received (all of it is in by now).
    QByteArray wire()
    {
        clock.settle();
        return controller.received();
    }
};

// Starts `job` and lets the event loop run until it has finished (the test
// waits; the job itself never does).
bool runReal(ControllerJob &job)
{
    QSignalSpy finished(&job, &ControllerJob::finished);
    job.start();
    return job.isFinished() || finished.wait(kRealRunLimitMs);
}

// A serial port on the simulated controller, with the session on it. Its
// clock runs in real time (the simulator is another process) and counts
// the waits that ran out.
struct Link
{
    ControllerSim sim;
    QSerialPort port;
    ManualClock clock;
    ControllerSession session{&port, nullptr, &clock};

    bool start(const QStringList &switches)
    {
        if (!sim.start(switches)) {
            qWarning("simulator: %s", qPrintable(sim.errorText()));
            return false;
        }
        return session.open(sim.portName());
    }

    // Everything the controller received, up to a closing command sent now
    // (which makes sure nothing else was still on its way).
    QByteArray wire()
    {
        const QByteArray sentinel("page 15\n");
        if (!port.isOpen() && !session.open(sim.portName()))
            return "<cannot reopen>";
        std::unique_ptr<WriteJob> page(WriteJob::page(&session, 15));
        if (!runReal(*page) || !page->written() || !sim.waitForReceivedTail(sentinel))
            return "<sentinel not received>";
        return sim.received().chopped(sentinel.size());
    }
};

// Records what a long exchange reports.
struct HookLog
{
    int startedCalls = 0;
    bool progressBeforeStart = false;
    QList<int> progress;

    ProgressHooks hooks()
    {
        return {[this] { ++startedCalls; },
                [this](int percent) {
                    if (startedCalls == 0)
                        progressBeforeStart = true;
                    progress << percent;
                }};
    }
};

} // namespace

class TestControllerSession : public QObject
{
    Q_OBJECT

private slots:
    void findControllerPort_data();
    void findControllerPort();

    void query_data();
    void query();
    void silentControllerGetsTenAttempts();
    void lateVersionAnswerDoesNotReachNextQuery();
    void queryLight_data();
    void queryLight();

    void getConfig_data();
    void getConfig();
    void sendConfig_data();
    void sendConfig();
    void sendConfigProgress();
    void sendConfigDrainsStaleAnswer();
    void sendConfigRefusedWhenNothingCanBeSent_data();
    void sendConfigRefusedWhenNothingCanBeSent();

    void commands_data();
    void commands();
    void reset_data();
    void reset();
    void readLog_data();
    void readLog();

    // End to end, on a real serial port.
    void openAppliesPortSettings();
    void openFailsOnMissingPort();
    void endToEnd_data();
    void endToEnd();
    void transferAtLineRate();
};

// --- Discovery ---------------------------------------------------------------

void TestControllerSession::findControllerPort_data()
{
    QTest::addColumn<QList<SerialPortEntry>>("ports");
    QTest::addColumn<QString>("expected"); // empty: none found

    QTest::newRow("nothing listed") << QList<SerialPortEntry>{} << QString();
    QTest::newRow("only the controller")
        << QList<SerialPortEntry>{ListedPorts::entry("ttyACM0", true, 0x16D0, 0x0A3F)} << "ttyACM0";
    QTest::newRow("first of two controllers wins")
        << QList<SerialPortEntry>{ListedPorts::entry("ttyACM3", true, 0x16D0, 0x0A3F),
                                  ListedPorts::entry("ttyACM1", true, 0x16D0, 0x0A3F)}
        << "ttyACM3";
    QTest::newRow("right product, other vendor ignored")
        << QList<SerialPortEntry>{ListedPorts::entry("ttyACM0", true, 0x2341, 0x0A3F),
                                  ListedPorts::entry("ttyACM1", true, 0x16D0, 0x0A3F)}
        << "ttyACM1";
    QTest::newRow("other vendor only")
        << QList<SerialPortEntry>{ListedPorts::entry("ttyACM0", true, 0x16D1, 0x0A3F)} << QString();
    QTest::newRow("right vendor, other product")
        << QList<SerialPortEntry>{ListedPorts::entry("ttyACM0", true, 0x16D0, 0x0A40)} << QString();
    QTest::newRow("port without ids ignored")
        << QList<SerialPortEntry>{ListedPorts::entry("ttyS0", false, 0x16D0, 0x0A3F),
                                  ListedPorts::entry("ttyACM2", true, 0x16D0, 0x0A3F)}
        << "ttyACM2";
}

void TestControllerSession::findControllerPort()
{
    QFETCH(QList<SerialPortEntry>, ports);
    QFETCH(QString, expected);

    const ListedPorts lister(ports);
    SerialPortEntry found = ListedPorts::entry("untouched", false, 0, 0);
    const bool result = ::findControllerPort(lister, &found);
    QCOMPARE(result, !expected.isEmpty());
    QCOMPARE(found.portName, expected.isEmpty() ? QStringLiteral("untouched") : expected);
}

// --- Line query --------------------------------------------------------------

void TestControllerSession::query_data()
{
    QTest::addColumn<Script>("controller");
    QTest::addColumn<QByteArray>("before"); // sent (and answered) before the query
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QByteArray>("wire"); // everything the controller received
    QTest::addColumn<QByteArray>("leftover"); // what stays buffered after the query
    QTest::addColumn<int>("runOuts"); // data waits that ran out
    QTest::addColumn<qint64>("waitedMs"); // clock time the query took

    const QByteArray longText(300, 'a');
    QTest::newRow("plain reply") << script() << QByteArray() << QByteArray("version\n")
                                 << "1.5.4\r\n"
                                 << QByteArray("version\n") << QByteArray() << 0 << qint64(0);
    // The controller is busy for 600 ms after the first command: the first
    // 500 ms wait runs out and the command goes again; both sendings are
    // answered at 600 ms. The second answer is discarded, not left for the
    // next query.
    QTest::newRow("late reply: sent twice, first answer taken")
        << script([](Script &s) { s.versionDelayMs = 600; }) << QByteArray()
        << QByteArray("version\n") << "1.5.4\r\n"
        << QByteArray("version\nversion\n") << QByteArray() << 1 << qint64(600);
    // Every answer comes 700 ms after its command: the first at 700 ms
    // (taken), the second at 1200 ms, read and dropped before the query ends.
    QTest::newRow("late reply: second answer waited for")
        << script([](Script &s) { s.replyDelayMs = 700; }) << QByteArray()
        << QByteArray("version\n") << "1.5.4\r\n"
        << QByteArray("version\nversion\n") << QByteArray() << 1 << qint64(500 + 700);
    // The first sending's answer is lost: the query waits a second for it
    // after taking the reply to the second, then gives up.
    QTest::newRow("first sending lost: no late answer")
        << script([](Script &s) { s.unansweredCommands = 1; }) << QByteArray()
        << QByteArray("version\n") << "1.5.4\r\n"
        << QByteArray("version\nversion\n") << QByteArray() << 2
        << qint64(kDataWaitMs + kLateAnswerWaitMs);
    QTest::newRow("leading NUL counts as no reply")
        << script([](Script &s) { s.leadingNulReplies = 1; }) << QByteArray()
        << QByteArray("version\n") << "1.5.4\r\n"
        << QByteArray("version\nversion\n") << QByteArray() << 0 << qint64(0);
    QTest::newRow("long line cut at 255 bytes")
        << script([&](Script &s) { s.versionText = longText; }) << QByteArray()
        << QByteArray("version\n") << QString(255, QLatin1Char('a')) << QByteArray("version\n")
        << QByteArray(45, 'a') + "\r\n"
        << 0 << qint64(0);
    QTest::newRow("unread answer drained first")
        << script() << QByteArray("where\n") << QByteArray("version\n") << "1.5.4\r\n"
        << QByteArray("where\nversion\n") << QByteArray() << 0 << qint64(0);
    QTest::newRow("garbage returned as it came")
        << script([](Script &s) { s.garbage = true; }) << QByteArray() << QByteArray("light\n")
        << "\x01#?garbage?#\x7f\r\n"
        << QByteArray("light\n") << QByteArray() << 0 << qint64(0);
}

void TestControllerSession::query()
{
    QFETCH(Script, controller);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, command);
    QFETCH(QString, reply);
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, leftover);
    QFETCH(int, runOuts);
    QFETCH(qint64, waitedMs);

    Peer peer(controller);
    if (!before.isEmpty()) {
        QVERIFY(peer.writeCommand(before, 1000));
        QVERIFY(peer.clock.runUntil([&] { return peer.device().canReadLine(); }));
    }
    const qint64 start = peer.clock.nowMs();
    QCOMPARE(peer.query(command), reply);
    QCOMPARE(peer.waitedSince(start), waitedMs);
    QCOMPARE(peer.clock.dataWaitsRunOut(), runOuts);
    QCOMPARE(peer.device().readAll(), leftover);
    QCOMPARE(peer.wire(), wire);
    // Nothing else comes: no answer was left on its way.
    peer.clock.advance(60000);
    QCOMPARE(peer.device().bytesAvailable(), qint64(0));
}

void TestControllerSession::silentControllerGetsTenAttempts()
{
    Peer peer(script([](Script &s) { s.silent = true; }));
    QCOMPARE(peer.queryVersion(), QString());
    QCOMPARE(peer.clock.nowMs(), kSilentVersionQueryMs);
    QCOMPARE(peer.wire(), QByteArray("version\n").repeated(10));
}

void TestControllerSession::lateVersionAnswerDoesNotReachNextQuery()
{
    // The second answer to the repeated "version" must not be taken for the
    // backlight level. The controller is busy for 600 ms after the first
    // command, so the first 500 ms wait runs out.
    Peer peer(script([](Script &s) {
        s.versionDelayMs = 600;
        s.lightLevel = 42;
    }));
    QCOMPARE(peer.queryVersion(), QStringLiteral("1.5.4\r\n"));
    QCOMPARE(peer.queryLight(), 42);
    QCOMPARE(peer.wire(), QByteArray("version\nversion\nlight\n"));
    // Both answers at 600 ms, then the drain's last 300 ms wait (the one
    // before took the late answer).
    QCOMPARE(peer.clock.nowMs(), qint64(600 + 300));
}

void TestControllerSession::queryLight_data()
{
    QTest::addColumn<Script>("controller");
    QTest::addColumn<int>("level");

    QTest::newRow("level") << script([](Script &s) { s.lightLevel = 42; }) << 42;
    QTest::newRow("zero") << script([](Script &s) { s.lightLevel = 0; }) << 0;
    const auto replying = [](const QByteArray &text) {
        return script([text](Script &s) {
            s.hasLightReply = true;
            s.lightReply = text;
        });
    };
    QTest::newRow("above range passed on") << replying("300") << 300;
    QTest::newRow("white space around") << replying(" 17 ") << 17;
    QTest::newRow("not a number") << replying("bright") << 255;
    QTest::newRow("empty line") << replying("") << 255;
    QTest::newRow("garbage") << script([](Script &s) { s.garbage = true; }) << 255;
}

void TestControllerSession::queryLight()
{
    QFETCH(Script, controller);
    QFETCH(int, level);

    Peer peer(controller);
    QCOMPARE(peer.queryLight(), level);
    QCOMPARE(peer.wire(), QByteArray("light\n"));
}

// --- Configuration transfer -----------------------------------------------------

void TestControllerSession::getConfig_data()
{
    QTest::addColumn<Script>("controller");
    QTest::addColumn<GetConfigResult::Status>("status");
    QTest::addColumn<int>("announced");
    QTest::addColumn<QString>("replyText");
    QTest::addColumn<bool>("readingStarted");
    QTest::addColumn<bool>("controllerStays"); // the link still works afterwards
    QTest::addColumn<qint64>("waitedMs"); // clock time the read took
    QTest::addColumn<int>("sendings"); // of "getconfig"

    const auto announcing
        = [](int size) { return script([size](Script &s) { s.configAnnounce = size; }); };
    QTest::newRow("complete image")
        << script() << GetConfigResult::Ok << 2576 << "2576\r" << true << true << qint64(0) << 1;
    QTest::newRow("image without screen saver") << announcing(2572) << GetConfigResult::Ok << 2572
                                                << "2572\r" << true << true << qint64(0) << 1;
    QTest::newRow("smallest accepted image") << announcing(2540) << GetConfigResult::Ok << 2540
                                             << "2540\r" << true << true << qint64(0) << 1;
    QTest::newRow("refused") << announcing(255) << GetConfigResult::Refused << 255 << "255\r"
                             << false << true << qint64(0) << 1;
    QTest::newRow("older firmware") << announcing(2539) << GetConfigResult::WrongSize << 2539
                                    << "2539\r" << false << true << qint64(0) << 1;
    QTest::newRow("larger than the record") << announcing(2577) << GetConfigResult::WrongSize
                                            << 2577 << "2577\r" << false << true << qint64(0) << 1;
    // The whole 5 s limit, counted from the start of the read, runs out.
    QTest::newRow("fewer bytes than announced")
        << script([](Script &s) { s.configSend = 2000; }) << GetConfigResult::ShortRead << 2576
        << "2576\r" << true << true << kCountedReadMs << 1;
    // Both sendings are answered 700 ms after they went: the first wait
    // runs out and the command goes again. The image of the first answer
    // (at 700 ms) is taken, and the second answer (at 1200 ms) is read and
    // dropped, so that it does not reach the next query.
    QTest::newRow("late answer: asked twice") << script([](Script &s) {
        s.replyDelayMs = 700;
        s.delayedAnswers = 2;
    }) << GetConfigResult::Ok << 2576 << "2576\r"
                                              << true << true << qint64(500 + 700) << 2;
    // The answer to the first sending is lost: after the image of the
    // second, the editor waits a second for a late answer that never comes.
    QTest::newRow("first sending lost: no late answer")
        << script([](Script &s) { s.unansweredCommands = 1; }) << GetConfigResult::Ok << 2576
        << "2576\r" << true << true << kDataWaitMs + kLateAnswerWaitMs << 2;
    // The channel fails: the read ends at once, not at its limit.
    QTest::newRow("controller vanishes")
        << script([](Script &s) { s.vanishAfter = 1000; }) << GetConfigResult::ShortRead << 2576
        << "2576\r" << true << false << qint64(0) << 1;
    // In USB packets: progress after each of them.
    QTest::newRow("image in packets")
        << script([](Script &s) { s.packetBytes = 64; }) << GetConfigResult::Ok << 2576 << "2576\r"
        << true << true << qint64(0) << 1;
    QTest::newRow("controller vanishes after a delay") << script([](Script &s) {
        s.vanishAfter = 1000;
        s.replyDelayMs = 200;
    }) << GetConfigResult::ShortRead << 2576 << "2576\r"
                                                       << true << false << qint64(200) << 1;
}

void TestControllerSession::getConfig()
{
    QFETCH(Script, controller);
    QFETCH(GetConfigResult::Status, status);
    QFETCH(int, announced);
    QFETCH(QString, replyText);
    QFETCH(bool, readingStarted);
    QFETCH(bool, controllerStays);
    QFETCH(qint64, waitedMs);
    QFETCH(int, sendings);

    Peer peer(controller);
    HookLog hooks;
    const GetConfigResult result = peer.getConfig(hooks.hooks());

    QCOMPARE(result.status, status);
    QCOMPARE(result.announcedSize, announced);
    QCOMPARE(result.replyText, replyText);
    QCOMPARE(result.image,
             status == GetConfigResult::Ok ? patternImage().left(announced) : QByteArray());
    QCOMPARE(hooks.startedCalls, readingStarted ? 1 : 0);
    QVERIFY(!hooks.progressBeforeStart);
    if (status == GetConfigResult::Ok) {
        QVERIFY(!hooks.progress.isEmpty());
        QCOMPARE(hooks.progress.last(), 100);
        // Each packet after the one with the reply line shows: the share
        // rises with every one of them.
        if (controller.packetBytes > 0) {
            QCOMPARE(hooks.progress.size(), (6 + announced + 63) / 64 - 1);
            QVERIFY(std::is_sorted(hooks.progress.cbegin(), hooks.progress.cend()));
        }
    }
    QCOMPARE(peer.clock.nowMs(), waitedMs);
    if (!readingStarted)
        QVERIFY(hooks.progress.isEmpty());
    QCOMPARE(peer.controller.hasVanished(), !controllerStays);

    if (controllerStays) {
        // Input was cleared: the announced bytes are never taken for a reply.
        QCOMPARE(peer.device().bytesAvailable(), qint64(0));
        QCOMPARE(peer.query("version\n"), QStringLiteral("1.5.4\r\n"));
        QCOMPARE(peer.wire(), QByteArray("getconfig\n").repeated(sendings) + "version\n");
    }
}

void TestControllerSession::sendConfig_data()
{
    QTest::addColumn<Script>("controller");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QByteArray>("afterImage"); // sent after the image
    QTest::addColumn<bool>("stored");
    QTest::addColumn<qint64>("waitedMs"); // clock time the upload took

    const QByteArray zero(kImageSize, '\0');
    const QByteArray pattern = patternImage();
    const auto answering = [](const QByteArray &answer, int linesAfterChecksum = 1) {
        return script([answer, linesAfterChecksum](Script &s) {
            s.setConfigAnswer = answer;
            s.linesAfterChecksum = linesAfterChecksum;
        });
    };
    QTest::newRow("accepted") << script() << pattern << QStringList{"OK"} << QByteArray() << true
                              << kUploadOwnWaitsMs;
    // The answer comes a second after the image.
    QTest::newRow("slow acceptance")
        << script([](Script &s) { s.replyDelayMs = 1000; }) << pattern << QStringList{"OK"}
        << QByteArray() << true << kUploadDeliveredMs + 1000;
    QTest::newRow("checksum of a zero image") << answering("CRC?") << zero << QStringList{"OK"}
                                              << QByteArray("0\n") << true << kUploadOwnWaitsMs;
    QTest::newRow("checksum of a pattern") << answering("CRC?") << pattern << QStringList{"OK"}
                                           << QByteArray::number(xorOf(pattern)) + "\n"
                                           << true << kUploadOwnWaitsMs;
    QTest::newRow("two lines after the checksum")
        << answering("CRC?", 2) << pattern << QStringList{"OK", "OK"}
        << QByteArray::number(xorOf(pattern)) + "\n"
        << true << kUploadOwnWaitsMs;
    QTest::newRow("other answer") << answering("BUSY") << pattern << QStringList{"BUSY\r\n"}
                                  << QByteArray() << true << kUploadOwnWaitsMs;
    QTest::newRow("answer near OK") << answering("OK ") << pattern << QStringList{"OK \r\n"}
                                    << QByteArray() << true << kUploadOwnWaitsMs;
    QTest::newRow("no answer") << script([](Script &s) { s.silent = true; }) << pattern
                               << QStringList{"Timeout"} << QByteArray() << true
                               << kUploadOwnWaitsMs + kUploadAnswerWaitMs;
    // The channel fails after 1000 bytes of the image: the rest is not
    // sent and no answer is waited for.
    QTest::newRow("controller vanishes")
        << script([](Script &s) { s.vanishAfter = 1000; }) << pattern << QStringList{"Timeout"}
        << QByteArray() << false << kUploadOwnWaitsMs;
}

void TestControllerSession::sendConfig()
{
    QFETCH(Script, controller);
    QFETCH(QByteArray, image);
    QFETCH(QStringList, outcomes);
    QFETCH(QByteArray, afterImage);
    QFETCH(bool, stored);
    QFETCH(qint64, waitedMs);

    Peer peer(controller);
    HookLog hooks;
    const SendConfigResult result = peer.sendConfig(image, hooks.hooks());

    QVERIFY(result.headerWritten);
    QCOMPARE(result.outcomes, outcomes);
    QCOMPARE(hooks.startedCalls, 1);
    QCOMPARE(peer.clock.nowMs(), waitedMs);
    QCOMPARE(peer.controller.storedImage(), stored ? image : QByteArray());
    if (stored)
        QCOMPARE(peer.wire(), QByteArray("setconfig\n2576\n") + image + afterImage);
    else
        QVERIFY(peer.wire().startsWith(QByteArray("setconfig\n2576\n") + image.left(1000)));
}

void TestControllerSession::sendConfigProgress()
{
    Peer peer;
    HookLog hooks;
    const SendConfigResult result = peer.sendConfig(patternImage(), hooks.hooks());
    QCOMPARE(result.outcomes, QStringList{"OK"});
    QVERIFY(!hooks.progressBeforeStart);
    const QList<int> expected{4,  9,  14, 19, 24, 29, 34, 39, 44, 49, 54,
                              59, 64, 69, 74, 79, 84, 89, 94, 99, 100};
    QCOMPARE(hooks.progress, expected);
}

void TestControllerSession::sendConfigDrainsStaleAnswer()
{
    // The answer to "where" is still buffered when the upload starts; it must
    // not be taken for the controller's answer.
    Peer peer(script([](Script &s) { s.whereText = "BUSY"; }));
    QVERIFY(peer.runWrite(WriteJob::identify(&peer.session)));
    QVERIFY(peer.clock.runUntil([&] { return peer.device().canReadLine(); }));
    const SendConfigResult result = peer.sendConfig(patternImage());
    QCOMPARE(result.outcomes, QStringList{"OK"});
    QCOMPARE(peer.wire(), QByteArray("where\nsetconfig\n2576\n") + patternImage());
}

void TestControllerSession::sendConfigRefusedWhenNothingCanBeSent_data()
{
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<int>("imageSize");

    QTest::newRow("port closed") << false << kImageSize;
    QTest::newRow("image too short") << true << kImageSize - 4;
}

void TestControllerSession::sendConfigRefusedWhenNothingCanBeSent()
{
    QFETCH(bool, portOpen);
    QFETCH(int, imageSize);

    Peer peer;
    if (!portOpen)
        peer.session.close(false);
    HookLog hooks;
    const SendConfigResult result = peer.sendConfig(QByteArray(imageSize, '\0'), hooks.hooks());
    QCOMPARE(peer.clock.nowMs(), qint64(0)); // not even the drain
    QVERIFY(!result.headerWritten);
    QVERIFY(result.outcomes.isEmpty());
    QCOMPARE(hooks.startedCalls, 0);
    QVERIFY(hooks.progress.isEmpty());
    QCOMPARE(peer.wire(), QByteArray());
}

// --- Short commands ---------------------------------------------------------------

void TestControllerSession::commands_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QByteArray>("wire");

    QTest::newRow("light 200") << Command::Light << QByteArray("light 200\n");
    QTest::newRow("spi 6") << Command::Spi << QByteArray("spi 6\n");
    QTest::newRow("identify") << Command::Identify << QByteArray("where\n");
    QTest::newRow("third page") << Command::Page << QByteArray("page 2\n");
    QTest::newRow("close after a light change")
        << Command::CloseSavingLight << QByteArray("savelight\n");
    QTest::newRow("close without light change") << Command::CloseWithoutSaving << QByteArray();
}

void TestControllerSession::commands()
{
    QFETCH(Command, command);
    QFETCH(QByteArray, wire);

    Peer peer;
    switch (command) {
    case Command::Light:
        QVERIFY(peer.runWrite(WriteJob::light(&peer.session, 200)));
        break;
    case Command::Spi:
        QVERIFY(peer.runWrite(WriteJob::spiDivider(&peer.session, 6)));
        break;
    case Command::Identify:
        QVERIFY(peer.runWrite(WriteJob::identify(&peer.session)));
        break;
    case Command::Page:
        QVERIFY(peer.runWrite(WriteJob::page(&peer.session, 2)));
        break;
    case Command::CloseSavingLight:
    case Command::CloseWithoutSaving:
        // No event loop runs while the editor closes: what it sends is
        // handed over at once.
        peer.session.close(command == Command::CloseSavingLight);
        QVERIFY(!peer.device().isOpen());
        QCOMPARE(peer.controller.received(), wire);
        break;
    }
    QCOMPARE(peer.wire(), wire);
}

void TestControllerSession::reset_data()
{
    QTest::addColumn<Script>("controller");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("waitedMs"); // clock time of the answer wait that ran out

    QTest::newRow("answer shown") << script([](Script &s) { s.resetText = "Restarting TALOX"; })
                                  << true << "Restarting TALOX\r\n"
                                  << qint64(0);
    QTest::newRow("text stops at NUL")
        << script([](Script &s) { s.leadingNulReplies = 1; }) << true << QString() << qint64(0);
    QTest::newRow("no answer") << script([](Script &s) { s.silent = true; }) << false << QString()
                               << kResetAnswerWaitMs;
}

void TestControllerSession::reset()
{
    QFETCH(Script, controller);
    QFETCH(bool, answered);
    QFETCH(QString, text);
    QFETCH(qint64, waitedMs);

    Peer peer(controller);
    const ResetReply reply = peer.reset();
    QCOMPARE(reply.answered, answered);
    QCOMPARE(reply.text, text);
    QCOMPARE(peer.clock.nowMs(), waitedMs);
    QCOMPARE(peer.wire(), QByteArray("reset\n"));
}

void TestControllerSession::readLog_data()
{
    QTest::addColumn<Script>("controller");
    QTest::addColumn<LogReply::Status>("status");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QString>("text");
    // Clock time of the counted read's limit, when it runs out. The
    // controller sends the log with its reply line and nothing after it.
    QTest::addColumn<qint64>("waitedMs");

    const auto logging
        = [](const QByteArray &text) { return script([text](Script &s) { s.logText = text; }); };
    const auto announcing = [](const QByteArray &text, int announce) {
        return script([text, announce](Script &s) {
            s.logText = text;
            s.hasLogAnnounce = true;
            s.logAnnounce = announce;
        });
    };
    QTest::newRow("log") << logging("boot\nready\n") << LogReply::Ok << qint64(11)
                         << "boot\nready\n"
                         << qint64(0);
    // A count of zero still waits for data or the limit.
    QTest::newRow("empty log") << logging("") << LogReply::Ok << qint64(0) << QString()
                               << kCountedReadMs;
    QTest::newRow("fewer bytes than announced")
        << announcing(QByteArray(3000, 'x'), 5000) << LogReply::ShortRead << qint64(5000)
        << QString() << kCountedReadMs;
    // A huge announcement is waited for, never allocated up front.
    QTest::newRow("huge announcement") << announcing("short", 2000000000) << LogReply::ShortRead
                                       << qint64(2000000000) << QString() << kCountedReadMs;
    QTest::newRow("negative count")
        << announcing("", -3) << LogReply::ShortRead << qint64(-3) << QString() << kCountedReadMs;
}

void TestControllerSession::readLog()
{
    QFETCH(Script, controller);
    QFETCH(LogReply::Status, status);
    QFETCH(qint64, announced);
    QFETCH(QString, text);
    QFETCH(qint64, waitedMs);

    Peer peer(controller);
    HookLog hooks;
    const LogReply reply = peer.readLog(hooks.hooks());
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.announcedSize, announced);
    QCOMPARE(reply.text, text);
    QCOMPARE(peer.clock.nowMs(), waitedMs);
    QCOMPARE(hooks.startedCalls, 1);
    QCOMPARE(peer.device().bytesAvailable(), qint64(0));
    QCOMPARE(peer.wire(), QByteArray("log\n"));
}

// --- End to end ------------------------------------------------------------------

void TestControllerSession::openAppliesPortSettings()
{
    Link link;
    // Start from settings the controller does not use.
    link.port.setBaudRate(9600);
    link.port.setParity(QSerialPort::EvenParity);
    link.port.setFlowControl(QSerialPort::HardwareControl);
    link.port.setStopBits(QSerialPort::TwoStop);
    link.port.setDataBits(QSerialPort::Data7);
    QVERIFY(link.start({}));

    QVERIFY(link.port.isOpen());
    QVERIFY(link.port.openMode() == QIODevice::ReadWrite);
    QCOMPARE(link.port.baudRate(), 115200);
    QCOMPARE(link.port.dataBits(), QSerialPort::Data8);
    QCOMPARE(link.port.parity(), QSerialPort::NoParity);
    QCOMPARE(link.port.stopBits(), QSerialPort::OneStop);
    QCOMPARE(link.port.flowControl(), QSerialPort::NoFlowControl);
    QVERIFY(!link.port.isTextModeEnabled());
    QVERIFY(!link.port.isBreakEnabled());
}

void TestControllerSession::openFailsOnMissingPort()
{
    QSerialPort serial;
    ControllerSession session(&serial);
    QVERIFY(!session.open(QStringLiteral("/dev/no-such-talox-port")));
    QVERIFY(!serial.isOpen());
    session.close(true); // closing a port that is not open does nothing
}

void TestControllerSession::endToEnd_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<Exchange>("exchange");
    QTest::addColumn<QByteArray>("wire"); // "-": not checked

    const QByteArray pattern = QByteArray::number(xorOf(patternImage()));
    QTest::newRow("version") << QStringList() << Exchange::Version << QByteArray("version\n");
    QTest::newRow("configuration read")
        << QStringList() << Exchange::GetConfig << QByteArray("getconfig\n");
    QTest::newRow("configuration sent, checksum asked")
        << QStringList{"--setconfig-answer", "CRC?"} << Exchange::SendConfigChecksum
        << QByteArray("setconfig\n2576\n") + patternImage() + pattern + "\n";
    QTest::newRow("close after a light change")
        << QStringList() << Exchange::CloseSavingLight << QByteArray("savelight\n");
    // The port fails: the read ends at once, not at its limit.
    QTest::newRow("controller vanishes during a read")
        << QStringList{"--vanish-after", "1000"} << Exchange::VanishingRead << QByteArray("-");
}

void TestControllerSession::endToEnd()
{
    QFETCH(QStringList, switches);
    QFETCH(Exchange, exchange);
    QFETCH(QByteArray, wire);

    Link link;
    QVERIFY(link.start(switches));
    switch (exchange) {
    case Exchange::Version: {
        QueryJob job(&link.session, QueryJob::Kind::Version);
        QVERIFY(runReal(job));
        QCOMPARE(job.reply(), QStringLiteral("1.5.4\r\n"));
        break;
    }
    case Exchange::GetConfig:
    case Exchange::VanishingRead: {
        GetConfigJob job(&link.session);
        QVERIFY(runReal(job));
        const bool vanishes = exchange == Exchange::VanishingRead;
        QCOMPARE(job.result().status, vanishes ? GetConfigResult::ShortRead : GetConfigResult::Ok);
        QCOMPARE(job.result().image.size(), vanishes ? 0 : 2576);
        // No wait ran out: the failed port ended the read.
        QCOMPARE(link.clock.nowMs(), qint64(0));
        break;
    }
    case Exchange::SendConfigChecksum: {
        SendConfigJob job(&link.session, patternImage());
        QVERIFY(runReal(job));
        QCOMPARE(job.result().outcomes, QStringList{"OK"});
        QCOMPARE(link.sim.storedImage(), patternImage());
        break;
    }
    case Exchange::CloseSavingLight:
        link.session.close(true);
        QVERIFY(!link.port.isOpen());
        QCOMPARE(link.port.error(), QSerialPort::NoError);
        break;
    }
    if (wire != "-")
        QCOMPARE(link.wire(), wire);
}

void TestControllerSession::transferAtLineRate()
{
    // The simulator can pace its line like a real 115200-baud port: 2576
    // bytes then take about 224 ms each way, and the transfer still ends
    // with the whole image (no attempt is repeated, no read is cut short).
    Link link;
    QVERIFY(link.start({QStringLiteral("--line-rate"), QStringLiteral("115200")}));
    // This measures the simulator's pacing, so on the wall clock; the
    // session's clock shows that no wait ran out meanwhile.
    constexpr qint64 kWireMs = 2576 * 10 * 1000 / 115200;
    QElapsedTimer timer;
    timer.start();
    GetConfigJob read(&link.session);
    QVERIFY(runReal(read));
    QCOMPARE(read.result().status, GetConfigResult::Ok);
    QCOMPARE(read.result().image.size(), 2576);
    QVERIFY2(timer.elapsed() >= kWireMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(link.clock.nowMs(), qint64(0));

    const QByteArray image(2576, '\x5A');
    timer.restart();
    SendConfigJob send(&link.session, image);
    QVERIFY(runReal(send));
    QVERIFY(send.result().headerWritten);
    QCOMPARE(send.result().outcomes, QStringList{QStringLiteral("OK")});
    QVERIFY2(timer.elapsed() >= kWireMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(link.sim.storedImage(), image);
    QCOMPARE(link.wire().count("getconfig\n"), 1);
}

QTEST_GUILESS_MAIN(TestControllerSession)
#include "tst_controllersession.moc"

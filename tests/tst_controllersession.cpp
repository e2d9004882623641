// The controller link without a window: port discovery, the line query and
// its drains, counted reads, the configuration transfer in both directions
// and the short commands, run on a real serial port against the simulated
// controller. Expected bytes and numbers are written out here on purpose,
// independently of the constants in the code. The session runs on a
// ManualClock: timeouts are checked on its time, exactly, and a wait for a
// controller the test knows to be silent (or done sending) is not sat out.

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

#include <QElapsedTimer>
#include <QSerialPort>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(SerialPortEntry)
Q_DECLARE_METATYPE(GetConfigResult::Status)
Q_DECLARE_METATYPE(LogReply::Status)
Q_DECLARE_METATYPE(ManualClock::Peer)

namespace {
enum class Command { Light, Spi, Identify, Page, CloseSavingLight, CloseWithoutSaving };
}
Q_DECLARE_METATYPE(Command)

namespace {

constexpr int kImageSize = 2576;
// Ten attempts whose 500 ms data wait runs out, then the 300 ms drain.
constexpr qint64 kSilentVersionQueryMs = 10 * 500 + 300;
// The whole counted read, from its start.
constexpr qint64 kCountedReadMs = 5000;
// Draining before an upload (50 ms), then the pauses after the header and
// after the last block (20 ms each).
constexpr qint64 kUploadOwnWaitsMs = 50 + 20 + 20;
constexpr qint64 kUploadAnswerWaitMs = 3000;
constexpr qint64 kResetAnswerWaitMs = 500;
constexpr qint64 kNotChecked = -1;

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

// Starts `job` and lets the event loop run until it has finished (the test
// waits; the job itself never does).
bool run(ControllerJob &job)
{
    QSignalSpy finished(&job, &ControllerJob::finished);
    job.start();
    return job.isFinished() || finished.wait(60000);
}

// A serial port on the simulated controller, with the session on it, on a
// clock the test moves; its exchanges run as jobs, one at a time.
struct Link
{
    ControllerSim sim;
    QSerialPort port;
    ManualClock clock;
    ControllerSession session{&port, nullptr, &clock};

    Link() { clock.watch(&port); }

    // `peer` tells the clock what the simulator, started with `switches`,
    // does (see ManualClock).
    bool start(const QStringList &switches, ManualClock::Peer peer = ManualClock::Peer::Live)
    {
        if (!sim.start(switches)) {
            qWarning("simulator: %s", qPrintable(sim.errorText()));
            return false;
        }
        clock.setPeer(peer);
        return session.open(sim.portName());
    }

    // The exchanges, each run to its end.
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
        run(job);
        return job.result();
    }
    SendConfigResult sendConfig(const QByteArray &image, const ProgressHooks &hooks = {})
    {
        SendConfigJob job(&session, image, hooks);
        run(job);
        return job.result();
    }
    ResetReply reset()
    {
        ResetJob job(&session);
        run(job);
        return job.reply();
    }
    LogReply readLog(const ProgressHooks &hooks)
    {
        LogJob job(&session, hooks);
        run(job);
        return job.reply();
    }

    // The clock's time since `start`.
    qint64 waitedSince(qint64 start) const { return clock.nowMs() - start; }

    // Everything the controller received, up to a closing command sent now
    // (which makes sure nothing else was still on its way).
    QByteArray wire()
    {
        const QByteArray sentinel("page 15\n");
        if (!port.isOpen() && !session.open(sim.portName()))
            return "<cannot reopen>";
        if (!runWrite(WriteJob::page(&session, 15)) || !sim.waitForReceivedTail(sentinel))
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
    // Runs when the exchange starts its data flow (e.g. to tell the clock
    // that the controller stops sending once the announced data is out).
    std::function<void()> whenStarted;

    ProgressHooks hooks()
    {
        return {[this] {
                    ++startedCalls;
                    if (whenStarted)
                        whenStarted();
                },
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
    void initTestCase();

    void findControllerPort_data();
    void findControllerPort();
    void openAppliesPortSettings();
    void openFailsOnMissingPort();

    void query_data();
    void query();
    void silentControllerGetsTenAttempts();
    void lateVersionAnswerDoesNotReachNextQuery();
    void queryLight_data();
    void queryLight();

    void getConfig_data();
    void getConfig();
    void transferAtLineRate();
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

private:
    QTemporaryDir folder;
    QString imagePath; // the image the simulated controller serves
};

void TestControllerSession::initTestCase()
{
    QVERIFY(folder.isValid());
    imagePath = folder.filePath(QStringLiteral("served.talox"));
    QFile file(imagePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(patternImage()), qint64(kImageSize));
}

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

// --- Line query --------------------------------------------------------------

void TestControllerSession::query_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QByteArray>("before"); // sent (and answered) before the query
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QByteArray>("wire"); // everything the controller received
    QTest::addColumn<QByteArray>("leftover"); // what stays buffered after the query
    QTest::addColumn<int>("runOuts"); // data waits the controller lets run out first
    QTest::addColumn<qint64>("waitedMs"); // clock time of the data waits that ran out

    const QByteArray longText(300, 'a');
    QTest::newRow("plain reply") << QStringList() << QByteArray() << QByteArray("version\n")
                                 << "1.5.4\r\n"
                                 << QByteArray("version\n") << QByteArray() << 0 << qint64(0);
    // The controller answers only after the first 500 ms wait has run out,
    // both times, and 200 ms after the first command in real time. The
    // second answer is discarded, not left for the next query.
    QTest::newRow("late reply: sent twice, first answer taken")
        << QStringList{"--version-delay", "200"} << QByteArray() << QByteArray("version\n")
        << "1.5.4\r\n"
        << QByteArray("version\nversion\n") << QByteArray() << 1 << qint64(500);
    // The first sending's answer is lost: the query waits a second for it
    // after taking the reply to the second, then gives up.
    QTest::newRow("first sending lost: no late answer")
        << QStringList{"--unanswered", "1"} << QByteArray() << QByteArray("version\n")
        << "1.5.4\r\n"
        << QByteArray("version\nversion\n") << QByteArray() << 0 << qint64(500 + 1000);
    QTest::newRow("leading NUL counts as no reply")
        << QStringList{"--leading-nul", "1"} << QByteArray() << QByteArray("version\n")
        << "1.5.4\r\n"
        << QByteArray("version\nversion\n") << QByteArray() << 0 << qint64(0);
    QTest::newRow("long line cut at 255 bytes")
        << QStringList{"--version-text", QString::fromLatin1(longText)} << QByteArray()
        << QByteArray("version\n") << QString(255, QLatin1Char('a')) << QByteArray("version\n")
        << QByteArray(45, 'a') + "\r\n"
        << 0 << qint64(0);
    QTest::newRow("unread answer drained first")
        << QStringList() << QByteArray("where\n") << QByteArray("version\n") << "1.5.4\r\n"
        << QByteArray("where\nversion\n") << QByteArray() << 0 << qint64(0);
    QTest::newRow("garbage returned as it came")
        << QStringList{"--garbage"} << QByteArray() << QByteArray("light\n")
        << "\x01#?garbage?#\x7f\r\n"
        << QByteArray("light\n") << QByteArray() << 0 << qint64(0);
}

void TestControllerSession::query()
{
    QFETCH(QStringList, switches);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, command);
    QFETCH(QString, reply);
    QFETCH(QByteArray, wire);
    QFETCH(QByteArray, leftover);
    QFETCH(int, runOuts);
    QFETCH(qint64, waitedMs);

    Link link;
    QVERIFY(link.start(switches));
    if (!before.isEmpty()) {
        QVERIFY(link.writeCommand(before, 1000));
        QTRY_VERIFY(link.port.canReadLine());
    }
    link.clock.runOutNextDataWaits(runOuts);
    const qint64 start = link.clock.nowMs();
    QCOMPARE(link.query(command), reply);
    QCOMPARE(link.waitedSince(start), waitedMs);
    if (!leftover.isEmpty()) {
        QTRY_COMPARE(link.port.bytesAvailable(), qint64(leftover.size()));
        QCOMPARE(link.port.readAll(), leftover);
    } else {
        QCOMPARE(link.port.bytesAvailable(), qint64(0));
    }
    QCOMPARE(link.wire(), wire);
}

void TestControllerSession::silentControllerGetsTenAttempts()
{
    Link link;
    QVERIFY(link.start({"--silent"}, ManualClock::Peer::Silent));
    const qint64 start = link.clock.nowMs();
    QCOMPARE(link.queryVersion(), QString());
    QCOMPARE(link.waitedSince(start), kSilentVersionQueryMs);
    QCOMPARE(link.wire(), QByteArray("version\n").repeated(10));
}

void TestControllerSession::lateVersionAnswerDoesNotReachNextQuery()
{
    // The second answer to the repeated "version" must not be taken for the
    // backlight level. The controller answers only after the first wait has
    // run out.
    Link link;
    QVERIFY(link.start({"--version-delay", "200", "--light", "42"}));
    link.clock.runOutNextDataWaits(1);
    const qint64 start = link.clock.nowMs();
    QCOMPARE(link.queryVersion(), QStringLiteral("1.5.4\r\n"));
    QCOMPARE(link.queryLight(), 42);
    QCOMPARE(link.wire(), QByteArray("version\nversion\nlight\n"));
    // The first 500 ms data wait, then the drain's last 300 ms wait (which
    // took the late answer).
    QCOMPARE(link.waitedSince(start), qint64(500 + 300));
}

void TestControllerSession::queryLight_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("level");

    QTest::newRow("level") << QStringList{"--light", "42"} << 42;
    QTest::newRow("zero") << QStringList{"--light", "0"} << 0;
    QTest::newRow("above range passed on") << QStringList{"--light-reply", "300"} << 300;
    QTest::newRow("white space around") << QStringList{"--light-reply", " 17 "} << 17;
    QTest::newRow("not a number") << QStringList{"--light-reply", "bright"} << 255;
    QTest::newRow("empty line") << QStringList{"--light-reply", ""} << 255;
    QTest::newRow("garbage") << QStringList{"--garbage"} << 255;
}

void TestControllerSession::queryLight()
{
    QFETCH(QStringList, switches);
    QFETCH(int, level);

    Link link;
    QVERIFY(link.start(switches));
    QCOMPARE(link.queryLight(), level);
    QCOMPARE(link.wire(), QByteArray("light\n"));
}

// --- Configuration transfer -----------------------------------------------------

void TestControllerSession::getConfig_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<GetConfigResult::Status>("status");
    QTest::addColumn<int>("announced");
    QTest::addColumn<QString>("replyText");
    QTest::addColumn<bool>("readingStarted");
    QTest::addColumn<bool>("controllerStays"); // the link still works afterwards
    // How the controller behaves once the counted read starts.
    QTest::addColumn<ManualClock::Peer>("peerWhenReading");
    QTest::addColumn<qint64>("waitedMs"); // clock time of the waits that ran out
    // Waits for the reply line made to run out first: the command goes out
    // again each time.
    QTest::addColumn<int>("runOuts");
    QTest::addColumn<int>("sendings"); // of "getconfig"

    using Peer = ManualClock::Peer;
    const QStringList served{"--config-file", imagePath};
    QTest::newRow("complete image") << served << GetConfigResult::Ok << 2576 << "2576\r" << true
                                    << true << Peer::Live << qint64(0) << 0 << 1;
    QTest::newRow("image without screen saver")
        << served + QStringList{"--config-announce", "2572"} << GetConfigResult::Ok << 2572
        << "2572\r" << true << true << Peer::Live << qint64(0) << 0 << 1;
    QTest::newRow("smallest accepted image")
        << served + QStringList{"--config-announce", "2540"} << GetConfigResult::Ok << 2540
        << "2540\r" << true << true << Peer::Live << qint64(0) << 0 << 1;
    QTest::newRow("refused") << served + QStringList{"--config-announce", "255"}
                             << GetConfigResult::Refused << 255 << "255\r" << false << true
                             << Peer::Live << qint64(0) << 0 << 1;
    QTest::newRow("older firmware")
        << served + QStringList{"--config-announce", "2539"} << GetConfigResult::WrongSize << 2539
        << "2539\r" << false << true << Peer::Live << qint64(0) << 0 << 1;
    QTest::newRow("larger than the record")
        << served + QStringList{"--config-announce", "2577"} << GetConfigResult::WrongSize << 2577
        << "2577\r" << false << true << Peer::Live << qint64(0) << 0 << 1;
    // The whole 5 s limit, counted from the start of the read, runs out.
    QTest::newRow("fewer bytes than announced")
        << served + QStringList{"--config-send", "2000"} << GetConfigResult::ShortRead << 2576
        << "2576\r" << true << true << Peer::Quiet << kCountedReadMs << 0 << 1;
    // Answered only after the first wait ran out (the answers come 200 ms
    // after each command, in real time): the image of the first answer is
    // taken, and the second answer does not reach the next query.
    QTest::newRow("late answer: asked twice")
        << served + QStringList{"--reply-delay", "200"} << GetConfigResult::Ok << 2576 << "2576\r"
        << true << true << Peer::Live << qint64(500) << 1 << 2;
    // The answer to the first sending is lost: after the image of the
    // second, the editor waits a second for a late answer that never comes.
    QTest::newRow("first sending lost: no late answer")
        << served + QStringList{"--unanswered", "1"} << GetConfigResult::Ok << 2576 << "2576\r"
        << true << true << Peer::Live << qint64(500 + 1000) << 0 << 2;
    // The port fails: the read ends at once, not at its limit.
    QTest::newRow("controller vanishes")
        << served + QStringList{"--vanish-after", "1000"} << GetConfigResult::ShortRead << 2576
        << "2576\r" << true << false << Peer::Live << qint64(0) << 0 << 1;
}

void TestControllerSession::getConfig()
{
    QFETCH(QStringList, switches);
    QFETCH(GetConfigResult::Status, status);
    QFETCH(int, announced);
    QFETCH(QString, replyText);
    QFETCH(bool, readingStarted);
    QFETCH(bool, controllerStays);
    QFETCH(ManualClock::Peer, peerWhenReading);
    QFETCH(qint64, waitedMs);
    QFETCH(int, runOuts);
    QFETCH(int, sendings);

    Link link;
    QVERIFY(link.start(switches));
    HookLog hooks;
    hooks.whenStarted = [&] { link.clock.setPeer(peerWhenReading); };
    link.clock.runOutNextDataWaits(runOuts);
    const qint64 start = link.clock.nowMs();
    const GetConfigResult result = link.getConfig(hooks.hooks());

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
    }
    QCOMPARE(link.waitedSince(start), waitedMs);
    if (!readingStarted)
        QVERIFY(hooks.progress.isEmpty());

    if (controllerStays) {
        // Input was cleared: the announced bytes are never taken for a reply.
        link.clock.setPeer(ManualClock::Peer::Live);
        QCOMPARE(link.port.bytesAvailable(), qint64(0));
        QCOMPARE(link.query("version\n"), QStringLiteral("1.5.4\r\n"));
        QCOMPARE(link.wire(), QByteArray("getconfig\n").repeated(sendings) + "version\n");
    }
}

void TestControllerSession::sendConfig_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QByteArray>("afterImage"); // sent after the image; "-": not checked
    QTest::addColumn<ManualClock::Peer>("peer");
    // Clock time of the pauses and of the waits that ran out.
    QTest::addColumn<qint64>("waitedMs");

    using Peer = ManualClock::Peer;
    const QByteArray zero(kImageSize, '\0');
    const QByteArray pattern = patternImage();
    const QStringList crc{"--setconfig-answer", "CRC?"};
    QTest::newRow("accepted") << QStringList() << pattern << QStringList{"OK"} << QByteArray()
                              << Peer::Live << kUploadOwnWaitsMs;
    // The answer comes after a second of real time: a wait that ends with
    // data does not move the clock.
    QTest::newRow("slow acceptance")
        << QStringList{"--reply-delay", "1000"} << pattern << QStringList{"OK"} << QByteArray()
        << Peer::Live << kUploadOwnWaitsMs;
    QTest::newRow("checksum of a zero image")
        << crc << zero << QStringList{"OK"} << QByteArray("0\n") << Peer::Live << kUploadOwnWaitsMs;
    QTest::newRow("checksum of a pattern")
        << crc << pattern << QStringList{"OK"} << QByteArray::number(xorOf(pattern)) + "\n"
        << Peer::Live << kUploadOwnWaitsMs;
    QTest::newRow("two lines after the checksum")
        << crc + QStringList{"--lines-after-checksum", "2"} << pattern << QStringList{"OK", "OK"}
        << QByteArray::number(xorOf(pattern)) + "\n"
        << Peer::Live << kUploadOwnWaitsMs;
    QTest::newRow("other answer") << QStringList{"--setconfig-answer", "BUSY"} << pattern
                                  << QStringList{"BUSY\r\n"} << QByteArray() << Peer::Live
                                  << kUploadOwnWaitsMs;
    QTest::newRow("answer near OK")
        << QStringList{"--setconfig-answer", "OK "} << pattern << QStringList{"OK \r\n"}
        << QByteArray() << Peer::Live << kUploadOwnWaitsMs;
    QTest::newRow("no answer") << QStringList{"--silent"} << pattern << QStringList{"Timeout"}
                               << QByteArray() << Peer::Silent
                               << kUploadOwnWaitsMs + kUploadAnswerWaitMs;
    QTest::newRow("controller vanishes")
        << QStringList{"--vanish-after", "1000"} << pattern << QStringList{"Timeout"}
        << QByteArray("-") << Peer::Live << kNotChecked;
}

void TestControllerSession::sendConfig()
{
    QFETCH(QStringList, switches);
    QFETCH(QByteArray, image);
    QFETCH(QStringList, outcomes);
    QFETCH(QByteArray, afterImage);
    QFETCH(ManualClock::Peer, peer);
    QFETCH(qint64, waitedMs);

    Link link;
    QVERIFY(link.start(switches, peer));
    HookLog hooks;
    const qint64 start = link.clock.nowMs();
    const SendConfigResult result = link.sendConfig(image, hooks.hooks());

    QVERIFY(result.headerWritten);
    QCOMPARE(result.outcomes, outcomes);
    QCOMPARE(hooks.startedCalls, 1);
    if (waitedMs != kNotChecked)
        QCOMPARE(link.waitedSince(start), waitedMs);
    if (afterImage == "-")
        return;
    QCOMPARE(link.wire(), QByteArray("setconfig\n2576\n") + image + afterImage);
    QCOMPARE(link.sim.storedImage(), image);
}

void TestControllerSession::sendConfigProgress()
{
    Link link;
    QVERIFY(link.start({}));
    HookLog hooks;
    const SendConfigResult result = link.sendConfig(patternImage(), hooks.hooks());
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
    Link link;
    QVERIFY(link.start({"--where-text", "BUSY"}));
    QVERIFY(link.runWrite(WriteJob::identify(&link.session)));
    QTRY_VERIFY(link.port.canReadLine());
    const SendConfigResult result = link.sendConfig(patternImage());
    QCOMPARE(result.outcomes, QStringList{"OK"});
    QCOMPARE(link.wire(), QByteArray("where\nsetconfig\n2576\n") + patternImage());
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

    Link link;
    QVERIFY(link.start({}));
    if (!portOpen)
        link.session.close(false);
    HookLog hooks;
    const qint64 start = link.clock.nowMs();
    const SendConfigResult result = link.sendConfig(QByteArray(imageSize, '\0'), hooks.hooks());
    QCOMPARE(link.waitedSince(start), qint64(0)); // not even the drain
    QVERIFY(!result.headerWritten);
    QVERIFY(result.outcomes.isEmpty());
    QCOMPARE(hooks.startedCalls, 0);
    QVERIFY(hooks.progress.isEmpty());
    QCOMPARE(link.wire(), QByteArray());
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

    Link link;
    QVERIFY(link.start({}));
    switch (command) {
    case Command::Light:
        QVERIFY(link.runWrite(WriteJob::light(&link.session, 200)));
        break;
    case Command::Spi:
        QVERIFY(link.runWrite(WriteJob::spiDivider(&link.session, 6)));
        break;
    case Command::Identify:
        QVERIFY(link.runWrite(WriteJob::identify(&link.session)));
        break;
    case Command::Page:
        QVERIFY(link.runWrite(WriteJob::page(&link.session, 2)));
        break;
    case Command::CloseSavingLight:
    case Command::CloseWithoutSaving:
        link.session.close(command == Command::CloseSavingLight);
        QVERIFY(!link.port.isOpen());
        QCOMPARE(link.port.error(), QSerialPort::NoError);
        break;
    }
    QCOMPARE(link.wire(), wire);
}

void TestControllerSession::reset_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<ManualClock::Peer>("peer");
    QTest::addColumn<qint64>("waitedMs"); // clock time of the answer wait that ran out

    using Peer = ManualClock::Peer;
    QTest::newRow("answer shown") << QStringList{"--reset-text", "Restarting TALOX"} << true
                                  << "Restarting TALOX\r\n"
                                  << Peer::Live << qint64(0);
    QTest::newRow("text stops at NUL")
        << QStringList{"--leading-nul", "1"} << true << QString() << Peer::Live << qint64(0);
    QTest::newRow("no answer") << QStringList{"--silent"} << false << QString() << Peer::Silent
                               << kResetAnswerWaitMs;
}

void TestControllerSession::reset()
{
    QFETCH(QStringList, switches);
    QFETCH(bool, answered);
    QFETCH(QString, text);
    QFETCH(ManualClock::Peer, peer);
    QFETCH(qint64, waitedMs);

    Link link;
    QVERIFY(link.start(switches, peer));
    const qint64 start = link.clock.nowMs();
    const ResetReply reply = link.reset();
    QCOMPARE(reply.answered, answered);
    QCOMPARE(reply.text, text);
    QCOMPARE(link.waitedSince(start), waitedMs);
    QCOMPARE(link.wire(), QByteArray("reset\n"));
}

void TestControllerSession::readLog_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<LogReply::Status>("status");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QString>("text");
    // Clock time of the counted read's limit, when it runs out. The simulated
    // controller sends the log with its reply line and nothing after it.
    QTest::addColumn<qint64>("waitedMs");

    QTest::newRow("log") << QStringList{"--log-text", "boot\nready\n"} << LogReply::Ok << qint64(11)
                         << "boot\nready\n"
                         << qint64(0);
    // A count of zero still waits for data or the limit.
    QTest::newRow("empty log") << QStringList{"--log-text", ""} << LogReply::Ok << qint64(0)
                               << QString() << kCountedReadMs;
    QTest::newRow("fewer bytes than announced")
        << QStringList{"--log-text", QString(3000, QLatin1Char('x')), "--log-announce", "5000"}
        << LogReply::ShortRead << qint64(5000) << QString() << kCountedReadMs;
    // A huge announcement is waited for, never allocated up front.
    QTest::newRow("huge announcement")
        << QStringList{"--log-text", "short", "--log-announce", "2000000000"} << LogReply::ShortRead
        << qint64(2000000000) << QString() << kCountedReadMs;
    QTest::newRow("negative count")
        << QStringList{"--log-text", "", "--log-announce", "-3"} << LogReply::ShortRead
        << qint64(-3) << QString() << kCountedReadMs;
}

void TestControllerSession::readLog()
{
    QFETCH(QStringList, switches);
    QFETCH(LogReply::Status, status);
    QFETCH(qint64, announced);
    QFETCH(QString, text);
    QFETCH(qint64, waitedMs);

    Link link;
    QVERIFY(link.start(switches));
    HookLog hooks;
    hooks.whenStarted = [&] { link.clock.setPeer(ManualClock::Peer::Quiet); };
    const qint64 start = link.clock.nowMs();
    const LogReply reply = link.readLog(hooks.hooks());
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.announcedSize, announced);
    QCOMPARE(reply.text, text);
    QCOMPARE(link.waitedSince(start), waitedMs);
    QCOMPARE(hooks.startedCalls, 1);
    QCOMPARE(link.port.bytesAvailable(), qint64(0));
    QCOMPARE(link.wire(), QByteArray("log\n"));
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
    const qint64 start = link.clock.nowMs();
    const GetConfigResult read = link.getConfig();
    QCOMPARE(read.status, GetConfigResult::Ok);
    QCOMPARE(read.image.size(), 2576);
    QVERIFY2(timer.elapsed() >= kWireMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(link.waitedSince(start), qint64(0));

    const QByteArray image(2576, '\x5A');
    timer.restart();
    const SendConfigResult sent = link.sendConfig(image);
    QVERIFY(sent.headerWritten);
    QCOMPARE(sent.outcomes, QStringList{QStringLiteral("OK")});
    QVERIFY2(timer.elapsed() >= kWireMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(link.sim.storedImage(), image);
    QCOMPARE(link.wire().count("getconfig\n"), 1);
}

QTEST_GUILESS_MAIN(TestControllerSession)
#include "tst_controllersession.moc"

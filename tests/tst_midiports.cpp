// The MIDI port layer on real RtMidi ports: a private JACK server with the
// dummy backend, two helper ports of the test's own (a sink to send to and a
// source to receive from), and our output port looped back into our input
// port.

#include "jackserver.h"
#include "midi/qrtmidi.h"
#include "midi/qrtmidiin.h"
#include "midi/qrtmidiout.h"
#include "midi/qrttriggerchannel.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kDeliveryTimeoutMs = 5000;
// How long the closed MIDI objects of a test may take to go (their grace
// is a fraction of it).
constexpr int kRetireWaitMs = 5000;
constexpr int kThreadTimeoutMs = 5000;
// A new JACK connection takes effect in a later process cycle, and a message
// sent before that goes nowhere: first messages are repeated at this pace
// until one arrives.
constexpr int kRetryIntervalMs = 10;
constexpr int kPollIntervalMs = 2;
// The sink also hears every loop-back message; it keeps them until the next
// test function drains it.
constexpr unsigned int kSinkQueueLimit = 1000;
constexpr int kLongestSysEx = 16379;

// Helper clients get the process id in their names: clients of one name on
// two JACK servers at once would share a socket.
const QString kSinkClient
    = QStringLiteral("Talox Test Sink %1").arg(QCoreApplication::applicationPid());
const QString kSourceClient
    = QStringLiteral("Talox Test Source %1").arg(QCoreApplication::applicationPid());
const char kOutputClient[] = "RtMidi Output Client";
// The name RtMidi gives the port it opens on our side.
const char kOwnPort[] = ":RtMidi";

QByteArray bytesOf(const char *hexWithSpaces)
{
    return QByteArray::fromHex(QByteArray(hexWithSpaces));
}

QByteArray sysex(int payloadLength, char fill)
{
    QByteArray message(payloadLength + 2, fill);
    message[0] = char(0xF0);
    message[message.size() - 1] = char(0xF7);
    return message;
}

// A manufacturer-style SysEx message carrying a 14-bit sequence number.
QByteArray numberedSysex(int number)
{
    constexpr int kSeptet = 7;
    constexpr int kSeptetMask = 0x7F;
    QByteArray message = bytesOf("F0 7D");
    message.append(char((number >> kSeptet) & kSeptetMask));
    message.append(char(number & kSeptetMask));
    message.append(char(0xF7));
    return message;
}

// Calls send until arrived() holds, giving each try kRetryIntervalMs.
bool sendUntilArrived(const std::function<void()> &send, const std::function<bool()> &arrived)
{
    const QDeadlineTimer deadline(kDeliveryTimeoutMs);
    while (!deadline.hasExpired()) {
        send();
        const QDeadlineTimer retry(kRetryIntervalMs);
        while (!retry.hasExpired()) {
            if (arrived())
                return true;
            QTest::qWait(kPollIntervalMs);
        }
    }
    return false;
}

std::unique_ptr<QRtMidi> makePort(bool output)
{
    if (output)
        return std::make_unique<QRtMidiOut>();
    return std::make_unique<QRtMidiIn>();
}

// Points this process's JACK clients at a server that does not run, until
// it goes.
class AbsentJackServer
{
public:
    AbsentJackServer()
        : m_saved(qgetenv("JACK_DEFAULT_SERVER"))
    {
        qputenv("JACK_DEFAULT_SERVER",
                "talox-absent-" + QByteArray::number(QCoreApplication::applicationPid()));
    }
    ~AbsentJackServer() { qputenv("JACK_DEFAULT_SERVER", m_saved); }
    AbsentJackServer(const AbsentJackServer &) = delete;
    AbsentJackServer &operator=(const AbsentJackServer &) = delete;

private:
    QByteArray m_saved;
};

} // namespace

// Receives what the port layer hands out, recording the thread of each call.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<QByteArray> data;
    QList<void *> pointers;
    QList<QThread *> threads;
public slots:
    void onData(const QByteArray &bytes)
    {
        data << bytes;
        threads << QThread::currentThread();
    }
    void onPointer(void *pointer)
    {
        pointers << pointer;
        threads << QThread::currentThread();
    }
};

// Our output port connected to our input port: the output opens the test's
// sink (some port has to be its target), and the input then opens the port
// that the output created.
// The receiver is declared first so that it goes last: the input stops
// RtMidi's thread, which emits to it, before the receiver is destroyed.
struct Loopback
{
    Receiver receiver;
    QRtMidiOut out;
    QRtMidiIn in;
    QString outputPortName;
};

class TestMidiPorts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void normalizedPortName_data();
    void normalizedPortName();
    void apiFallback_data();
    void apiFallback();
    void initFailsWithoutMidiSystem_data();
    void initFailsWithoutMidiSystem();
    void openErrors_data();
    void openErrors();
    void openByName_data();
    void openByName();
    void reopenSelectedPort();
    void sendWithoutRtMidi();
    void loopbackInOrder();
    void sysexPasses_data();
    void sysexPasses();
    void dataOutSplit_data();
    void dataOutSplit();
    void dataOutSplitQueues();
    void setSlotReplacesReceiver();
    void triggerQueuesAndPasses();
    void triggerOverflowKeepsOldest();
    void triggerWaitHandshake();
    void triggerWaitTimesOut();
    void triggerNotifier();
    void destroyWaitsAfterClose_data();
    void destroyWaitsAfterClose();
    void destroyDuringTraffic();

private:
    bool makeLoopback(Loopback &loop);
    QList<QByteArray> drainSink();
    bool sinkReceives(QRtMidiOut &out, const QByteArray &expected);

    JackServer m_server;
    std::unique_ptr<RtMidiIn> m_sink;
    std::unique_ptr<RtMidiOut> m_source;
    QString m_sinkName;
    QString m_sourceName;
};

void TestMidiPorts::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));

    // The port layer picks the MIDI system by itself; these tests need it to
    // be JACK, as it is where RtMidi's default system (ALSA) is missing.
    QRtMidiOut probe;
    QVERIFY2(probe.init(), qPrintable(probe.errorText()));
    if (probe.currentApi() != RtMidi::UNIX_JACK)
        QSKIP("the port layer uses RtMidi's default MIDI system here, not JACK");

    try {
        m_sink = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, kSinkClient.toStdString(),
                                            kSinkQueueLimit);
        m_sink->ignoreTypes(false, false, false);
        m_sink->openVirtualPort("sink");
        m_source = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, kSourceClient.toStdString());
        m_source->openVirtualPort("source");
    } catch (const RtMidiError &error) {
        QFAIL(qPrintable(QString::fromStdString(error.getMessage())));
    }
    m_sinkName = kSinkClient + ":sink";
    m_sourceName = kSourceClient + ":source";
}

void TestMidiPorts::cleanupTestCase()
{
    // The server goes before the test's own JACK clients. RtMidi closes a
    // port while its client's process cycle may still run: its JACK input
    // unregisters the port the cycle reads, its output frees the buffers
    // the cycle reads (each seen as a crash here, about one run in eight
    // beside another test program). Without a server no cycle runs, and
    // the clients' closing only fails quietly.
    m_server.stop();
    m_sink.reset();
    m_source.reset();
}

void TestMidiPorts::init()
{
    QVERIFY2(m_server.isRunning(), "the JACK server has stopped");
    drainSink();
}

void TestMidiPorts::cleanup()
{
    m_server.noteTestResult();
    // The MIDI objects a test closed go before the next test opens its
    // own: a JACK client still waiting out its close grace beside new
    // clients of the same name is what the grace is there to avoid.
    QTRY_COMPARE_WITH_TIMEOUT(QRtMidi::retiringCount(), 0, kRetireWaitMs);
}

QList<QByteArray> TestMidiPorts::drainSink()
{
    QList<QByteArray> messages;
    std::vector<unsigned char> message;
    for (;;) {
        m_sink->getMessage(&message);
        if (message.empty())
            return messages;
        messages << QByteArray(reinterpret_cast<const char *>(message.data()), int(message.size()));
    }
}

bool TestMidiPorts::sinkReceives(QRtMidiOut &out, const QByteArray &expected)
{
    QList<QByteArray> received;
    return sendUntilArrived([&] { out.dataOut(QRtMidiData(expected)); },
                            [&] {
                                received += drainSink();
                                return received.contains(expected);
                            });
}

bool TestMidiPorts::makeLoopback(Loopback &loop)
{
    if (!loop.out.init() || !loop.out.open(m_sinkName)) {
        qWarning() << "output:" << loop.out.errorText();
        return false;
    }
    if (!loop.in.init())
        return false;
    for (const QString &name : loop.in.portNames()) {
        if (name.startsWith(kOutputClient) && name.endsWith(kOwnPort))
            loop.outputPortName = name;
    }
    if (loop.outputPortName.isEmpty() || !loop.in.open(loop.outputPortName)) {
        qWarning() << "input:" << loop.in.portNames() << loop.in.errorText();
        return false;
    }
    QObject::connect(&loop.in, &QRtMidiIn::dataIn, &loop.receiver, &Receiver::onData);

    // Pings until the loop carries one; after that nothing sent is lost, so
    // a marker ends whatever pings were still under way.
    const QByteArray ping = bytesOf("F0 7E 7F 06 01 F7");
    const QByteArray marker = bytesOf("F0 7E 7F 06 02 F7");
    if (!sendUntilArrived([&] { loop.out.dataOut(QRtMidiData(ping)); },
                          [&] { return !loop.receiver.data.isEmpty(); })) {
        qWarning() << "no message through the loop";
        return false;
    }
    loop.out.dataOut(QRtMidiData(marker));
    const QDeadlineTimer deadline(kDeliveryTimeoutMs);
    while (!loop.receiver.data.contains(marker) && !deadline.hasExpired())
        QTest::qWait(kPollIntervalMs);
    const bool synchronised = loop.receiver.data.contains(marker);
    loop.receiver.data.clear();
    loop.receiver.threads.clear();
    return synchronised;
}

void TestMidiPorts::normalizedPortName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    QTest::newRow("space in") << "AXE-FX II MIDI In"
                              << "AXE-FX II MIDI";
    QTest::newRow("space out") << "AXE-FX II MIDI Out"
                               << "AXE-FX II MIDI";
    QTest::newRow("dash in") << "USB-In Port"
                             << "USB Port";
    QTest::newRow("dash out, upper case") << "USB-OUT Port"
                                          << "USB Port";
    QTest::newRow("inside a word") << "Device Input 1"
                                   << "Deviceput 1";
    QTest::newRow("no separator") << "MIDIIN2 (AXE)"
                                  << "MIDIIN2 (AXE)";
    QTest::newRow("double space") << "Port In  2"
                                  << "Port 2";
    QTest::newRow("empty") << ""
                           << "";
}

void TestMidiPorts::normalizedPortName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(QRtMidi::normalizedPortName(name), expected);
}

void TestMidiPorts::apiFallback_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("output") << true;
    QTest::newRow("input") << false;
}

void TestMidiPorts::apiFallback()
{
    QFETCH(bool, output);

    // What RtMidi's default makes of this machine: without an ALSA sequencer
    // its constructors throw, and the port layer must go on to JACK.
    RtMidi::Api expected = RtMidi::UNIX_JACK;
    bool defaultThrows = false;
    try {
        if (output)
            expected = RtMidiOut(RtMidi::UNSPECIFIED, "Talox Test Default").getCurrentApi();
        else
            expected = RtMidiIn(RtMidi::UNSPECIFIED, "Talox Test Default").getCurrentApi();
    } catch (const RtMidiError &) {
        defaultThrows = true;
    }

    std::unique_ptr<QRtMidi> port = makePort(output);
    QCOMPARE(port->currentApi(), RtMidi::UNSPECIFIED);
    QVERIFY(port->init());
    QCOMPARE(port->currentApi(), expected);
    // A default that threw leaves no error once the next API worked.
    QCOMPARE(port->errorText(), QString());
    if (defaultThrows)
        QVERIFY(port->portNames().contains(output ? m_sinkName : m_sourceName));
    port->reset();
    QCOMPARE(port->currentApi(), RtMidi::UNSPECIFIED);
}

void TestMidiPorts::initFailsWithoutMidiSystem_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("output") << true;
    QTest::newRow("input") << false;
}

void TestMidiPorts::initFailsWithoutMidiSystem()
{
    QFETCH(bool, output);

    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    std::unique_ptr<QRtMidi> port = makePort(output);
    {
        // Neither RtMidi's default system nor a JACK server to be reached.
        AbsentJackServer absent;
        QVERIFY(!port->init());
        // One line per attempt: RtMidi's default, then the other APIs.
        const QStringList lines = port->errorText().split('\n');
        QCOMPARE(lines.size(), int(compiled.size()));
        for (const QString &line : lines)
            QVERIFY2(line.startsWith("init : "), qPrintable(line));
        QVERIFY2(lines.last().contains("JACK server not running"), qPrintable(lines.last()));

        QCOMPARE(port->currentApi(), RtMidi::UNSPECIFIED);
        QCOMPARE(port->portCount(), 0);
        QVERIFY(port->portNames().isEmpty());
        QVERIFY(!port->open(output ? m_sinkName : m_sourceName));
        QCOMPARE(port->errorText(), QString("Can't open, not initialized"));
        QVERIFY(!port->refreshPorts());
    }
    // With the server in reach again the same object works.
    QVERIFY2(port->init(), qPrintable(port->errorText()));
    QCOMPARE(port->currentApi(), RtMidi::UNIX_JACK);
    QVERIFY(port->open(output ? m_sinkName : m_sourceName));
}

void TestMidiPorts::openErrors_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("step"); // "none", "init" or "init reset" before open
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    const QString notInitialized = "Can't open, not initialized";
    const QString noPort = "Can't open, no port selected";
    auto notFound
        = [](const QString &name) { return "open  - Port Name \"" + name + "\" was not found"; };
    const QString sink = kSinkClient + ":sink";
    const QString source = kSourceClient + ":source";

    for (const bool output : {true, false}) {
        const QString tag = output ? "out " : "in ";
        const QString own = output ? sink : source;
        const QString other = output ? source : sink;
        QTest::newRow(qPrintable(tag + "before init")) << output << "none" << own << notInitialized;
        QTest::newRow(qPrintable(tag + "after reset"))
            << output << "init reset" << own << notInitialized;
        QTest::newRow(qPrintable(tag + "no name")) << output << "init"
                                                   << "" << noPort;
        QTest::newRow(qPrintable(tag + "unknown name"))
            << output << "init"
            << "No Such Port" << notFound("No Such Port");
        QTest::newRow(qPrintable(tag + "other case"))
            << output << "init" << own.toLower() << notFound(own.toLower());
        QTest::newRow(qPrintable(tag + "part of a name"))
            << output << "init" << own.left(own.indexOf(':'))
            << notFound(own.left(own.indexOf(':')));
        QTest::newRow(qPrintable(tag + "port of the other direction"))
            << output << "init" << other << notFound(other);
    }
}

void TestMidiPorts::openErrors()
{
    QFETCH(bool, output);
    QFETCH(QString, step);
    QFETCH(QString, name);
    QFETCH(QString, expected);

    std::unique_ptr<QRtMidi> port = makePort(output);
    QCOMPARE(port->portCount(), 0);
    if (step.startsWith("init"))
        QVERIFY(port->init());
    if (step.endsWith("reset"))
        port->reset();

    QVERIFY(!port->open(name));
    QCOMPARE(port->errorText(), expected);
    QVERIFY(!port->isOpen());
    QCOMPARE(port->portIndex(), -1);

    port->clearError();
    QVERIFY(port->errorText().isEmpty());
}

void TestMidiPorts::openByName_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("output to the sink") << true;
    QTest::newRow("input from the source") << false;
}

void TestMidiPorts::openByName()
{
    QFETCH(bool, output);

    std::unique_ptr<QRtMidi> port;
    Receiver receiver;
    if (output) {
        port = std::make_unique<QRtMidiOut>();
    } else {
        auto in = std::make_unique<QRtMidiIn>();
        connect(in.get(), &QRtMidiIn::dataIn, &receiver, &Receiver::onData);
        port = std::move(in);
    }
    const QString name = output ? m_sinkName : m_sourceName;

    QVERIFY(port->init());
    QVERIFY2(port->portNames().contains(name), qPrintable(port->portNames().join(", ")));
    QCOMPARE(port->portCount(), port->portNames().size());

    // A failed attempt leaves its text; the next open clears it.
    QVERIFY(!port->open("No Such Port"));
    QVERIFY(!port->errorText().isEmpty());
    QVERIFY2(port->open(name), qPrintable(port->errorText()));
    QVERIFY(port->errorText().isEmpty());
    QVERIFY(port->isOpen());
    QCOMPARE(port->portName(), name);
    QVERIFY(port->portIndex() >= 0);

    // The opened port is connected to the named one.
    const QByteArray note = bytesOf("90 3C 40");
    if (output) {
        QVERIFY(sinkReceives(*static_cast<QRtMidiOut *>(port.get()), note));
    } else {
        const std::vector<unsigned char> message(note.begin(), note.end());
        QVERIFY(sendUntilArrived([&] { m_source->sendMessage(&message); },
                                 [&] { return !receiver.data.isEmpty(); }));
        QCOMPARE(receiver.data.first(), note);
        QCOMPARE(receiver.threads.first(), QThread::currentThread());
    }

    port->close();
    QVERIFY(!port->isOpen());
    QCOMPARE(port->portIndex(), -1);
}

void TestMidiPorts::reopenSelectedPort()
{
    QRtMidiOut out;
    QVERIFY(out.init());
    QVERIFY(!out.open(QString()));
    QCOMPARE(out.errorText(), QString("Can't open, no port selected"));

    QVERIFY(out.open(m_sinkName));
    out.close();
    QVERIFY(!out.isOpen());
    // An empty name re-opens the port selected before.
    QVERIFY2(out.open(QString()), qPrintable(out.errorText()));
    QVERIFY(out.isOpen());
    QCOMPARE(out.portName(), m_sinkName);
    QVERIFY(sinkReceives(out, bytesOf("80 3C 00")));

    // Opening while open closes first and opens again.
    QVERIFY(out.open(m_sinkName));
    QVERIFY(out.isOpen());

    // init() starts afresh: no port selected any more.
    QVERIFY(out.init());
    QVERIFY(!out.isOpen());
    QVERIFY(out.portName().isEmpty());
    QVERIFY(!out.open(QString()));
    QCOMPARE(out.errorText(), QString("Can't open, no port selected"));
}

void TestMidiPorts::sendWithoutRtMidi()
{
    QRtMidiOut out;
    QSignalSpy monitor(&out, &QRtMidiOut::dataOutMonitor);
    out.dataOut(QRtMidiData(bytesOf("90 3C 40")));
    out.dataOut(QStringLiteral("90 3C 40"));
    out.dataOut("90 3C 40");
    out.dataOutSplit(QRtMidiData(sysex(10, 1)), 4, 0);
    QCOMPARE(monitor.count(), 0);
}

void TestMidiPorts::loopbackInOrder()
{
    Loopback loop;
    QVERIFY(makeLoopback(loop));
    QSignalSpy monitor(&loop.out, &QRtMidiOut::dataOutMonitor);

    constexpr int kMessages = 60;
    constexpr int kNoteOn = 0x90;
    constexpr int kVelocity = 0x40;
    QList<QByteArray> sent;
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < kMessages; ++i) {
        QByteArray note;
        note.append(char(kNoteOn)).append(char(i)).append(char(kVelocity));
        sent << note;
        loop.out.dataOut(QRtMidiData(note));
    }

    QCOMPARE(monitor.count(), kMessages);
    for (int i = 0; i < kMessages; ++i)
        QCOMPARE(monitor.at(i).at(0).value<QRtMidiData>().bytes, sent.at(i));

    QTRY_COMPARE_WITH_TIMEOUT(loop.receiver.data.size(), kMessages, kDeliveryTimeoutMs);
    QCOMPARE(loop.receiver.data, sent);
    for (QThread *thread : qAsConst(loop.receiver.threads))
        QCOMPARE(thread, QThread::currentThread());

    const QRtMidiData last = loop.in.lastMessage();
    QCOMPARE(last.bytes, sent.last());
    QVERIFY(last.timestamp >= before);
    QVERIFY(last.timestamp <= QDateTime::currentMSecsSinceEpoch());
}

void TestMidiPorts::sysexPasses_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("length"); // the whole message, F0 to F7

    // Longer than a 256-byte buffer.
    constexpr int kLong = 302;
    QTest::newRow("QRtMidiData") << "data" << kLong;
    QTest::newRow("hex QString") << "qstring" << kLong;
    QTest::newRow("hex C string") << "cstring" << kLong;
    QTest::newRow("queued slot call") << "queued" << kLong;
    // RtMidi's JACK output buffers 16 KiB; this is the longest message that
    // passes it whole, and it does so even in one JACK period of 16 frames.
    QTest::newRow("longest") << "data" << kLongestSysEx;
}

void TestMidiPorts::sysexPasses()
{
    QFETCH(QString, form);
    QFETCH(int, length);

    Loopback loop;
    QVERIFY(makeLoopback(loop));

    QByteArray message = sysex(length - 2, 0);
    for (int i = 1; i < message.size() - 1; ++i)
        message[i] = char(i & 0x7F);
    const QString hex = QString::fromLatin1(message.toHex(' '));

    if (form == "data")
        loop.out.dataOut(QRtMidiData(message));
    else if (form == "qstring")
        loop.out.dataOut(hex);
    else if (form == "cstring")
        loop.out.dataOut(hex.toLatin1().constData());
    else
        QVERIFY(QMetaObject::invokeMethod(&loop.out, "dataOut", Qt::QueuedConnection,
                                          Q_ARG(QRtMidiData, QRtMidiData(message))));

    QTRY_COMPARE_WITH_TIMEOUT(loop.receiver.data.size(), 1, kDeliveryTimeoutMs);
    QCOMPARE(loop.receiver.data.first().toHex(' '), message.toHex(' '));
}

namespace {
// The sizes of the pieces `monitor` saw go out, and their bytes joined.
void piecesSent(const QSignalSpy &monitor, QList<int> *sizes, QByteArray *joined)
{
    for (const QList<QVariant> &arguments : monitor) {
        const QByteArray piece = arguments.at(0).value<QRtMidiData>().bytes;
        *sizes << piece.size();
        *joined += piece;
    }
}
} // namespace

void TestMidiPorts::dataOutSplit_data()
{
    QTest::addColumn<int>("maxMsg");
    QTest::addColumn<int>("delay");
    QTest::addColumn<QList<int>>("pieces");

    QTest::newRow("whole at the limit") << 10 << 0 << QList<int>{10};
    QTest::newRow("pieces of 4") << 4 << 1 << QList<int>{4, 4, 2};
    QTest::newRow("no limit") << 0 << 0 << QList<int>{10};
    QTest::newRow("negative limit") << -1 << 0 << QList<int>{10};
}

void TestMidiPorts::dataOutSplit()
{
    QFETCH(int, maxMsg);
    QFETCH(int, delay);
    QFETCH(QList<int>, pieces);

    Loopback loop;
    QVERIFY(makeLoopback(loop));
    QSignalSpy monitor(&loop.out, &QRtMidiOut::dataOutMonitor);

    const QByteArray message = bytesOf("F0 01 02 03 04 05 06 07 08 F7");
    QSignalSpy sent(&loop.out, &QRtMidiOut::splitSent);
    QElapsedTimer timer;
    timer.start();
    loop.out.dataOutSplit(QRtMidiData(message), maxMsg, delay);
    // Without pauses everything goes at once; with them, the first piece
    // goes at once and the rest from the event loop, a pause after each.
    QCOMPARE(monitor.count(), delay > 0 ? 1 : pieces.size());
    QCOMPARE(sent.count(), delay > 0 ? 0 : 1);
    if (delay > 0) {
        QVERIFY(sent.wait(kDeliveryTimeoutMs));
        QVERIFY(timer.elapsed() >= pieces.size() * delay);
    }
    QCOMPARE(sent.count(), 1);

    QList<int> sizes;
    QByteArray joined;
    piecesSent(monitor, &sizes, &joined);
    QCOMPARE(sizes, pieces);
    QCOMPARE(joined, message);

    // The pieces arrive in order; RtMidi may join the parts of one SysEx.
    auto receivedBytes = [&loop] {
        QByteArray all;
        for (const QByteArray &part : qAsConst(loop.receiver.data))
            all += part;
        return all;
    };
    QTRY_COMPARE_WITH_TIMEOUT(receivedBytes().size(), message.size(), kDeliveryTimeoutMs);
    QCOMPARE(receivedBytes(), message);
}

void TestMidiPorts::dataOutSplitQueues()
{
    Loopback loop;
    QVERIFY(makeLoopback(loop));
    QSignalSpy monitor(&loop.out, &QRtMidiOut::dataOutMonitor);
    QSignalSpy sent(&loop.out, &QRtMidiOut::splitSent);

    // A second message split while the first one's pieces are still going
    // out follows them, its pieces never between theirs.
    const QByteArray first = bytesOf("F0 01 02 03 04 05 06 07 08 F7");
    const QByteArray second = bytesOf("F0 11 12 13 14 15 F7");
    loop.out.dataOutSplit(QRtMidiData(first), 4, 1);
    loop.out.dataOutSplit(QRtMidiData(second), 4, 1);
    QCOMPARE(monitor.count(), 1);
    QVERIFY(sent.wait(kDeliveryTimeoutMs));
    QCOMPARE(sent.count(), 1);

    QList<int> sizes;
    QByteArray joined;
    piecesSent(monitor, &sizes, &joined);
    QCOMPARE(sizes, (QList<int>{4, 4, 2, 4, 3}));
    QCOMPARE(joined, first + second);
}

void TestMidiPorts::setSlotReplacesReceiver()
{
    Loopback loop;
    QVERIFY(makeLoopback(loop));
    // Start with no receiver at all.
    QObject::disconnect(&loop.in, &QRtMidiIn::dataIn, nullptr, nullptr);

    Receiver first;
    Receiver second;
    QTest::ignoreMessage(QtDebugMsg, "setSlot Failed to disconnect previous receiver");
    loop.in.setSlot(&first, SLOT(onData(QByteArray)));
    const QByteArray one = bytesOf("90 01 40");
    loop.out.dataOut(QRtMidiData(one));
    QTRY_COMPARE_WITH_TIMEOUT(first.data, QList<QByteArray>{one}, kDeliveryTimeoutMs);

    // A receiver was there: no message, and only the new receiver is served.
    loop.in.setSlot(&second, SLOT(onData(QByteArray)));
    const QByteArray two = bytesOf("90 02 40");
    loop.out.dataOut(QRtMidiData(two));
    QTRY_COMPARE_WITH_TIMEOUT(second.data, QList<QByteArray>{two}, kDeliveryTimeoutMs);
    QCOMPARE(first.data, QList<QByteArray>{one});
}

void TestMidiPorts::triggerQueuesAndPasses()
{
    Loopback loop;
    QVERIFY(makeLoopback(loop));

    QRtTriggerChannel channel(QStringLiteral("F0 00 01 74"));
    QCOMPARE(channel.pattern(), QString("F0000174"));
    loop.in.addTrigger(&channel);
    loop.in.addTrigger(&channel); // once in the list, however often added

    const QByteArray note = bytesOf("90 3C 40");
    const QByteArray reply = bytesOf("F0 00 01 74 03 64 F7");
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    loop.out.dataOut(QRtMidiData(note));
    loop.out.dataOut(QRtMidiData(reply));

    // Both are emitted; only the matching one is queued.
    QTRY_COMPARE_WITH_TIMEOUT(loop.receiver.data, (QList<QByteArray>{note, reply}),
                              kDeliveryTimeoutMs);
    QCOMPARE(channel.hits(), 1);
    QCOMPARE(channel.queuedCount(), 1);
    QVERIFY(channel.passThrough());

    QRtMidiData taken;
    QVERIFY(channel.take(taken));
    QCOMPARE(taken.bytes, reply);
    QVERIFY(taken.timestamp >= before);

    // Empty: false, and the argument keeps its value.
    QVERIFY(!channel.take(taken));
    QCOMPARE(taken.bytes, reply);

    // Removed: no longer consulted.
    loop.in.removeTrigger(&channel);
    loop.out.dataOut(QRtMidiData(reply));
    QTRY_COMPARE_WITH_TIMEOUT(loop.receiver.data.size(), 3, kDeliveryTimeoutMs);
    QCOMPARE(channel.hits(), 1);

    channel.reset();
    QCOMPARE(channel.hits(), 0);
}

void TestMidiPorts::triggerOverflowKeepsOldest()
{
    Loopback loop;
    QVERIFY(makeLoopback(loop));

    QRtTriggerChannel channel(QRtMidiData(bytesOf("F0 7D")));
    loop.in.addTrigger(&channel);

    constexpr int kExtra = 5;
    constexpr int kTotal = QRtTriggerChannel::kMaxQueued + kExtra;
    constexpr int kBatch = 25;
    const QString overflow
        = QString::asprintf("QRtTriggerChannel Overflow: %p\n", static_cast<void *>(&channel));
    for (int i = 0; i < kExtra; ++i)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(overflow));

    // Sent in batches, each awaited, so that no JACK period has to carry more
    // events than its MIDI buffer holds.
    for (int first = 0; first < kTotal; first += kBatch) {
        const int end = qMin(first + kBatch, kTotal);
        for (int i = first; i < end; ++i)
            loop.out.dataOut(QRtMidiData(numberedSysex(i)));
        QTRY_COMPARE_WITH_TIMEOUT(loop.receiver.data.size(), end, kDeliveryTimeoutMs);
    }

    QCOMPARE(channel.hits(), kTotal);
    QCOMPARE(channel.queuedCount(), QRtTriggerChannel::kMaxQueued);
    for (int i = 0; i < QRtTriggerChannel::kMaxQueued; ++i) {
        QRtMidiData message;
        QVERIFY(channel.take(message));
        QCOMPARE(message.bytes, numberedSysex(i));
    }
    QRtMidiData none;
    QVERIFY(!channel.take(none));
    loop.in.clearTriggers();
}

void TestMidiPorts::triggerWaitHandshake()
{
    Loopback loop;
    QVERIFY(makeLoopback(loop));

    QRtTriggerChannel channel(QStringLiteral("F0 7D"));
    loop.in.addTrigger(&channel);

    bool woken = false;
    QRtMidiData taken;
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QThread> consumer(QThread::create([&] {
        woken = channel.wait(kDeliveryTimeoutMs);
        channel.take(taken);
    }));
    consumer->start();

    QTRY_VERIFY_WITH_TIMEOUT(channel.isWaiting(), kThreadTimeoutMs);
    const QByteArray message = numberedSysex(42);
    loop.out.dataOut(QRtMidiData(message));

    QVERIFY(consumer->wait(kThreadTimeoutMs));
    QVERIFY(woken);
    QVERIFY(timer.elapsed() < kDeliveryTimeoutMs);
    QCOMPARE(taken.bytes, message);
    QVERIFY(!channel.isWaiting());
    loop.in.clearTriggers();
}

void TestMidiPorts::triggerWaitTimesOut()
{
    QRtTriggerChannel channel(QStringLiteral("F0"));
    constexpr unsigned long kWaitMs = 100;
    // Allowance for the coarse clock of the wait.
    constexpr qint64 kToleranceMs = 5;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!channel.wait(kWaitMs));
    QVERIFY(timer.elapsed() >= qint64(kWaitMs) - kToleranceMs);
}

void TestMidiPorts::triggerNotifier()
{
    Loopback loop;
    QVERIFY(makeLoopback(loop));

    Receiver consumer;
    QRtTriggerChannel channel(QStringLiteral("F0 7C"), &consumer, SLOT(onPointer(void *)));
    loop.in.addTrigger(&channel);

    loop.out.dataOut(QRtMidiData(bytesOf("F0 7C 01 F7")));
    loop.out.dataOut(QRtMidiData(bytesOf("90 3C 40")));
    loop.out.dataOut(QRtMidiData(bytesOf("F0 7C 02 F7")));
    QTRY_COMPARE_WITH_TIMEOUT(loop.receiver.data.size(), 3, kDeliveryTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(consumer.pointers.size(), 2, kDeliveryTimeoutMs);
    QCOMPARE(consumer.pointers.at(0), static_cast<void *>(&channel));
    QCOMPARE(consumer.threads.at(0), QThread::currentThread());
    QCOMPARE(channel.queuedCount(), 2);
    loop.in.clearTriggers();
}

void TestMidiPorts::destroyWaitsAfterClose_data()
{
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("destroyed open") << false;
    QTest::newRow("closed, then destroyed") << true;
}

void TestMidiPorts::destroyWaitsAfterClose()
{
    QFETCH(bool, closeFirst);

    // Objects of earlier tests have gone.
    QTRY_COMPARE(QRtMidi::retiringCount(), 0);
    auto out = std::make_unique<QRtMidiOut>();
    QVERIFY(out->init());
    QVERIFY(out->open(m_sinkName));
    QVERIFY(sinkReceives(*out, bytesOf("90 3C 40")));
    QElapsedTimer sinceClose;
    sinceClose.start();
    if (closeFirst)
        out->close();
    // RtMidi's JACK output is deleted only once its process cycle can no
    // longer be reading the buffers it frees: later, from the event loop.
    out.reset();
    QCOMPARE(QRtMidi::retiringCount(), 1);
    QTRY_COMPARE(QRtMidi::retiringCount(), 0);
    QVERIFY2(sinceClose.elapsed() >= QRtMidi::kCloseGraceMs,
             qPrintable(QString::number(sinceClose.elapsed())));
}

void TestMidiPorts::destroyDuringTraffic()
{
    // The destruction races with JACK's process cycle and RtMidi's input
    // thread; several rounds give a fault a chance to show.
    constexpr int kRounds = 10;
    constexpr int kMessages = 40;
    const QByteArray note = bytesOf("90 3C 40");
    for (int round = 0; round < kRounds; ++round) {
        QRtTriggerChannel channel(QStringLiteral("90"));
        auto loop = std::make_unique<Loopback>();
        QVERIFY(makeLoopback(*loop));
        loop->in.addTrigger(&channel);

        for (int i = 0; i < kMessages; ++i)
            loop->out.dataOut(QRtMidiData(note));
        // The input stops RtMidi's thread before it goes, so no callback
        // reaches a destroyed object; deliveries still queued for the
        // receiver go with it.
        loop.reset();
        QCoreApplication::processEvents();
        QVERIFY(channel.hits() <= kMessages);
    }
}

QTEST_GUILESS_MAIN(TestMidiPorts)
#include "tst_midiports.moc"

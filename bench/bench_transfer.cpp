// Configuration transfer at line speed: reading the controller's
// configuration ("getconfig") and sending the editor's ("setconfig") against
// the simulated controller pacing both directions like a 115200-baud line,
// compared with the time the bytes need on such a line.
//
//   bench_transfer [runs]
//
// Two ways are timed, `runs` times each:
//   window:   MainWindow::getConfiguration() and setConfiguration(), end to
//             end as the menu commands run them (progress bar, log, and for
//             reading the refresh of the pages);
//   protocol: GetConfigJob and SendConfigJob on a ControllerSession of
//             their own, without a window, with the moments their progress
//             hooks report.
// Prints medians on stdout, with the wire time, the ratio and the target.
// Run with QT_QPA_PLATFORM=offscreen or under Xvfb.

#include "app/mainwindow.h"

#include "config/builtinconfigs.h"
#include "controller/controllercommands.h"
#include "controller/controllersession.h"
#include "controller/getconfigjob.h"
#include "controller/controllerprotocol.h"
#include "controller/sendconfigjob.h"
#include "controller/serialportlister.h"
#include "controllersim.h"
#include "listedports.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressBar>
#include <QSerialPort>
#include <QSettings>
#include <QTextEdit>
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kDefaultRuns = 5;
constexpr int kBitsPerByte = 10; // start bit, eight data bits, stop bit
constexpr double kMsPerSecond = 1000.0;
constexpr double kNsPerMs = 1e6;
// Targets: reading within kRatioLimit x its wire time; sending within
// kRatioLimit x its wire time plus the two pauses the upload prescribes
// (before the first block and after the last).
constexpr double kRatioLimit = 1.25;
constexpr int kPrescribedPauses = 2;
constexpr double kSendPausesMs = kPrescribedPauses * ControllerProtocol::kSetConfigPauseMs;
// The reply line announcing the image ("2576\r\n") and the upload's answer.
const QByteArray kSizeReplyLine = QByteArray::number(ConfigLayout::kImageSize) + "\r\n";
const QByteArray kUploadHeader = QByteArray(ControllerProtocol::kSetConfigCommand)
    + QByteArray::number(ConfigLayout::kImageSize) + ControllerProtocol::kLineEnd;

double wireMs(qint64 bytes)
{
    return double(bytes * kBitsPerByte) * kMsPerSecond / ControllerProtocol::kBaudRate;
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / kNsPerMs;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Notes when a widget is shown and hidden, from the start of `clock`.
class VisibilityClock : public QObject
{
public:
    explicit VisibilityClock(const QElapsedTimer &clock)
        : clock(clock)
    { }
    void reset() { shownMs = hiddenMs = -1; }
    double shownMs = -1;
    double hiddenMs = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            shownMs = msSince(clock);
        else if (event->type() == QEvent::Hide)
            hiddenMs = msSince(clock);
        return false;
    }

private:
    const QElapsedTimer &clock;
};

// Figures of one way of transferring, over the runs.
struct Figures
{
    std::vector<double> getMs;
    std::vector<double> getStartedMs; // reply line read (window: progress bar shown)
    std::vector<double> getLoadedMs; // all bytes read (window: progress bar hidden)
    std::vector<double> getWakeUps; // readyRead signals during the read
    std::vector<double> setMs;
    std::vector<double> setStartedMs; // header written and first pause over
    std::vector<double> setWrittenMs; // last block written
    std::vector<double> setAnsweredMs; // answer read (window: progress bar hidden)
};

struct Failure
{
    QString text;
};

// Runs the event loop until `sender` emits `signal` (the exchanges run on
// it); `request` is what sets it off.
template<typename Sender, typename Signal, typename Request>
void runUntil(Sender *sender, Signal signal, Request request)
{
    QEventLoop loop;
    bool ended = false;
    QObject::connect(sender, signal, &loop, [&] {
        ended = true;
        loop.quit();
    });
    request();
    if (!ended)
        loop.exec();
}

QString lastLogLine(MainWindow &window)
{
    return probe(window).logView()->toPlainText().section(QLatin1Char('\n'), -1);
}

void timeWindow(ControllerSim &sim, int runs, Figures *figures)
{
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    auto ports = std::make_shared<ListedPorts>();
    ports->plug(sim.portName());
    environment.ports = ports;
    MainWindow window(environment);
    TestSupport::waitStarted(window);
    if (probe(window).currentLinkState() != Connected)
        throw Failure{QStringLiteral("the window did not connect to the simulator")};
    auto *port = window.findChild<QSerialPort *>();
    auto *commands = window.findChild<ControllerCommands *>(QStringLiteral("controllerCommands"));
    int wakeUps = 0;
    QObject::connect(port, &QSerialPort::readyRead, [&wakeUps] { ++wakeUps; });

    // The window shows another configuration before each read, so that the
    // read changes every page.
    ConfigRecord other;
    other.makeBlank();
    other.loadImage(BuiltinConfigs::emptyImage());

    QElapsedTimer timer;
    VisibilityClock progressClock(timer);
    probe(window).progress()->installEventFilter(&progressClock);
    for (int i = 0; i < runs; ++i) {
        probe(window).changeRecord(
            [&other](ConfigRecord &record) { record.loadImage(other.image()); });
        QCoreApplication::processEvents();
        probe(window).setModified(false); // no prompt about unsaved changes
        progressClock.reset();
        wakeUps = 0;
        timer.start();
        bool read = false;
        QObject::connect(commands, &ControllerCommands::getConfigurationFinished, &window,
                         [&read](bool ok) { read = ok; });
        runUntil(commands, &ControllerCommands::getConfigurationFinished,
                 [commands] { commands->getConfiguration(); });
        QObject::disconnect(commands, &ControllerCommands::getConfigurationFinished, &window,
                            nullptr);
        figures->getMs.push_back(msSince(timer));
        if (!read || lastLogLine(window) != QLatin1String("getConfiguration : OK"))
            throw Failure{QStringLiteral("window read: ") + lastLogLine(window)};
        figures->getStartedMs.push_back(progressClock.shownMs);
        figures->getLoadedMs.push_back(progressClock.hiddenMs);
        figures->getWakeUps.push_back(wakeUps);

        QCoreApplication::processEvents();
        progressClock.reset();
        timer.start();
        runUntil(commands, &ControllerCommands::configurationSent,
                 [commands] { commands->setConfiguration(); });
        figures->setMs.push_back(msSince(timer));
        if (lastLogLine(window) != QLatin1String("sendConfiguration : OK"))
            throw Failure{QStringLiteral("window send: ") + lastLogLine(window)};
        figures->setStartedMs.push_back(progressClock.shownMs);
        figures->setAnsweredMs.push_back(progressClock.hiddenMs);
        if (!sim.waitForReceivedTail(probe(window).record().image())
            || sim.storedImage() != probe(window).record().image())
            throw Failure{QStringLiteral("the simulator did not store the image sent")};
    }
    probe(window).progress()->removeEventFilter(&progressClock);
}

void timeProtocol(ControllerSim &sim, const QByteArray &served, int runs, Figures *figures)
{
    QSerialPort port;
    ControllerSession session(&port);
    if (!session.open(sim.portName()))
        throw Failure{QStringLiteral("cannot open ") + sim.portName()};
    int wakeUps = 0;
    QObject::connect(&port, &QSerialPort::readyRead, [&wakeUps] { ++wakeUps; });

    QElapsedTimer timer;
    double startedMs = -1;
    double lastProgressMs = -1;
    ProgressHooks hooks;
    hooks.started = [&] { startedMs = msSince(timer); };
    hooks.progress = [&](int) { lastProgressMs = msSince(timer); };
    for (int i = 0; i < runs; ++i) {
        QCoreApplication::processEvents();
        wakeUps = 0;
        timer.start();
        GetConfigJob read(&session, hooks);
        runUntil(&read, &ControllerJob::finished, [&read] { read.start(); });
        const GetConfigResult got = read.result();
        figures->getMs.push_back(msSince(timer));
        if (got.status != GetConfigResult::Ok || got.image != served)
            throw Failure{QStringLiteral("protocol read failed")};
        figures->getStartedMs.push_back(startedMs);
        figures->getLoadedMs.push_back(lastProgressMs);
        figures->getWakeUps.push_back(wakeUps);

        QCoreApplication::processEvents();
        timer.start();
        SendConfigJob send(&session, served, hooks);
        runUntil(&send, &ControllerJob::finished, [&send] { send.start(); });
        const SendConfigResult sent = send.result();
        figures->setMs.push_back(msSince(timer));
        if (sent.outcomes != QStringList{QString::fromLatin1(ControllerProtocol::kOutcomeOk)})
            throw Failure{QStringLiteral("protocol send: ") + sent.outcomes.join(QLatin1Char('|'))};
        figures->setStartedMs.push_back(startedMs);
        figures->setWrittenMs.push_back(lastProgressMs);
        figures->setAnsweredMs.push_back(figures->setMs.back());
    }
    session.close(false);
}

QString ms(double value)
{
    return value < 0 ? QStringLiteral("-") : QString::number(value, 'f', 1) + QStringLiteral(" ms");
}

QString ratioText(double timeMs, double wire, double limitMs)
{
    return QStringLiteral("ratio %1, target <= %2: %3")
        .arg(QString::number(timeMs / wire, 'f', 2), ms(limitMs),
             timeMs <= limitMs ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestSupport::isolateSettings(); // never touch the user's settings
    TestSupport::quietOffscreenWarnings();
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), false);
    const int runs = argc >= 2 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : kDefaultRuns;

    // The default configuration at the current version: a complete image
    // that reads back unchanged.
    ConfigRecord record;
    record.makeBlank();
    record.loadImage(BuiltinConfigs::defaultImage());
    const QByteArray served = record.image();

    ControllerSim sim;
    const QString servedFile = sim.writeFile(QStringLiteral("served.talox"), served);
    if (!sim.start({QStringLiteral("--line-rate"), QString::number(ControllerProtocol::kBaudRate),
                    QStringLiteral("--config-file"), servedFile})) {
        QTextStream(stderr) << "simulator: " << sim.errorText() << "\n";
        return 1;
    }

    Figures window;
    Figures protocol;
    qsizetype receivedBefore = 0;
    int getCommandsPerRead = 0;
    try {
        timeWindow(sim, runs, &window);
        receivedBefore = sim.received().size();
        timeProtocol(sim, served, runs, &protocol);
        // A reply line that arrived in pieces would have made the query send
        // its command again.
        getCommandsPerRead
            = sim.received().mid(receivedBefore).count(ControllerProtocol::kGetConfigCommand)
            / runs;
    } catch (const Failure &failure) {
        QTextStream(stderr) << failure.text << "\n";
        return 1;
    }

    const double getWire = wireMs(qsizetype(qstrlen(ControllerProtocol::kGetConfigCommand))
                                  + kSizeReplyLine.size() + ConfigLayout::kImageSize);
    const double setWire = wireMs(kUploadHeader.size() + ConfigLayout::kImageSize
                                  + qsizetype(qstrlen(ControllerProtocol::kReplyOk)));
    const double getLimit = kRatioLimit * getWire;
    const double setLimit = kRatioLimit * setWire + kSendPausesMs;

    QTextStream out(stdout);
    out << "platform: " << QGuiApplication::platformName() << "; simulator paced at "
        << ControllerProtocol::kBaudRate << " baud (" << kBitsPerByte
        << " bits a byte, 64-byte packets); medians of " << runs << " runs\n";
    out << "wire time, read: \"getconfig\\n\" + \"2576\\r\\n\" + 2576 bytes = " << ms(getWire)
        << "\n";
    out << "wire time, send: \"setconfig\\n2576\\n\" + 2576 bytes + \"OK\\r\\n\" = " << ms(setWire)
        << "  (+ " << ms(kSendPausesMs) << " prescribed pauses)\n\n";

    const auto m = [](const std::vector<double> &values) { return median(values); };
    out << "window (MainWindow::getConfiguration / setConfiguration)\n";
    out << "  getConfiguration   " << ms(m(window.getMs)) << "   "
        << ratioText(m(window.getMs), getWire, getLimit) << "\n";
    out << "    progress bar shown (reply line read)   " << ms(m(window.getStartedMs)) << "\n";
    out << "    progress bar hidden (image read)       " << ms(m(window.getLoadedMs)) << "\n";
    out << "    then record loaded and pages refreshed "
        << ms(m(window.getMs) - m(window.getLoadedMs)) << "\n";
    out << "    readyRead wake-ups                     " << m(window.getWakeUps) << "\n";
    out << "  setConfiguration   " << ms(m(window.setMs)) << "   "
        << ratioText(m(window.setMs), setWire, setLimit) << "\n";
    out << "    progress bar shown (drain, header, pause) " << ms(m(window.setStartedMs)) << "\n";
    out << "    progress bar hidden (answer read)         " << ms(m(window.setAnsweredMs))
        << "\n\n";

    out << "protocol (the transfer jobs on their own session, no window)\n";
    out << "  getConfig          " << ms(m(protocol.getMs)) << "   "
        << ratioText(m(protocol.getMs), getWire, getLimit) << "\n";
    out << "    reply line read                        " << ms(m(protocol.getStartedMs)) << "\n";
    out << "    last byte read                         " << ms(m(protocol.getLoadedMs)) << "\n";
    out << "    readyRead wake-ups                     " << m(protocol.getWakeUps) << "\n";
    out << "    \"getconfig\" commands sent per read     " << getCommandsPerRead << "\n";
    out << "  sendConfig         " << ms(m(protocol.setMs)) << "   "
        << ratioText(m(protocol.setMs), setWire, setLimit) << "\n";
    out << "    header written and first pause over    " << ms(m(protocol.setStartedMs)) << "\n";
    out << "    last block written                     " << ms(m(protocol.setWrittenMs)) << "\n";
    out << "    answer read                            " << ms(m(protocol.setAnsweredMs)) << "\n";
    const auto row = [&](const char *figure, double ours, double wire) {
        out << "TABLE\t" << figure << " (ms)\t" << QString::number(ours, 'f', 1) << "\twire time "
            << QString::number(wire, 'f', 1) << "\t" << QString::number(ours / wire, 'f', 2)
            << "\n";
    };
    row("getConfiguration, window", m(window.getMs), getWire);
    row("setConfiguration, window", m(window.setMs), setWire);
    return 0;
}

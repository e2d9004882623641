#include "controllerwindow.h"

#include "controllersim.h"
#include "eventwait.h"
#include "listedports.h"
#include "manualclock.h"
#include "pipedevice.h"
#include "scriptedcontroller.h"
#include "simulatoroptions.h"
#include "testsupport.h"
#include "virtualclock.h"

#include "app/mainwindow.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"

#include <QFile>
#include <QTextEdit>
#include <QSignalSpy>

namespace {
// The in-process controller's port, as the lister names it.
const QString kInProcessPort = QStringLiteral("/dev/ttyTALOX-in-process");
// Passes of the event loop that settle() runs on once nothing is in flight:
// a dialog's answer is queued when it shows, and its click queues more.
constexpr int kQuietPasses = 3;
// What the update check at start logs first.
const char *const kUpdateCheckLine = "Check for updates : ";
} // namespace

ControllerWindow::ControllerWindow(Peer peer)
    : peerKind(peer)
    , lister(std::make_shared<ListedPorts>())
{
    if (inProcess()) {
        virtualTime = std::make_unique<VirtualClock>();
        virtualTime->setBusyProbe([] { return PipeDevice::packetsInFlight() > 0; });
        virtualTime->setQuietPasses(kQuietPasses);
    } else {
        manualTime = std::make_unique<ManualClock>();
        simulatorPeer = std::make_unique<ControllerSim>();
    }
}

ControllerWindow::~ControllerWindow()
{
    // The window first: it closes its port on the controller, and its
    // timers are the clock's.
    mainWindow.reset();
    scriptedPeer.reset();
}

WindowProbe ControllerWindow::probe() const
{
    return WindowProbe(*mainWindow);
}

Clock *ControllerWindow::clock() const
{
    if (virtualTime)
        return virtualTime.get();
    return manualTime.get();
}

QString ControllerWindow::portName() const
{
    return inProcess() ? kInProcessPort : simulatorPeer->portName();
}

bool ControllerWindow::start(const QStringList &switches)
{
    if (!inProcess())
        return simulatorPeer->start(switches);
    ScriptedController::Script script;
    if (!parseSimulatorOptions(QStringList{QStringLiteral("taloxsim")} + switches, &script))
        return false;
    if (!script.configFile.isEmpty()) {
        QFile file(script.configFile);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        script.servedImage = file.readAll();
    }
    scriptedPeer = std::make_unique<ScriptedController>(virtualTime.get(), script);
    return true;
}

MainWindow &ControllerWindow::open(const QStringList &switches)
{
    return open(switches, TestSupport::offlineEnvironment());
}

MainWindow &ControllerWindow::open(const QStringList &switches, EditorEnvironment environment)
{
    if (!start(switches))
        qFatal("controller: %s",
               inProcess() ? "the switches are not the simulator's"
                           : qPrintable(simulatorPeer->errorText()));
    plugController();
    return openWindow(std::move(environment));
}

void ControllerWindow::plugController()
{
    if (inProcess())
        lister->plugChannel(kInProcessPort, scriptedPeer->editorEnd());
    else
        lister->plug(simulatorPeer->portName());
}

MainWindow &ControllerWindow::openWindow(EditorEnvironment environment)
{
    environment.ports = lister;
    environment.clock = clock();
    if (inProcess()) {
        // The window's start connects, then goes on from the event loop:
        // the time moves whenever the loop runs dry, until the start is
        // over.
        virtualTime->setAdvanceWhenIdle(true);
        mainWindow = TestSupport::started(std::make_unique<MainWindow>(environment));
        virtualTime->setAdvanceWhenIdle(false);
        // The start's update check is a real connection (to the closed
        // offline server): its line is in the log before the test goes on,
        // so that it never comes in the middle of what the test looks at.
        EventWait::until([this] {
            return probe().logView()->toPlainText().contains(QLatin1String(kUpdateCheckLine));
        });
        virtualTime->settle();
    } else {
        mainWindow = TestSupport::started(std::make_unique<MainWindow>(environment));
    }
    return *mainWindow;
}

void ControllerWindow::closeWindow()
{
    mainWindow.reset();
    if (virtualTime)
        virtualTime->settle();
}

QString ControllerWindow::writeFile(const QString &name, const QByteArray &bytes) const
{
    return TestSupport::writeFileIn(folder, name, bytes);
}

QByteArray ControllerWindow::received()
{
    if (!inProcess())
        return simulatorPeer->received();
    virtualTime->settle();
    return scriptedPeer ? scriptedPeer->received() : QByteArray();
}

QByteArray ControllerWindow::storedImage()
{
    if (!inProcess())
        return simulatorPeer->storedImage();
    virtualTime->settle();
    return scriptedPeer ? scriptedPeer->storedImage() : QByteArray();
}

void ControllerWindow::stopController()
{
    if (inProcess()) {
        scriptedPeer->vanish();
        virtualTime->settle();
    } else {
        simulatorPeer->stop();
    }
}

bool ControllerWindow::waitUntil(const std::function<bool()> &done)
{
    if (inProcess())
        return virtualTime->runUntil(done);
    return EventWait::until(done, kRealWaitMs);
}

bool ControllerWindow::waitForReceivedTail(const QByteArray &tail)
{
    return waitUntil([&] { return received().endsWith(tail); });
}

bool ControllerWindow::waitForExchanges()
{
    return waitUntil([this] { return !probe().link().isBusy(); });
}

bool ControllerWindow::getConfiguration()
{
    auto *commands
        = mainWindow->findChild<ControllerCommands *>(QStringLiteral("controllerCommands"));
    if (!commands)
        return false;
    QSignalSpy finished(commands, &ControllerCommands::getConfigurationFinished);
    commands->getConfiguration();
    if (!waitUntil([&] { return !finished.isEmpty(); }))
        return false;
    return finished.first().at(0).toBool();
}

int ControllerWindow::dataWaitsRunOut() const
{
    return virtualTime ? virtualTime->dataWaitsRunOut() : manualTime->dataWaitsRunOut();
}

void ControllerWindow::advance(qint64 ms)
{
    if (virtualTime)
        virtualTime->advance(ms);
    else
        manualTime->advance(ms);
}

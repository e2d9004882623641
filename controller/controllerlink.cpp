#include "controllerlink.h"

#include "config/activityreport.h"
#include "controller/bootloadertouchjob.h"
#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "controller/connectjob.h"
#include "controller/controllerjobqueue.h"
#include "controller/controllersession.h"
#include "controller/serialportlister.h"
#include "controller/writejob.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {
constexpr int kConnectionCheckIntervalMs = 1000;
constexpr qint64 kOpenFailureRepeatMs = 60000;
} // namespace

ControllerLink::ControllerLink(std::shared_ptr<SerialPortLister> ports, Clock *clock,
                               ActivityReport &window, QObject *parent)
    : QObject(parent)
    , ports(std::move(ports))
    , window(window)
    , serialPort(new QSerialPort(this))
    , controllerSession(new ControllerSession(serialPort, this, clock))
    , jobs(new ControllerJobQueue(this))
    , connectionTimer(Clock::orSystem(clock)->createTimer(Qt::CoarseTimer, this))
    , clock(Clock::orSystem(clock))
{
    setObjectName(QStringLiteral("controllerLink"));
    connectionTimer->setObjectName(QStringLiteral("connectionTimer"));
    connectionTimer->setInterval(kConnectionCheckIntervalMs);
    connect(connectionTimer, &ClockTimer::timeout, this, &ControllerLink::checkConnexion);
    // Beside what runs (its status text and progress stay in sight): that a
    // command waits its turn.
    connect(jobs, &ControllerJobQueue::jobWaiting, this, &ControllerLink::showWaitingCommands);
    // One that waited has its turn (or was cancelled).
    connect(jobs, &ControllerJobQueue::jobStarting, this, &ControllerLink::showWaitingCommands);
    connect(jobs, &ControllerJobQueue::idle, this,
            [this] { this->window.showQueueNote(QString()); });
    connect(serialPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) { onPortError(error); });
    // A port the lister gives a channel of its own for is used through that
    // channel, whose end counts as the port's going away.
    controllerSession->setChannelOpener(
        [this](const QString &portName) { return this->ports->openChannel(portName); });
    connect(controllerSession, &ControllerSession::channelFailed, this, [this] {
        if (!controllerSession->port())
            jobs->clearWaiting();
    });
}

ControllerLink::~ControllerLink() = default;

void ControllerLink::showWaitingCommands()
{
    // Short enough to stand beside the running command's text on a small
    // screen.
    const int waiting = jobs->waitingCount();
    window.showQueueNote(waiting == 0       ? QString()
                             : waiting == 1 ? tr("1 command waiting")
                                            : tr("%1 commands waiting").arg(waiting));
}

bool ControllerLink::findControllerPort(QString *portName) const
{
    SerialPortEntry entry;
    if (!::findControllerPort(*ports, &entry))
        return false;
    *portName = entry.portName;
    return true;
}

bool ControllerLink::isBusy() const
{
    return jobs->isBusy();
}

void ControllerLink::enqueue(ControllerJob *job)
{
    jobs->enqueue(job);
}

void ControllerLink::onPortError(int error)
{
    // The controller has gone: what waits for its turn would only fail on
    // the dead port, one timeout after the other. The presence check tells
    // once the queue is idle.
    if (error == QSerialPort::ResourceError)
        jobs->clearWaiting();
}

ConnectJob *ControllerLink::connectController()
{
    auto *job = new ConnectJob(controllerSession,
                               [this](QString *portName) { return findControllerPort(portName); });
    connect(job, &ControllerJob::finished, this, [this, job] { connectionFinished(job); });
    jobs->enqueue(job);
    return job;
}

void ControllerLink::connectionFinished(ConnectJob *job)
{
    if (job->closedOpenPort()) {
        controllerPortName.clear();
        linkState = NoController;
    }
    if (!job->found()) {
        emit stateChanged();
        emit connectionEnded(false);
        return;
    }
    // Remembered before the open, so a port that fails to open is not tried
    // again until it disappears or changes its name.
    controllerPortName = job->portName();
    if (!job->opened()) {
        reportOpenFailure(job->portName());
        emit stateChanged();
        emit connectionEnded(false);
        return;
    }
    controllerVersion = job->version();
    QString line;
    if (!controllerVersion.isEmpty()) {
        linkState = Connected;
        // Through the slider's own notification: a level that differs from
        // the slider's is sent back to the controller.
        emit lightLevelRead(job->lightLevel());
        line = tr("TALOX™ version ") + controllerVersion;
    } else {
        linkState = NoAnswer;
        line = tr("TALOX™ did not answer");
    }
    window.appendLog(line);
    emit stateChanged();
    emit connectionEnded(true);
}

void ControllerLink::checkConnexion()
{
    // Never in the middle of an exchange: the next check comes soon enough.
    if (jobs->isBusy()) {
        emit titleChanged();
        return;
    }
    if (!controllerPortName.isEmpty()) {
        QString portName;
        if (findControllerPort(&portName)) {
            if (portName != controllerPortName)
                connectController();
        } else {
            linkState = NoController;
            window.appendLog(tr("Disconnected"));
            controllerSession->close(false);
            controllerPortName.clear();
            emit stateChanged();
        }
    } else {
        connectController();
    }
    emit titleChanged();
}

void ControllerLink::close()
{
    controllerSession->close(lightChanged);
}

ControllerJob *ControllerLink::releasePortForFlash()
{
    auto *job = new BootLoaderTouchJob(controllerSession);
    jobs->enqueue(job);
    return job;
}

QString ControllerLink::openFailureText(const QString &portName, bool permissionDenied,
                                        const QString &reason, const QString &portGroup)
{
    QString text = tr("The TALOX™ port %1 cannot be opened: %2").arg(portName, reason);
    if (!permissionDenied)
        return text;
    text += QLatin1Char('\n');
    if (portGroup.isEmpty())
        return text
            + tr("To get access, install the editor's udev rules (see \"Access to the controller "
                 "on Linux\" in the README) and plug the TALOX™ in again.");
    return text
        + tr("To get access, install the editor's udev rules (see \"Access to the controller on "
             "Linux\" in the README) and plug the TALOX™ in again, or add your user to the "
             "group \"%1\" that owns the port and log in again.")
              .arg(portGroup);
}

void ControllerLink::reportOpenFailure(const QString &portName)
{
    const qint64 now = clock->nowMs();
    if (lastOpenFailureMs >= 0 && now - lastOpenFailureMs < kOpenFailureRepeatMs)
        return;
    lastOpenFailureMs = now;
    const QString device = QSerialPortInfo(portName).systemLocation();
    const QString text
        = openFailureText(portName, serialPort->error() == QSerialPort::PermissionError,
                          serialPort->errorString(), QFileInfo(device).group());
    window.appendLog(text);
    window.showStatus(text.section(QLatin1Char('\n'), 0, 0));
}

void ControllerLink::setLight(int level)
{
    WriteJob *job = WriteJob::light(controllerSession, level);
    // Only the newest level goes out of a slider that moves while the port
    // is busy.
    job->setReplaceKey(QByteArrayLiteral("light"));
    jobs->enqueue(job);
    lightChanged = true;
}

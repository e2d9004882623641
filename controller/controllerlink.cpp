#include "controllerlink.h"

#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "controller/configtransfer.h"
#include "controller/controllersession.h"
#include "controller/serialportlister.h"
#include "dialogs/windowservices.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QSerialPortInfo>

namespace {
constexpr int kConnectionCheckIntervalMs = 1000;
constexpr qint64 kOpenFailureRepeatMs = 60000;
} // namespace

ControllerLink::ControllerLink(std::shared_ptr<SerialPortLister> ports, Clock *clock,
                               WindowServices &window, QObject *parent)
    : QObject(parent)
    , ports(std::move(ports))
    , window(window)
    , serialPort(new QSerialPort(this))
    , controllerSession(new ControllerSession(serialPort, this, clock))
    , configTransfer(std::make_unique<ConfigTransfer>(controllerSession))
    , connectionTimer(Clock::orSystem(clock)->createTimer(Qt::CoarseTimer, this))
    , clock(Clock::orSystem(clock))
{
    setObjectName(QStringLiteral("controllerLink"));
    connectionTimer->setObjectName(QStringLiteral("connectionTimer"));
    connectionTimer->setInterval(kConnectionCheckIntervalMs);
    connect(connectionTimer, &ClockTimer::timeout, this, &ControllerLink::checkConnexion);
}

ControllerLink::~ControllerLink() = default;

bool ControllerLink::findControllerPort(QString *portName) const
{
    SerialPortEntry entry;
    if (!::findControllerPort(*ports, &entry))
        return false;
    *portName = entry.portName;
    return true;
}

bool ControllerLink::connectController()
{
    if (serialPort->isOpen()) {
        controllerPortName.clear();
        controllerSession->close(false);
        linkState = NoController;
    }
    QString portName;
    if (!findControllerPort(&portName)) {
        emit stateChanged();
        return false;
    }
    // Remembered before the open, so a port that fails to open is not tried
    // again until it disappears or changes its name.
    controllerPortName = portName;
    if (!controllerSession->open(portName)) {
        reportOpenFailure(portName);
        emit stateChanged();
        return false;
    }
    controllerVersion = controllerSession->queryVersion();
    QString line;
    if (!controllerVersion.isEmpty()) {
        linkState = Connected;
        // Through the slider's own notification: a level that differs from
        // the slider's is sent back to the controller.
        emit lightLevelRead(controllerSession->queryLight());
        line = tr("TALOX™ version ") + controllerVersion;
    } else {
        linkState = NoAnswer;
        line = tr("TALOX™ did not answer");
    }
    window.appendLog(line);
    emit stateChanged();
    return true;
}

void ControllerLink::checkConnexion()
{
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

void ControllerLink::releasePort()
{
    controllerSession->close(false);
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
    controllerSession->sendLight(level);
    lightChanged = true;
}

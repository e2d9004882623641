#pragma once

#include "controller/linkstate.h"

#include <QObject>
#include <QString>

#include <memory>

class Clock;
class ClockTimer;
class ConfigTransfer;
class ControllerSession;
class QSerialPort;
class SerialPortLister;
class WindowServices;

// The serial link with the controller: discovery of its port, connection,
// the presence check that runs every second, and the state shown in the
// window's title. The session and the transfer run on its port.
class ControllerLink : public QObject
{
    Q_OBJECT
public:
    // `clock` null: the system clock.
    ControllerLink(std::shared_ptr<SerialPortLister> ports, Clock *clock, WindowServices &window,
                   QObject *parent = nullptr);
    ~ControllerLink() override;

    LinkState state() const { return linkState; }
    bool isConnected() const { return linkState == Connected; }
    // The port of the controller, once found; empty otherwise.
    const QString &portName() const { return controllerPortName; }
    // The controller's answer to the version query, as received.
    const QString &version() const { return controllerVersion; }
    bool isLightChanged() const { return lightChanged; }

    QSerialPort *port() const { return serialPort; }
    ControllerSession *session() const { return controllerSession; }
    ConfigTransfer *transfer() const { return configTransfer.get(); }
    ClockTimer *presenceTimer() const { return connectionTimer; }

    bool findControllerPort(QString *portName) const;
    // Opens the controller's port and asks for its version; false when no
    // port is listed or it cannot be opened.
    bool connectController();
    // The presence check: notices a controller that left or came.
    void checkConnexion();
    // Saves the backlight level if it changed, then closes the port.
    void close();
    // The port is closed for someone else (the flasher); the state is kept.
    void releasePort();

    void setLight(int level);

    // What the log and the status bar say when the controller's port is
    // listed but cannot be opened: the port, the system's reason and, for a
    // permission error, how to get access (`portGroup`: the group owning the
    // port's device, when known).
    static QString openFailureText(const QString &portName, bool permissionDenied,
                                   const QString &reason, const QString &portGroup);

signals:
    // The link state, the port or the version changed.
    void stateChanged();
    // The controller's backlight level, read at connection.
    void lightLevelRead(int level);
    // Only what the title shows may have changed.
    void titleChanged();

private:
    std::shared_ptr<SerialPortLister> ports;
    WindowServices &window;
    QSerialPort *serialPort;
    ControllerSession *controllerSession;
    std::unique_ptr<ConfigTransfer> configTransfer;
    ClockTimer *connectionTimer;
    LinkState linkState = NoController;
    QString controllerPortName;
    QString controllerVersion;
    bool lightChanged = false;
    Clock *clock;
    // When an open failure was last reported (clock time), to say it once a
    // minute at most.
    qint64 lastOpenFailureMs = -1;
    void reportOpenFailure(const QString &portName);
};

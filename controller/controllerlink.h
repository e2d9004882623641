#pragma once

#include "controller/linkstate.h"

#include <QObject>
#include <QString>

#include <memory>

class Clock;
class ClockTimer;
class ConnectJob;
class ControllerJob;
class ControllerJobQueue;
class ControllerSession;
class QSerialPort;
class SerialPortLister;
class ActivityReport;

// The serial link with the controller: discovery of its port, connection,
// the presence check that runs every second, and the state shown in the
// window's title. Every exchange on its port is a job of its queue, run one
// at a time; the status bar says when one waits for its turn.
class ControllerLink : public QObject
{
    Q_OBJECT
public:
    // `clock` null: the system clock.
    ControllerLink(std::shared_ptr<SerialPortLister> ports, Clock *clock, ActivityReport &report,
                   QObject *parent = nullptr);
    ~ControllerLink() override;

    LinkState state() const { return linkState; }
    bool isConnected() const { return linkState == Connected; }
    // The port of the controller, once found; empty otherwise.
    const QString &portName() const { return controllerPortName; }
    // The controller's answer to the version query, as received.
    const QString &version() const { return controllerVersion; }
    bool isLightChanged() const { return lightChanged; }

    // The serial port, also while the session works on a channel the
    // lister gave (see SerialPortLister::openChannel()).
    QSerialPort *port() const { return serialPort; }
    ControllerSession *session() const { return controllerSession; }
    ControllerJobQueue *queue() const { return jobs; }
    ClockTimer *presenceTimer() const { return connectionTimer; }
    // An exchange runs or waits for its turn.
    bool isBusy() const;

    // Queues `job` (created on session()); it starts when the exchanges
    // before it have ended. Connect to its finished() before returning to
    // the event loop.
    void enqueue(ControllerJob *job);

    bool findControllerPort(QString *portName) const;
    // Queues the connection: the open port is closed, the controller's port
    // looked up, opened and asked for its version. When the job ends the
    // link state is updated, then connectionEnded() is emitted.
    ConnectJob *connectController();
    // The presence check: notices a controller that left or came. Skipped
    // while an exchange runs or waits.
    void checkConnexion();
    // Saves the backlight level if it changed, then closes the port (at exit).
    void close();
    // The port is closed for someone else (the flasher): a queued touch that
    // restarts the controller into its boot loader; the state is kept.
    ControllerJob *releasePortForFlash();

    // Sends the backlight level; a level still waiting for its turn is
    // replaced by the newer one.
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
    // A connection attempt is over; `opened`: a port was opened (whether or
    // not the controller answered).
    void connectionEnded(bool opened);

private:
    // The note beside the progress: how many commands wait for their turn.
    void showWaitingCommands();
    std::shared_ptr<SerialPortLister> ports;
    ActivityReport &window;
    QSerialPort *serialPort;
    ControllerSession *controllerSession;
    ControllerJobQueue *jobs;
    ClockTimer *connectionTimer;
    LinkState linkState = NoController;
    QString controllerPortName;
    QString controllerVersion;
    bool lightChanged = false;
    // The status bar says that an exchange waits for its turn.
    Clock *clock;
    // When an open failure was last reported (clock time), to say it once a
    // minute at most.
    qint64 lastOpenFailureMs = -1;
    void reportOpenFailure(const QString &portName);
    void connectionFinished(ConnectJob *job);
    void onPortError(int error);
};

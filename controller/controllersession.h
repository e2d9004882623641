#pragma once

// The editor's serial session with the controller: the port and the clock
// that every exchange (a ControllerJob) runs on, opening and closing the
// port, and the reading of reply lines. The session holds no widgets and
// runs no exchange itself.

#include <QObject>
#include <QString>

class Clock;
class QSerialPort;

class ControllerSession : public QObject
{
    Q_OBJECT

public:
    // Works on `port`, which it does not own and which must outlive it.
    // Every wait and pause goes through `clock` (the system clock when null),
    // which must outlive the session as well.
    explicit ControllerSession(QSerialPort *port, QObject *parent = nullptr,
                               Clock *clock = nullptr);

    QSerialPort *port() const { return serialPort; }
    Clock *clock() const { return sessionClock; }

    // Applies the controller's port settings, opens `portName` for reading
    // and writing, then switches break and text mode off. The modem lines
    // are left alone. Returns false when the open fails.
    bool open(const QString &portName);
    // Sends "savelight\n" first when asked, then clears the buffers and the
    // error state and closes the port. Only for the editor's exit: the wait
    // for "savelight" to be written blocks, as no event loop runs any more
    // then. The output is not purged after a completed "savelight" write, so
    // the command cannot be lost. Does nothing when the port is not open.
    void close(bool sendSaveLight);

    // A reply line as a number: line feeds removed, surrounding white space
    // ignored, base 10. Returns 0 and sets *ok to false when it is not one.
    static int replyNumber(const QString &reply, bool *ok = nullptr);
    // Bytes up to the first NUL, decoded as UTF-8.
    static QString textUpToNul(const char *data, qint64 size);

private:
    QSerialPort *serialPort;
    Clock *sessionClock;
};

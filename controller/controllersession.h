#pragma once

// The editor's session with the controller: the byte channel and the clock
// that every exchange (a ControllerJob) runs on, opening and closing the
// channel, and the reading of reply lines. The session holds no widgets and
// runs no exchange itself.
//
// The channel is any QIODevice that is open for reading and writing and
// signals readyRead() and bytesWritten() from the event loop. The editor's is
// a serial port (see SerialChannel, which keeps everything that only a
// serial port has); tests may run the same exchanges on an in-process pipe.
// Either way the exchanges learn through channelFailed() that the channel
// has gone (an unplugged controller; for other devices the end of their
// read channel).

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

class Clock;
class QIODevice;
class QSerialPort;
class SerialChannel;

class ControllerSession : public QObject
{
    Q_OBJECT

public:
    // Works on the serial port `port`, which it does not own and which must
    // outlive it. Every wait and pause goes through `clock` (the system clock
    // when null), which must outlive the session as well.
    explicit ControllerSession(QSerialPort *port, QObject *parent = nullptr,
                               Clock *clock = nullptr);
    // Works on `device`, already open (or opened by its owner); the same
    // conditions hold. open() is not available on such a session.
    explicit ControllerSession(QIODevice *device, QObject *parent = nullptr,
                               Clock *clock = nullptr);

    // The byte channel the exchanges read and write.
    QIODevice *device() const { return channelDevice; }
    // The serial port underneath, or null when the channel is another device.
    QSerialPort *port() const;
    Clock *clock() const { return sessionClock; }

    // Where open() looks for a channel other than the serial port: the
    // device to use for a port name (open for reading and writing, owned
    // elsewhere), or null for the serial port of that name.
    using ChannelOpener = std::function<QIODevice *(const QString &portName)>;
    void setChannelOpener(ChannelOpener opener) { channelOpener = std::move(opener); }

    // Opens `portName`: the channel the opener gives for it, which becomes
    // device(); otherwise the serial port (which becomes device() again),
    // with the controller's port settings, break and text mode off and the
    // modem lines left alone. Returns false when the open fails (always on
    // a session made on a device, which has no serial port). A job takes
    // the device that is current when it is made.
    bool open(const QString &portName);
    // Sends "savelight\n" first when asked, then clears the buffers and the
    // error state and closes the channel. Only for the editor's exit: the
    // wait for "savelight" to be written blocks, as no event loop runs any
    // more then (the only blocking wait on the channel). The output is not
    // purged after a completed "savelight" write, so the command cannot be
    // lost. Does nothing when the channel is not open.
    void close(bool sendSaveLight);
    // Drops what was received and not read yet (on a serial port, also what
    // the system holds).
    void clearInput();

    // A reply line as a number: line feeds removed, surrounding white space
    // ignored, base 10. Returns 0 and sets *ok to false when it is not one.
    static int replyNumber(const QString &reply, bool *ok = nullptr);
    // Bytes up to the first NUL, decoded as UTF-8.
    static QString textUpToNul(const char *data, qint64 size);

signals:
    // The channel has gone away: no more data comes and no bytes are taken.
    void channelFailed();

private:
    // Writes "savelight" and waits (blocking) until it has been written.
    bool writeSaveLightBeforeClosing();
    // Whether the current device is the serial port.
    bool onSerialPort() const;
    // Makes `device` (not the serial port) the current channel.
    void useDevice(QIODevice *device);

    QIODevice *channelDevice;
    ChannelOpener channelOpener;
    // The current device's end, for a device other than the serial port.
    QMetaObject::Connection deviceEnd;
    SerialChannel *serial = nullptr;
    Clock *sessionClock;
};

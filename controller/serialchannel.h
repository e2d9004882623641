#pragma once

// The serial port under a ControllerSession: everything about the link that
// only a serial port has. It opens a named port with the controller's
// settings (break and text mode off), purges the port's buffers (the
// system's included), and tells which of the port's errors mean that the
// controller has gone (unplugged): then failed() follows. The exchanges see
// none of this, only the port as a byte channel.

#include <QObject>
#include <QSerialPort>
#include <QString>

class SerialChannel : public QObject
{
    Q_OBJECT

public:
    // Works on `port`, which it does not own and which must outlive it.
    explicit SerialChannel(QSerialPort *port, QObject *parent = nullptr);

    QSerialPort *port() const { return serialPort; }

    // Applies the controller's port settings, opens `portName` for reading
    // and writing, then switches break and text mode off. The modem lines
    // are left alone. Returns false when the open fails.
    bool open(const QString &portName);
    // Drops what was received and not read yet, in the system too.
    void clearInput();
    // Purges the buffers (only the input once `outputSent`: purging the
    // output could still discard it), clears the error state and closes.
    void purgeAndClose(bool outputSent);

    // Whether `error` means that the port has gone away: it brings no more
    // data and takes no more bytes (and may keep signalling its failed
    // reads).
    static bool meansGone(QSerialPort::SerialPortError error);

signals:
    // The port has gone away (see meansGone()).
    void failed();

private:
    QSerialPort *serialPort;
};

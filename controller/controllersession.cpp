/*
 * Keeps one current byte channel, either the serial port or another device, and hides the
 * difference from the exchanges. open() may switch between the two; onSerialPort() then decides
 * whether closing and clearing go through SerialChannel or plain QIODevice calls. The end of
 * either kind leaves through the same channelFailed() signal.
 */
#include "controllersession.h"

#include "clock.h"
#include "controllerprotocol.h"
#include "serialchannel.h"

#include <QIODevice>

using namespace ControllerProtocol;

ControllerSession::ControllerSession(QSerialPort *port, QObject *parent, Clock *clock)
    : QObject(parent)
    , channelDevice(port)
    , serial(new SerialChannel(port, this))
    , sessionClock(Clock::orSystem(clock))
{
    connect(serial, &SerialChannel::failed, this, &ControllerSession::channelFailed);
}

ControllerSession::ControllerSession(QIODevice *device, QObject *parent, Clock *clock)
    : QObject(parent)
    , channelDevice(device)
    , sessionClock(Clock::orSystem(clock))
{
    useDevice(device);
}

void ControllerSession::useDevice(QIODevice *device)
{
    // The previous device's end must no longer count as this channel's, and reopening the same
    // device must not connect it twice.
    disconnect(deviceEnd);
    channelDevice = device;
    deviceEnd = connect(channelDevice, &QIODevice::readChannelFinished, this,
                        &ControllerSession::channelFailed);
}

bool ControllerSession::onSerialPort() const
{
    return serial && channelDevice == serial->port();
}

QSerialPort *ControllerSession::port() const
{
    return onSerialPort() ? serial->port() : nullptr;
}

bool ControllerSession::open(const QString &portName)
{
    // The opener's device becomes current even if it is not open; the serial port is then not
    // tried.
    if (channelOpener) {
        if (QIODevice *device = channelOpener(portName)) {
            useDevice(device);
            return device->isOpen();
        }
    }
    if (!serial)
        return false;
    if (!onSerialPort()) {
        disconnect(deviceEnd);
        channelDevice = serial->port();
    }
    return serial->open(portName);
}

bool ControllerSession::writeSaveLightBeforeClosing()
{
    // A write that fails or takes nothing skips the blocking wait.
    return channelDevice->write(QByteArray(kSaveLightCommand)) > 0
        && sessionClock->waitForBytesWritten(*channelDevice, kSaveLightWriteWaitMs);
}

void ControllerSession::close(bool sendSaveLight)
{
    if (!channelDevice->isOpen())
        return;
    const bool saveLightWritten = sendSaveLight && writeSaveLightBeforeClosing();
    // Once "savelight" has been handed to the system, purging the output
    // could still discard it before it leaves; nothing else can be pending
    // then, as the port sends in order.
    if (onSerialPort())
        serial->purgeAndClose(saveLightWritten);
    else
        channelDevice->close();
}

void ControllerSession::clearInput()
{
    if (!channelDevice->isOpen())
        return;
    if (onSerialPort())
        serial->clearInput();
    else
        channelDevice->readAll();
}

QString ControllerSession::textUpToNul(const char *data, qint64 size)
{
    // The search for the NUL is bounded by size, so data without one is decoded whole.
    return QString::fromUtf8(data, int(qstrnlen(data, size_t(size))));
}

int ControllerSession::replyNumber(const QString &reply, bool *ok)
{
    QString digits = reply;
    // "128\r\n" becomes "128\r", trimming takes the carriage return, and 128 is returned. Only *ok
    // tells a real "0" from an unreadable reply.
    digits.remove(QLatin1Char('\n'));
    bool converted = false;
    const int number = digits.trimmed().toInt(&converted, 10);
    if (ok)
        *ok = converted;
    return converted ? number : 0;
}

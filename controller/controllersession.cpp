#include "controllersession.h"

#include "clock.h"
#include "controllerprotocol.h"

#include <QSerialPort>

using namespace ControllerProtocol;

ControllerSession::ControllerSession(QSerialPort *port, QObject *parent, Clock *clock)
    : QObject(parent)
    , serialPort(port)
    , sessionClock(Clock::orSystem(clock))
{ }

bool ControllerSession::open(const QString &portName)
{
    serialPort->setPortName(portName);
    serialPort->setBaudRate(kBaudRate);
    serialPort->setDataBits(kDataBits);
    serialPort->setParity(kParity);
    serialPort->setStopBits(kStopBits);
    serialPort->setFlowControl(kFlowControl);
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    serialPort->setBreakEnabled(false);
    serialPort->setTextModeEnabled(false);
    return true;
}

void ControllerSession::close(bool sendSaveLight)
{
    if (!serialPort->isOpen())
        return;
    const bool saveLightWritten = sendSaveLight
        && serialPort->write(QByteArray(kSaveLightCommand)) > 0
        && sessionClock->waitForBytesWritten(*serialPort, kSaveLightWriteWaitMs);
    // Once "savelight" has been handed to the system, purging the output
    // could still discard it before it leaves; nothing else can be pending
    // then, as the port sends in order.
    serialPort->clear(saveLightWritten ? QSerialPort::Input : QSerialPort::AllDirections);
    serialPort->clearError();
    serialPort->close();
}

QString ControllerSession::textUpToNul(const char *data, qint64 size)
{
    return QString::fromUtf8(data, int(qstrnlen(data, size_t(size))));
}

int ControllerSession::replyNumber(const QString &reply, bool *ok)
{
    QString digits = reply;
    digits.remove(QLatin1Char('\n'));
    bool converted = false;
    const int number = digits.trimmed().toInt(&converted, 10);
    if (ok)
        *ok = converted;
    return converted ? number : 0;
}

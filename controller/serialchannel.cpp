/*
 * Sets up, purges and closes a serial port it is given, and turns the port's error signal into
 * failed() when meansGone accepts the error.
 */
#include "serialchannel.h"

#include "controllerprotocol.h"

using namespace ControllerProtocol;

SerialChannel::SerialChannel(QSerialPort *port, QObject *parent)
    : QObject(parent)
    , serialPort(port)
{
    // Timed-out waits also raise errorOccurred, with TimeoutError; the filter keeps them from
    // counting as a lost controller.
    connect(serialPort, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError error) {
                if (meansGone(error))
                    emit failed();
            });
}

bool SerialChannel::meansGone(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError
        || error == QSerialPort::WriteError;
}

bool SerialChannel::open(const QString &portName)
{
    serialPort->setPortName(portName);
    serialPort->setBaudRate(kBaudRate);
    serialPort->setDataBits(kDataBits);
    serialPort->setParity(kParity);
    serialPort->setStopBits(kStopBits);
    serialPort->setFlowControl(kFlowControl);
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    // Break and text mode can be set only on an open port, so these calls must follow the open.
    serialPort->setBreakEnabled(false);
    serialPort->setTextModeEnabled(false);
    return true;
}

void SerialChannel::clearInput()
{
    if (serialPort->isOpen())
        serialPort->clear(QSerialPort::Input);
}

void SerialChannel::purgeAndClose(bool outputSent)
{
    // Clearing a closed port would itself raise an error, hence the test.
    if (serialPort->isOpen())
        serialPort->clear(outputSent ? QSerialPort::Input : QSerialPort::AllDirections);
    serialPort->clearError();
    serialPort->close();
}

#include "bootloadertouchjob.h"

#include "controllerprotocol.h"

using namespace ControllerProtocol;

void BootLoaderTouchJob::run()
{
    QSerialPort *serial = port();
    serial->clear(QSerialPort::AllDirections);
    serial->close();
    serial->setBaudRate(kBootLoaderTouchBaudRate, QSerialPort::AllDirections);
    if (!serial->open(QIODevice::ReadWrite)) {
        finish();
        return;
    }
    portTouched = true;
    pause(kBootLoaderTouchMs, [this] {
        port()->clear(QSerialPort::AllDirections);
        port()->close();
        finish();
    });
}

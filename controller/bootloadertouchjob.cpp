/*
 * Runs the touch as one sequence with a timed pause before the final close. Every path ends in
 * finish(), and touched() tells whether the port was reopened.
 */
#include "bootloadertouchjob.h"

#include "controllerprotocol.h"
#include "controllersession.h"

#include <QSerialPort>

using namespace ControllerProtocol;

void BootLoaderTouchJob::run()
{
    // Only a serial port has a speed to touch.
    QSerialPort *serial = session()->port();
    if (!serial) {
        finish();
        return;
    }
    serial->clear(QSerialPort::AllDirections);
    serial->close();
    // Set while the port is closed, so that open() applies the speed itself.
    serial->setBaudRate(kBootLoaderTouchBaudRate, QSerialPort::AllDirections);
    if (!serial->open(QIODevice::ReadWrite)) {
        finish();
        return;
    }
    portTouched = true;
    pause(kBootLoaderTouchMs, [this, serial] {
        serial->clear(QSerialPort::AllDirections);
        serial->close();
        finish();
    });
}

#include "manualclock.h"

#include "manualclocktimer.h"

#include <QIODevice>
#include <QSerialPort>
#include <QThread>

namespace {
// Whether a wait that returned false ran out of time, rather than failed
// (device closed, or a serial port that went away). A failed wait returns at
// once on every clock and leaves the time as it is. A serial port reports a
// timeout as TimeoutError, except that a wait for data which spent its time
// writing pending bytes ends without an error.
bool ranOut(QIODevice &device, bool waitedForData)
{
    if (!device.isOpen())
        return false;
    const auto *serial = qobject_cast<QSerialPort *>(&device);
    if (!serial)
        return true;
    const QSerialPort::SerialPortError error = serial->error();
    return error == QSerialPort::TimeoutError || (waitedForData && error == QSerialPort::NoError);
}
} // namespace

ManualClock::~ManualClock()
{
    for (const QMetaObject::Connection &connection : qAsConst(watches))
        QObject::disconnect(connection);
}

void ManualClock::watch(QIODevice *device)
{
    watches << QObject::connect(device, &QIODevice::readyRead, device, [this] { peerActive(); });
}

void ManualClock::peerActive()
{
    for (ManualClockTimer *timer : qAsConst(timers))
        timer->peerActive();
}

void ManualClock::advance(qint64 ms)
{
    advanceTo(now + qMax<qint64>(0, ms));
}

void ManualClock::advanceTo(qint64 ms)
{
    if (ms <= now)
        return;
    now = ms;
    // A timer may stop or start others when told; work on a copy.
    const QList<ManualClockTimer *> current = timers;
    for (ManualClockTimer *timer : current) {
        if (timers.contains(timer))
            timer->clockMoved();
    }
}

bool ManualClock::takeRunOut()
{
    if (runOutsLeft <= 0)
        return false;
    --runOutsLeft;
    return true;
}

int ManualClock::realGraceMs() const
{
    switch (peerKind) {
    case Peer::Live:
        break;
    case Peer::Quiet:
        return kQuietGraceMs;
    case Peer::Silent:
        return 0;
    }
    return -1;
}

void ManualClock::sleep(int ms)
{
    if (realPauses && ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
    advance(ms);
}

bool ManualClock::waitForReadyRead(QIODevice &device, int ms)
{
    const int grace = runOutsLeft > 0 ? 0 : realGraceMs();
    const int realMs = grace < 0 ? ms : qMin(ms, grace);
    if (device.waitForReadyRead(realMs))
        return true;
    if (ranOut(device, true)) {
        runOutsLeft = qMax(0, runOutsLeft - 1);
        countDataRunOut();
        advance(ms);
    }
    return false;
}

bool ManualClock::waitForBytesWritten(QIODevice &device, int ms)
{
    if (device.waitForBytesWritten(ms))
        return true;
    if (ranOut(device, false))
        advance(ms);
    return false;
}

ClockTimer *ManualClock::createTimer(Qt::TimerType type, QObject *parent)
{
    return new ManualClockTimer(this, type, parent);
}

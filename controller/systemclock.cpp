/*
 * Implements the Clock interface by direct calls to Qt.
 */
#include "systemclock.h"

#include "systemclocktimer.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QThread>

qint64 SystemClock::nowMs() const
{
    // A timer started just now has the current monotonic time as its reference.
    QElapsedTimer timer;
    timer.start();
    return timer.msecsSinceReference();
}

void SystemClock::sleep(int ms)
{
    // A negative time becomes 0; cast directly, -5 would be a huge unsigned wait.
    QThread::msleep(static_cast<unsigned long>(qMax(0, ms)));
}

bool SystemClock::waitForReadyRead(QIODevice &device, int ms)
{
    return device.waitForReadyRead(ms);
}

bool SystemClock::waitForBytesWritten(QIODevice &device, int ms)
{
    return device.waitForBytesWritten(ms);
}

ClockTimer *SystemClock::createTimer(Qt::TimerType type, QObject *parent)
{
    return new SystemClockTimer(type, parent);
}

/*
 * Passes timer control on to a child QTimer, which is deleted along with this object, and reports
 * its expiry as a ClockTimer signal.
 */
#include "systemclocktimer.h"

#include <QTimer>

SystemClockTimer::SystemClockTimer(Qt::TimerType type, QObject *parent)
    : ClockTimer(parent)
    , timer(new QTimer(this))
{
    timer->setTimerType(type);
    // Connects signal to signal, so users need to know only ClockTimer.
    connect(timer, &QTimer::timeout, this, &ClockTimer::timeout);
}

void SystemClockTimer::setSingleShot(bool singleShot)
{
    timer->setSingleShot(singleShot);
}

bool SystemClockTimer::isSingleShot() const
{
    return timer->isSingleShot();
}

void SystemClockTimer::setInterval(int ms)
{
    timer->setInterval(ms);
}

int SystemClockTimer::interval() const
{
    return timer->interval();
}

void SystemClockTimer::start()
{
    timer->start();
}

void SystemClockTimer::stop()
{
    timer->stop();
}

bool SystemClockTimer::isActive() const
{
    return timer->isActive();
}

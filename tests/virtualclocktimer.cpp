#include "virtualclocktimer.h"

#include "virtualclock.h"

VirtualClockTimer::VirtualClockTimer(VirtualClock *clock, QObject *parent)
    : ClockTimer(parent)
    , clock(clock)
{
    clock->addTimer(this);
}

VirtualClockTimer::~VirtualClockTimer()
{
    clock->removeTimer(this);
}

void VirtualClockTimer::start()
{
    active = true;
    due = clock->nowMs() + qMax(0, intervalMs);
    number = clock->nextStartNumber();
}

void VirtualClockTimer::fire()
{
    if (!active)
        return;
    if (single) {
        active = false;
    } else {
        // A repeating timer moves on by at least a millisecond, so that time
        // passes between two of its timeouts.
        due += qMax(1, intervalMs);
        number = clock->nextStartNumber();
    }
    emit timeout();
}

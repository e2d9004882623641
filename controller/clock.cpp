/*
 * Provides the shared system clock, a function-local static built on first use.
 */
#include "clock.h"

#include "systemclock.h"

Clock *Clock::system()
{
    static SystemClock clock;
    return &clock;
}

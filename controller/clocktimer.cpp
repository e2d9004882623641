/*
 * Builds start(ms) from the virtual setInterval() and start(), whatever the clock.
 */
#include "clocktimer.h"

void ClockTimer::start(int ms)
{
    setInterval(ms);
    start();
}

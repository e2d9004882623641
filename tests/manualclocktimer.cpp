/*
 * Turns starts, real timeouts and moves of the clock into timeouts fired from the event loop.
 * start() sets a deadline in clock time and arms the real timers; whichever runs out first calls
 * reachDeadline(), which moves the clock, and clockMoved() then queues fire(). firePending keeps a
 * due timer from being queued twice.
 */
#include "manualclocktimer.h"

#include "manualclock.h"

#include <QTimer>

ManualClockTimer::ManualClockTimer(ManualClock *clock, Qt::TimerType type, QObject *parent)
    : ClockTimer(parent)
    , clock(clock)
    , restTimer(new QTimer(this))
    , graceTimer(new QTimer(this))
{
    restTimer->setTimerType(type);
    restTimer->setSingleShot(true);
    graceTimer->setTimerType(Qt::PreciseTimer);
    graceTimer->setSingleShot(true);
    connect(restTimer, &QTimer::timeout, this, &ManualClockTimer::reachDeadline);
    connect(graceTimer, &QTimer::timeout, this, &ManualClockTimer::reachDeadline);
    clock->addTimer(this);
}

ManualClockTimer::~ManualClockTimer()
{
    clock->removeTimer(this);
}

void ManualClockTimer::start()
{
    ++generation;
    active = true;
    firePending = false;
    deadline = clock->nowMs() + qMax(0, intervalMs);
    // The order matters: takeRunOut() is called for a DataWait timer only, so other kinds leave
    // the scripted run-outs alone.
    runOut = kind() == Kind::DataWait && clock->takeRunOut();
    scheduleRealTimers();
}

void ManualClockTimer::stop()
{
    ++generation;
    active = false;
    firePending = false;
    stopRealTimers();
}

void ManualClockTimer::scheduleRealTimers()
{
    restTimer->start(int(qMax<qint64>(0, deadline - clock->nowMs())));
    // A run-out gets 0 and falls due on the next pass of the event loop. A LocalWait gets -1,
    // which stops graceTimer and leaves only the rest of the interval to wait for.
    const int grace = runOut ? 0 : kind() == Kind::LocalWait ? -1 : clock->realGraceMs();
    if (grace >= 0)
        graceTimer->start(grace);
    else
        graceTimer->stop();
}

void ManualClockTimer::stopRealTimers()
{
    restTimer->stop();
    graceTimer->stop();
}

void ManualClockTimer::clockMoved()
{
    if (!active || firePending)
        return;
    if (deadline > clock->nowMs()) {
        restTimer->start(int(deadline - clock->nowMs()));
        return;
    }
    firePending = true;
    stopRealTimers();
    // Taken by value: a start() or stop() before the queued call runs raises the count, and fire()
    // then drops the call.
    const quint64 ofGeneration = generation;
    QMetaObject::invokeMethod(
        this, [this, ofGeneration] { fire(ofGeneration); }, Qt::QueuedConnection);
}

void ManualClockTimer::peerActive()
{
    // A run-out is left alone, so arrivals cannot put it off. start() without an argument reuses
    // the grace set last.
    if (active && !firePending && !runOut && graceTimer->isActive())
        graceTimer->start();
}

void ManualClockTimer::reachDeadline()
{
    if (!active || firePending)
        return;
    // Sets off clockMoved() on every timer, this one included.
    clock->advanceTo(deadline);
    clockMoved(); // in case the clock was already past the deadline
}

void ManualClockTimer::fire(quint64 ofGeneration)
{
    if (ofGeneration != generation || !active)
        return;
    firePending = false;
    if (kind() == Kind::DataWait)
        clock->countDataRunOut();
    if (single) {
        active = false;
    } else {
        // Every interval the clock has passed fires once.
        deadline += qMax(0, intervalMs);
        scheduleRealTimers();
        // With an interval of 100 started at 0 and the clock now at 250, the first fire moves the
        // deadline to 200 and this queues a second one; that one moves it to 300, and 50 ms remain
        // to wait.
        clockMoved();
    }
    // Emitted last, so a slot that calls start() or stop() is not overwritten by the steps above.
    emit timeout();
}

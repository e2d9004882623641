/*
 * Keeps a time that moves only in steps and fires timers from it: advanceTo() and runUntil()
 * settle the event loop, take the earliest timer from nextDue(), fire it and settle again, so that
 * its effects are in place before the next is chosen. With idle advance on, the dispatcher's
 * aboutToBlock signal posts such steps one by one.
 */
#include "virtualclock.h"

#include "virtualclocktimer.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QIODevice>

namespace {
// Passes of the event loop in settle() without a busy probe, and at most
// with one (a probe that never answers false is a fault of the test).
constexpr int kPlainSettlePasses = 3;
constexpr int kMaxSettlePasses = 100000;
} // namespace

VirtualClock::~VirtualClock()
{
    QObject::disconnect(idleWatch);
    timers.clear();
}

void VirtualClock::settle()
{
    // Counts the passes in a row that were not busy: with quietPasses at 2 the third such pass
    // returns, and a busy one starts the count again.
    int quiet = 0;
    for (int pass = 0; pass < kMaxSettlePasses; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (!busy) {
            if (pass + 1 >= kPlainSettlePasses)
                return;
        } else if (busy()) {
            quiet = 0;
        } else if (quiet++ >= quietPasses) {
            return;
        }
    }
    qWarning("VirtualClock: the event loop did not settle");
}

void VirtualClock::setAdvanceWhenIdle(bool on)
{
    QObject::disconnect(idleWatch);
    idleWatch = QMetaObject::Connection();
    if (!on)
        return;
    if (!idleSteps)
        idleSteps = std::make_unique<QObject>();
    idleWatch = QObject::connect(QAbstractEventDispatcher::instance(),
                                 &QAbstractEventDispatcher::aboutToBlock, idleSteps.get(),
                                 [this] { onIdle(); });
}

void VirtualClock::onIdle()
{
    if (idleStepQueued || isBusy() || !nextDue())
        return;
    idleStepQueued = true;
    // Not from inside the dispatcher: the timer fires as a posted call,
    // after what was already posted.
    QMetaObject::invokeMethod(
        idleSteps.get(),
        [this] {
            // Cleared before firing, because a timeout handler may run an event loop of its own,
            // which must be able to queue the next step.
            idleStepQueued = false;
            // Calls posted earlier have run since onIdle() looked, so both the probe and the next
            // timer are asked again.
            if (isBusy())
                return;
            if (VirtualClockTimer *next = nextDue())
                fire(next);
        },
        Qt::QueuedConnection);
}

int VirtualClock::activeTimers() const
{
    int count = 0;
    for (const VirtualClockTimer *timer : timers)
        count += timer->isActive() ? 1 : 0;
    return count;
}

VirtualClockTimer *VirtualClock::nextDue() const
{
    VirtualClockTimer *next = nullptr;
    for (VirtualClockTimer *timer : timers) {
        if (!timer->isActive())
            continue;
        if (!next || timer->deadline() < next->deadline()
            || (timer->deadline() == next->deadline()
                && timer->startNumber() < next->startNumber()))
            next = timer;
    }
    return next;
}

void VirtualClock::fire(VirtualClockTimer *timer)
{
    now = qMax(now, timer->deadline());
    if (timer->kind() == ClockTimer::Kind::DataWait)
        ++dataRunOuts;
    timer->fire();
}

void VirtualClock::advance(qint64 ms)
{
    advanceTo(now + qMax<qint64>(0, ms));
}

void VirtualClock::advanceTo(qint64 ms)
{
    settle();
    // Looked up afresh each time, since a handler may start or stop timers. One repeating every 10
    // ms from 0 fires at 10, 20 and 30 on the way to 35.
    for (VirtualClockTimer *next = nextDue(); next && next->deadline() <= ms; next = nextDue()) {
        fire(next);
        settle();
    }
    // A handler that sleeps can move the time past the target: 50 ms slept at 80 gives 130, which
    // an outer target of 100 must not turn back.
    now = qMax(now, ms);
}

bool VirtualClock::runUntil(const std::function<bool()> &done, qint64 limitMs)
{
    const qint64 end = now + limitMs;
    settle();
    while (!done()) {
        VirtualClockTimer *next = nextDue();
        // On this failure the clock stays where the last step left it and does not move on to the
        // end.
        if (!next || next->deadline() > end)
            return false;
        fire(next);
        settle();
    }
    return true;
}

void VirtualClock::sleep(int ms)
{
    advance(ms);
}

bool VirtualClock::waitForReadyRead(QIODevice &device, int ms)
{
    if (device.bytesAvailable() > 0)
        return true;
    advance(ms);
    return false;
}

bool VirtualClock::waitForBytesWritten(QIODevice &device, int ms)
{
    if (device.waitForBytesWritten(0))
        return true;
    advance(ms);
    return false;
}

ClockTimer *VirtualClock::createTimer(Qt::TimerType, QObject *parent)
{
    return new VirtualClockTimer(this, parent);
}

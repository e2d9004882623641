#pragma once

// A Clock whose time is only virtual: it never waits real time. Its time
// starts at 0 and moves only when the test moves it (advance(), runUntil())
// or when the code under test pauses or its blocking waits run out. Timers
// fall due when the time reaches their deadline: they fire from advance()
// and runUntil(), in the order of their deadlines (and of their starts, for
// equal deadlines), with the clock standing at the deadline.
//
// Meant for code that talks to an in-process peer (a PipeDevice, e.g. the
// ScriptedController): between two steps of time the event loop is run until
// nothing is left for it (see setBusyProbe()), so that an exchange goes as
// far as it can before the next timer falls due. runUntil() thus reads as
// "let the exchange run; whenever it waits, jump to the next deadline".

#include "controller/clock.h"

#include <QList>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>

class VirtualClockTimer;

class VirtualClock : public Clock
{
public:
    // Time runUntil() gives a condition by default.
    static constexpr qint64 kDefaultRunLimitMs = 600000;

    VirtualClock() = default;
    // Must outlive its timers.
    ~VirtualClock() override;
    VirtualClock(const VirtualClock &) = delete;
    VirtualClock &operator=(const VirtualClock &) = delete;

    // Tells whether the event loop still has work that belongs to the test
    // (e.g. packets in flight on a pipe); settle() runs the event loop until
    // it answers false. Without a probe, settle() runs it a few times.
    void setBusyProbe(std::function<bool()> probe) { busy = std::move(probe); }
    // Runs the event loop until the busy probe says it is done and, with
    // setQuietPasses(), for that many passes more in which it stays done
    // (work that one pass of the loop queues for the next, such as the
    // answer to a dialog, is done then too).
    void settle();
    void setQuietPasses(int passes) { quietPasses = passes; }
    // While on, the time also moves whenever the event loop is about to wait
    // for events (an event loop that runs on its own, e.g. one the code
    // under test waits in) and the busy probe says it is done: to the next
    // deadline, whose timer fires from the event loop.
    void setAdvanceWhenIdle(bool on);
    // Moves the time forward by `ms`, firing every timer that falls due on
    // the way, each at its deadline.
    void advance(qint64 ms);
    void advanceTo(qint64 ms);
    // Settles, then jumps from deadline to deadline until `done` holds, for
    // at most `limitMs` of the clock's time. False when it does not hold
    // then, or when nothing is left that could make it hold (no timer runs).
    bool runUntil(const std::function<bool()> &done, qint64 limitMs = kDefaultRunLimitMs);
    // How many timers of kind DataWait have fired (waits for data from the
    // peer that ran out).
    int dataWaitsRunOut() const { return dataRunOuts; }
    // Timers running now.
    int activeTimers() const;

    qint64 nowMs() const override { return now; }
    // Moves the time by `ms`.
    void sleep(int ms) override;
    // True when data is already there; otherwise the time moves by `ms`.
    bool waitForReadyRead(QIODevice &device, int ms) override;
    // Asks the device to hand its bytes over without waiting; when that
    // fails the time moves by `ms`.
    bool waitForBytesWritten(QIODevice &device, int ms) override;
    ClockTimer *createTimer(Qt::TimerType type, QObject *parent) override;

private:
    friend class VirtualClockTimer;
    void addTimer(VirtualClockTimer *timer) { timers.append(timer); }
    void removeTimer(VirtualClockTimer *timer) { timers.removeAll(timer); }
    quint64 nextStartNumber() { return ++starts; }
    // The active timer due first, or null.
    VirtualClockTimer *nextDue() const;
    // Moves to the timer's deadline and fires it.
    void fire(VirtualClockTimer *timer);

    // The event loop is about to wait: the next deadline is reached from it.
    void onIdle();
    bool isBusy() const { return busy && busy(); }

    qint64 now = 0;
    quint64 starts = 0;
    int quietPasses = 0;
    QMetaObject::Connection idleWatch;
    // Context of the queued steps of time: they go with the clock.
    std::unique_ptr<QObject> idleSteps;
    bool idleStepQueued = false;
    int dataRunOuts = 0;
    std::function<bool()> busy;
    QList<VirtualClockTimer *> timers;
};

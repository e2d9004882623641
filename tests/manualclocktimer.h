#pragma once

// A ClockTimer on a ManualClock. It falls due when the clock's time reaches
// its deadline (start time plus interval), and fires from the event loop.
// Meanwhile two real timers stand in for the passing of time: one for the
// rest of the interval (the clock then jumps to the deadline, as the
// system clock would have got there), and, for a Quiet or Silent peer, one
// for the clock's grace, restarted by every arrival on a watched device.

#include "controller/clocktimer.h"

class ManualClock;
class QTimer;

class ManualClockTimer : public ClockTimer
{
    Q_OBJECT

public:
    ManualClockTimer(ManualClock *clock, Qt::TimerType type, QObject *parent = nullptr);
    ~ManualClockTimer() override;

    void setSingleShot(bool singleShot) override { single = singleShot; }
    bool isSingleShot() const override { return single; }
    void setInterval(int ms) override { intervalMs = ms; }
    int interval() const override { return intervalMs; }
    void start() override;
    void stop() override;
    bool isActive() const override { return active; }

    // The clock's time has moved: fire when due, else wait for the rest.
    void clockMoved();
    // Data arrived from the peer: the quiet grace starts over.
    void peerActive();

private:
    void scheduleRealTimers();
    void stopRealTimers();
    void reachDeadline();
    void fire(quint64 ofGeneration);

    ManualClock *clock;
    QTimer *restTimer; // the rest of the interval, in real time
    QTimer *graceTimer; // no arrival for the clock's grace, in real time
    qint64 deadline = 0;
    int intervalMs = 0;
    bool single = false;
    bool active = false;
    bool firePending = false;
    // A DataWait timer that uses up one of the clock's scripted run-outs.
    bool runOut = false;
    // Counts starts and stops, so that a fire queued before one is dropped.
    quint64 generation = 0;
};

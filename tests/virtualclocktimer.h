#pragma once

// A ClockTimer on a VirtualClock: due when the clock's time reaches its
// deadline (start time plus interval); fired by the clock.

#include "controller/clocktimer.h"

class VirtualClock;

class VirtualClockTimer : public ClockTimer
{
    Q_OBJECT

public:
    VirtualClockTimer(VirtualClock *clock, QObject *parent = nullptr);
    ~VirtualClockTimer() override;

    void setSingleShot(bool singleShot) override { single = singleShot; }
    bool isSingleShot() const override { return single; }
    void setInterval(int ms) override { intervalMs = ms; }
    int interval() const override { return intervalMs; }
    void start() override;
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    qint64 deadline() const { return due; }
    // Orders timers with the same deadline: the one started first fires first.
    quint64 startNumber() const { return number; }
    // The clock has reached the deadline: stops (single-shot) or sets the
    // next deadline, then emits timeout().
    void fire();

private:
    VirtualClock *clock;
    qint64 due = 0;
    quint64 number = 0;
    int intervalMs = 0;
    bool single = false;
    bool active = false;
};

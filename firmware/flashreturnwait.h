#pragma once

#include <QObject>

class Clock;
class ClockTimer;
class ControllerLink;

// After a flash, the controller restarts: it leaves the bus and comes back
// once it has re-enumerated, which a real controller takes a moment for.
// The wait looks for its port on the clock's timer, the event loop running,
// and connects once the port is listed again; it is over when the controller
// has answered the version query or kReturnWaitMs have passed.
class FlashReturnWait : public QObject
{
    Q_OBJECT
public:
    static constexpr int kReturnWaitMs = 10000;
    static constexpr int kMsPerSecond = 1000;
    // Between two looks at the port list; also the pause before the first
    // one, which leaves the controller the time to leave the bus.
    static constexpr int kPollIntervalMs = 100;

    // `clock` must outlive the wait.
    FlashReturnWait(ControllerLink &link, Clock *clock, QObject *parent = nullptr);

    void start();
    bool isWaiting() const { return waiting; }

signals:
    // Whole seconds left of the wait, after each look.
    void secondsLeftChanged(int seconds);
    // `returned`: the controller answered; false when the wait ran out.
    void finished(bool returned);

private:
    void poll();
    void lookAgainOrGiveUp();
    void finish(bool returned);

    ControllerLink &link;
    Clock *clock;
    ClockTimer *timer;
    qint64 startedAt = 0;
    bool waiting = false;
};

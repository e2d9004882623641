#pragma once

// Where the controller link, the flasher and the update check read time and
// do their waits: the current time, pauses, waits on a device and timers.
// The editor runs on the system clock; tests run the same code on a clock
// they can move, so that a timeout is checked without waiting it out.

#include <QtGlobal>
#include <qnamespace.h>

class ClockTimer;
class QIODevice;
class QObject;

class Clock
{
public:
    virtual ~Clock() = default;

    // The clock of the running system, shared by everyone (never null).
    static Clock *system();
    // `clock` itself, or the system's clock when it is null.
    static Clock *orSystem(Clock *clock) { return clock ? clock : system(); }

    // Monotonic time in milliseconds from an unspecified origin; only
    // differences mean something.
    virtual qint64 nowMs() const = 0;
    // Blocks the calling thread for `ms` (a pause, not a wait for something).
    virtual void sleep(int ms) = 0;
    // QIODevice::waitForReadyRead and waitForBytesWritten on `device`:
    // true as soon as new data has arrived (or the pending bytes have been
    // written), false when `ms` passed first or the device failed.
    virtual bool waitForReadyRead(QIODevice &device, int ms) = 0;
    virtual bool waitForBytesWritten(QIODevice &device, int ms) = 0;
    // A new, stopped timer running on this clock (single-shot or repeating,
    // like QTimer), owned by `parent`. `type` is the QTimer precision the
    // system clock uses for it.
    virtual ClockTimer *createTimer(Qt::TimerType type, QObject *parent) = 0;
};

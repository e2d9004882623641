#pragma once

// A Clock that tests move, so that the timeouts of the controller link (and
// of anything else that reads time through a Clock) are checked on the
// clock's time, exactly, instead of being waited out.
//
// It is the clock of tests against real processes (the simulated controller
// on its pseudo-terminal, a flasher): such a peer acts in real time, so the
// clock's waits still pass in real time unless the test declares the peer
// quiet or silent. Tests whose peer runs in process (ScriptedController on a
// PipeDevice) use VirtualClock, which never waits real time.
//
// Its time starts at 0 and moves only when
//   - a wait of the code under test runs out (no data, bytes not written):
//     by the wait's whole length (a wait that fails because the device
//     closed or went away returns at once and leaves the time as it is);
//   - a pause (sleep) is made: by the pause's length;
//   - one of its timers falls due: to the timer's deadline;
//   - the test calls advance().
// Time spent while data flows is not counted: a wait that ends with data
// leaves the time as it is. So "ten attempts of 500 ms without an answer"
// read as exactly 5000 ms, however long they took on the wall clock.
//
// How long a wait or timer really takes depends on what the test declares
// about the peer (the simulated controller):
//   - Live (the default): the peer may answer at any moment, so every wait
//     and timer runs its whole length in real time. Nothing is cut short;
//     this is the system clock's behaviour, only counted differently.
//   - Quiet: the peer stops sending at some point and then stays quiet. A
//     wait for data, or a timer, ends as a timeout as soon as nothing has
//     arrived for kQuietGraceMs of real time (for timers: on the devices
//     given to watch()). A peer that is merely slow keeps its whole wait:
//     every byte that arrives starts the grace over, and a wait never ends
//     earlier than the grace even when the peer pauses.
//   - Silent: the peer never sends anything. A wait for data takes what is
//     already there and otherwise ends as a timeout at once; timers fall due
//     on the next pass of the event loop.
// A test can also say that the next few waits for data run out, whatever the
// peer (runOutNextDataWaits): e.g. a controller that answers only after the
// first wait has run out, with its answer delayed in real time by far less
// than the wait's length. Timers of kind DataWait count as such waits: one
// started while run-outs are left falls due on the next pass of the event
// loop unless data arrives first.
// Timers of kind LocalWait (pauses, waits for written bytes) always run their
// whole length in real time, whatever the peer.
// Only the test can declare Quiet or Silent, for a peer it started with
// switches that make it so; a wrong declaration shows as a failing test
// (bytes arriving after the wait was given up), never as a silent pass.
// Writes always wait in real time (the system takes the bytes whatever the
// peer does). Pauses pass in real time too unless setRealPauses(false): a
// pause gives the peer time to act.

#include "controller/clock.h"

#include <QList>
#include <QMetaObject>

class ManualClockTimer;

class ManualClock : public Clock
{
public:
    enum class Peer { Live, Quiet, Silent };
    // Real time without an arrival after which a Quiet peer is taken to have
    // stopped: long enough for a busy machine's scheduling gaps.
    static constexpr int kQuietGraceMs = 250;

    ManualClock() = default;
    // Must outlive its timers and the code using it; ends its watches.
    ~ManualClock() override;
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    void setPeer(Peer peer) { peerKind = peer; }
    Peer peer() const { return peerKind; }
    // Whether sleep() also passes in real time (the default).
    void setRealPauses(bool real) { realPauses = real; }
    // The next `count` waits for data that find none already there end as
    // timeouts at once (each moving the time by its length).
    void runOutNextDataWaits(int count) { runOutsLeft = count; }
    // Arrivals on `device` restart the quiet grace of running timers.
    void watch(QIODevice *device);
    // Moves the time forward by `ms`; timers that fall due fire from the
    // event loop, as a QTimer would.
    void advance(qint64 ms);
    // Moves the time to `ms` when that is later than now.
    void advanceTo(qint64 ms);
    // The real time a wait or timer may take before it ends as a timeout at
    // once: -1 when it runs its whole length (Live).
    int realGraceMs() const;
    // How many waits for data have run out so far (timers of kind DataWait
    // included): each one a controller answered too late for, and so a
    // query the code under test may have sent again.
    int dataWaitsRunOut() const { return dataRunOuts; }

    qint64 nowMs() const override { return now; }
    void sleep(int ms) override;
    bool waitForReadyRead(QIODevice &device, int ms) override;
    bool waitForBytesWritten(QIODevice &device, int ms) override;
    ClockTimer *createTimer(Qt::TimerType type, QObject *parent) override;

private:
    friend class ManualClockTimer;
    void addTimer(ManualClockTimer *timer) { timers.append(timer); }
    void removeTimer(ManualClockTimer *timer) { timers.removeAll(timer); }
    void peerActive();
    // Uses up one scripted run-out, if any is left.
    bool takeRunOut();
    void countDataRunOut() { ++dataRunOuts; }

    qint64 now = 0;
    Peer peerKind = Peer::Live;
    bool realPauses = true;
    int runOutsLeft = 0;
    int dataRunOuts = 0;
    QList<ManualClockTimer *> timers;
    QList<QMetaObject::Connection> watches;
};

// The clocks the controller link reads time through: the system clock's
// timer, and the manual clock the tests move (its time, its timers, and how
// its waits end for a live, quiet or silent peer). The peer here is one end
// of a local socket pair. Then the virtual clock of the in-process tests:
// timers in deadline order, no real time waited, runs from deadline to
// deadline.

#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "manualclock.h"
#include "pipedevice.h"
#include "virtualclock.h"

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(ManualClock::Peer)

namespace {

// A connected pair of local sockets: `peer` writes, `device` is waited on.
struct SocketPair
{
    QLocalServer server;
    QLocalSocket device;
    QLocalSocket *peer = nullptr;

    bool connect()
    {
        QLocalServer::removeServer(name());
        if (!server.listen(name()))
            return false;
        device.connectToServer(name());
        if (!device.waitForConnected(5000) || !server.waitForNewConnection(5000))
            return false;
        peer = server.nextPendingConnection();
        return peer != nullptr;
    }
    static QString name()
    {
        return QStringLiteral("tst_clock-%1").arg(QCoreApplication::applicationPid());
    }
};

// A timer on a clock, with a spy on its timeouts.
struct SpiedTimer
{
    SpiedTimer(Clock &clock, bool singleShot, Qt::TimerType type = Qt::PreciseTimer)
        : timer(clock.createTimer(type, &owner))
        , fired(timer, &ClockTimer::timeout)
    {
        timer->setSingleShot(singleShot);
    }

    QObject owner;
    ClockTimer *timer;
    QSignalSpy fired;
};

// Moves `clock` to one millisecond before `ms` from now, where the timer
// must not fire, then onto it, where it must fire once (from the event loop).
void checkFallsDueAfter(ManualClock &clock, SpiedTimer &spied, qint64 ms)
{
    const int before = spied.fired.count();
    clock.advance(ms - 1);
    QCoreApplication::processEvents();
    QCOMPARE(spied.fired.count(), before);
    QVERIFY(spied.timer->isActive());
    clock.advance(1);
    QVERIFY(spied.timer->isActive()); // fires from the event loop, like a QTimer
    QTRY_COMPARE(spied.fired.count(), before + 1);
}

} // namespace

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void systemClockIsSharedAndMonotonic();
    void systemTimerFires();

    void pausesMoveTheTime();
    void singleShotTimerFallsDueAtItsDeadline();
    void stoppedTimerDoesNotFire();
    void repeatingTimerFiresForEveryInterval();

    void dataWaitEndsWithData_data();
    void dataWaitEndsWithData();
    void dataWaitRunsOut_data();
    void dataWaitRunsOut();
    void scriptedRunOutsAreUsedUp();
    void quietPeerKeepsATimerAliveWhileItSends();
    void liveTimerRunsInRealTime();

    void virtualTimersFireInDeadlineOrder();
    void virtualTimeNeverWaitsRealTime();
    void runUntilJumpsFromDeadlineToDeadline();
    void runUntilGivesUpWithoutTimers();
    void virtualRepeatingTimerFiresForEveryInterval();
};

void TestClock::systemClockIsSharedAndMonotonic()
{
    Clock *clock = Clock::system();
    QVERIFY(clock);
    QCOMPARE(Clock::system(), clock);
    const qint64 before = clock->nowMs();
    clock->sleep(20);
    QVERIFY(clock->nowMs() - before >= 20);
}

void TestClock::systemTimerFires()
{
    SpiedTimer spied(*Clock::system(), true);
    ClockTimer *timer = spied.timer;
    QSignalSpy &fired = spied.fired;
    QCOMPARE(timer->parent(), &spied.owner);
    QVERIFY(!timer->isActive());
    timer->start(10);
    QCOMPARE(timer->interval(), 10);
    QVERIFY(timer->isActive());
    QVERIFY(fired.wait(5000));
    QVERIFY(!timer->isActive());
}

void TestClock::pausesMoveTheTime()
{
    ManualClock clock;
    clock.setRealPauses(false);
    QCOMPARE(clock.nowMs(), qint64(0));
    QElapsedTimer wall;
    wall.start();
    clock.sleep(60000);
    QCOMPARE(clock.nowMs(), qint64(60000));
    QVERIFY(wall.elapsed() < 30000);
    clock.advance(5);
    QCOMPARE(clock.nowMs(), qint64(60005));
    clock.advanceTo(10); // never backwards
    QCOMPARE(clock.nowMs(), qint64(60005));
}

void TestClock::singleShotTimerFallsDueAtItsDeadline()
{
    ManualClock clock;
    SpiedTimer spied(clock, true);
    ClockTimer *timer = spied.timer;
    QSignalSpy &fired = spied.fired;
    timer->start(3600000);
    checkFallsDueAfter(clock, spied, 3600000);
    QVERIFY(!timer->isActive());
    clock.advance(3600000);
    QCoreApplication::processEvents();
    QCOMPARE(fired.count(), 1);
}

void TestClock::stoppedTimerDoesNotFire()
{
    ManualClock clock;
    SpiedTimer spied(clock, true, Qt::CoarseTimer);
    ClockTimer *timer = spied.timer;
    QSignalSpy &fired = spied.fired;
    timer->start(100);
    clock.advance(100); // due, its firing queued
    timer->stop();
    QVERIFY(!timer->isActive());
    QCoreApplication::processEvents();
    QCOMPARE(fired.count(), 0);
    // Started again, it counts from the clock's time then.
    timer->start();
    checkFallsDueAfter(clock, spied, 100);
    QCOMPARE(fired.count(), 1);
}

void TestClock::repeatingTimerFiresForEveryInterval()
{
    ManualClock clock;
    SpiedTimer spied(clock, false, Qt::CoarseTimer);
    ClockTimer *timer = spied.timer;
    QSignalSpy &fired = spied.fired;
    timer->setInterval(1000);
    QVERIFY(!timer->isSingleShot());
    timer->start();
    clock.advance(3000);
    QTRY_COMPARE(fired.count(), 3);
    QVERIFY(timer->isActive());
    checkFallsDueAfter(clock, spied, 1000);
    QCOMPARE(fired.count(), 4);
}

void TestClock::dataWaitEndsWithData_data()
{
    QTest::addColumn<ManualClock::Peer>("peer");
    QTest::newRow("live") << ManualClock::Peer::Live;
    QTest::newRow("quiet") << ManualClock::Peer::Quiet;
    QTest::newRow("silent, data already there") << ManualClock::Peer::Silent;
}

void TestClock::dataWaitEndsWithData()
{
    QFETCH(ManualClock::Peer, peer);
    SocketPair pair;
    QVERIFY(pair.connect());
    ManualClock clock;
    clock.setPeer(peer);
    pair.peer->write("answer");
    // Written on a local socket, the bytes are at the device's end at once
    // (all that a wait for a silent peer takes).
    QVERIFY(pair.peer->waitForBytesWritten(5000));
    QVERIFY(clock.waitForReadyRead(pair.device, 10000));
    QCOMPARE(pair.device.readAll(), QByteArray("answer"));
    // Time spent while data flows is not counted.
    QCOMPARE(clock.nowMs(), qint64(0));
}

void TestClock::dataWaitRunsOut_data()
{
    QTest::addColumn<ManualClock::Peer>("peer");
    QTest::addColumn<int>("waitMs");
    QTest::addColumn<int>("realMinMs"); // real time the wait must take at least

    QTest::newRow("live") << ManualClock::Peer::Live << 200 << 200;
    QTest::newRow("quiet") << ManualClock::Peer::Quiet << 60000 << ManualClock::kQuietGraceMs;
    QTest::newRow("silent") << ManualClock::Peer::Silent << 60000 << 0;
}

void TestClock::dataWaitRunsOut()
{
    QFETCH(ManualClock::Peer, peer);
    QFETCH(int, waitMs);
    QFETCH(int, realMinMs);
    SocketPair pair;
    QVERIFY(pair.connect());
    ManualClock clock;
    clock.setPeer(peer);
    QElapsedTimer wall;
    wall.start();
    QVERIFY(!clock.waitForReadyRead(pair.device, waitMs));
    QVERIFY(wall.elapsed() >= realMinMs - 5); // the poll's own rounding
    QVERIFY(wall.elapsed() < 30000);
    QCOMPARE(clock.nowMs(), qint64(waitMs));
}

void TestClock::scriptedRunOutsAreUsedUp()
{
    SocketPair pair;
    QVERIFY(pair.connect());
    ManualClock clock;
    clock.runOutNextDataWaits(2);
    QVERIFY(!clock.waitForReadyRead(pair.device, 500));
    QVERIFY(!clock.waitForReadyRead(pair.device, 300));
    QCOMPARE(clock.nowMs(), qint64(800));
    // The third wait is live again: it runs its length in real time.
    QElapsedTimer wall;
    wall.start();
    QVERIFY(!clock.waitForReadyRead(pair.device, 100));
    QVERIFY(wall.elapsed() >= 95); // the poll's own rounding
    QCOMPARE(clock.nowMs(), qint64(900));
}

void TestClock::quietPeerKeepsATimerAliveWhileItSends()
{
    // The peer sends a byte every 100 ms for a while, then stops: the 60 s
    // timer falls due once the grace has passed after the last byte, and
    // the clock reads the whole 60 s.
    SocketPair pair;
    QVERIFY(pair.connect());
    ManualClock clock;
    clock.setPeer(ManualClock::Peer::Quiet);
    clock.watch(&pair.device);
    SpiedTimer spied(clock, true);
    ClockTimer *timer = spied.timer;
    QSignalSpy &fired = spied.fired;
    int sent = 0;
    QTimer sender;
    sender.setTimerType(Qt::PreciseTimer);
    connect(&sender, &QTimer::timeout, pair.peer, [&] {
        if (sent == 5) {
            sender.stop();
            return;
        }
        ++sent;
        pair.peer->write("x");
    });
    QElapsedTimer wall;
    timer->start(60000);
    wall.start();
    sender.start(100);
    QVERIFY(fired.wait(30000));
    QCOMPARE(sent, 5);
    QCOMPARE(pair.device.bytesAvailable(), qint64(5));
    // Timers and polls round to the millisecond.
    QVERIFY2(wall.elapsed() >= 5 * 100 + ManualClock::kQuietGraceMs - 20,
             qPrintable(QString::number(wall.elapsed())));
    QCOMPARE(clock.nowMs(), qint64(60000));
}

void TestClock::liveTimerRunsInRealTime()
{
    ManualClock clock;
    SpiedTimer spied(clock, true);
    ClockTimer *timer = spied.timer;
    QSignalSpy &fired = spied.fired;
    QElapsedTimer wall;
    wall.start();
    timer->start(150);
    QVERIFY(fired.wait(5000));
    QVERIFY(wall.elapsed() >= 145);
    QCOMPARE(clock.nowMs(), qint64(150));
}

// --- Virtual clock ----------------------------------------------------------------

void TestClock::virtualTimersFireInDeadlineOrder()
{
    VirtualClock clock;
    QObject owner;
    QStringList fired;
    const auto timer = [&](const QString &name, int ms) {
        ClockTimer *t = clock.createTimer(Qt::PreciseTimer, &owner);
        t->setSingleShot(true);
        QObject::connect(t, &ClockTimer::timeout, &owner, [&fired, &clock, name] {
            fired << QStringLiteral("%1@%2").arg(name).arg(clock.nowMs());
        });
        t->start(ms);
        return t;
    };
    timer(QStringLiteral("late"), 300);
    timer(QStringLiteral("early"), 100);
    timer(QStringLiteral("same, started first"), 200);
    timer(QStringLiteral("same, started second"), 200);
    ClockTimer *stopped = timer(QStringLiteral("stopped"), 150);
    stopped->stop();
    clock.advance(299);
    QCOMPARE(fired,
             (QStringList{"early@100", "same, started first@200", "same, started second@200"}));
    QCOMPARE(clock.nowMs(), qint64(299));
    clock.advance(1);
    QCOMPARE(fired.last(), QStringLiteral("late@300"));
    QCOMPARE(fired.size(), 4);
    QCOMPARE(clock.activeTimers(), 0);
}

void TestClock::virtualTimeNeverWaitsRealTime()
{
    VirtualClock clock;
    PipeDevice device;
    PipeDevice peer;
    PipeDevice::join(&device, &peer);
    QElapsedTimer wall;
    wall.start();
    clock.sleep(60000);
    QVERIFY(!clock.waitForReadyRead(device, 60000));
    QCOMPARE(clock.nowMs(), qint64(120000));
    // Data already there ends the wait at once and moves nothing.
    peer.write("x");
    clock.settle();
    QVERIFY(clock.waitForReadyRead(device, 60000));
    QCOMPARE(clock.nowMs(), qint64(120000));
    // Written bytes are handed over without waiting.
    device.write("abc");
    QVERIFY(clock.waitForBytesWritten(device, 60000));
    QCOMPARE(peer.readAll(), QByteArray("abc"));
    QCOMPARE(clock.nowMs(), qint64(120000));
    QVERIFY(!clock.waitForBytesWritten(device, 500)); // nothing pending
    QCOMPARE(clock.nowMs(), qint64(120500));
    QVERIFY2(wall.elapsed() < 5000, qPrintable(QString::number(wall.elapsed())));
}

void TestClock::runUntilJumpsFromDeadlineToDeadline()
{
    // A peer that answers 700 ms after being asked, and a waiter that gives
    // up after 500 ms and asks again: the first question's answer comes
    // while the second waits.
    VirtualClock clock;
    clock.setBusyProbe([] { return PipeDevice::packetsInFlight() > 0; });
    PipeDevice editor;
    PipeDevice peer;
    PipeDevice::join(&editor, &peer);
    QObject owner;
    QObject::connect(&peer, &QIODevice::readyRead, &owner, [&] {
        peer.readAll();
        ClockTimer *answer = clock.createTimer(Qt::PreciseTimer, &owner);
        answer->setSingleShot(true);
        QObject::connect(answer, &ClockTimer::timeout, &owner, [&] { peer.write("answer\n"); });
        answer->start(700);
    });
    ClockTimer *limit = clock.createTimer(Qt::PreciseTimer, &owner);
    limit->setSingleShot(true);
    int asked = 0;
    const auto ask = [&] {
        ++asked;
        editor.write("question\n");
        limit->start(500);
    };
    QObject::connect(limit, &ClockTimer::timeout, &owner, ask);
    ask();
    QVERIFY(clock.runUntil([&] { return editor.canReadLine(); }));
    // Asked at 0 and at 500, answered at 700.
    QCOMPARE(asked, 2);
    QCOMPARE(clock.nowMs(), qint64(700));
    QCOMPARE(editor.readLine(), QByteArray("answer\n"));
}

void TestClock::runUntilGivesUpWithoutTimers()
{
    VirtualClock clock;
    bool never = false;
    QVERIFY(!clock.runUntil([&] { return never; }));
    QCOMPARE(clock.nowMs(), qint64(0));
    // Nor does it go past its limit.
    QObject owner;
    ClockTimer *timer = clock.createTimer(Qt::PreciseTimer, &owner);
    timer->setSingleShot(true);
    timer->start(2000);
    QVERIFY(!clock.runUntil([&] { return never; }, 1000));
    QVERIFY(timer->isActive());
    QVERIFY(clock.runUntil([&] { return !timer->isActive(); }));
    QCOMPARE(clock.nowMs(), qint64(2000));
}

void TestClock::virtualRepeatingTimerFiresForEveryInterval()
{
    VirtualClock clock;
    SpiedTimer spied(clock, false);
    spied.timer->start(100);
    clock.advance(350);
    QCOMPARE(spied.fired.count(), 3);
    QVERIFY(spied.timer->isActive());
    spied.timer->stop();
    clock.advance(1000);
    QCOMPARE(spied.fired.count(), 3);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"

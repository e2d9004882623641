// One exchange at a time on the controller's serial link: a command chosen
// while another exchange runs waits for its turn, and both end as each would
// alone. The main window talks to a controller that carries its bytes at a
// serial line's pace, so that the first exchange is still running when the
// second is chosen; the controller's record of what it received shows
// whether the two interleaved. The controller runs in process and the
// window in virtual time; the rows marked "simulator" run end to end against
// the simulated controller on a pseudo-terminal, the window on a
// ManualClock.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "controller/controllerlink.h"
#include "controllersim.h"
#include "controllerwindow.h"
#include "eventwait.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "firmware/firmwareupgrade.h"
#include "listedports.h"
#include "manualclock.h"
#include "virtualclock.h"
#include "virtualclocktimer.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>

namespace {
enum class Command { Read, Send, Log, Light, PresenceCheck, Flash };

using Peer = ControllerWindow::Peer;

// The simulator's line: 2576 bytes take about two thirds of a second.
const QString kLineRate = QStringLiteral("38400");
// The in-process controller's: 2576 bytes take 1.34 s of the clock, longer
// than the presence check's interval, so that the check falls due during a
// read wherever its second stands.
const QString kInProcessLineRate = QStringLiteral("19200");
const QString kWaitingText = QStringLiteral("1 command waiting");
constexpr int kPresenceCheckMs = 1000;
constexpr int kEndMs = 60000;
// More than the data waits of every connection attempt while the controller,
// left in its boot loader by the stand-in flasher, does not answer.
constexpr int kRunOutsAfterFlash = 1000;
// The backlight levels of one slider drag; only the last goes out.
const QList<int> kLightDrag{200, 150, 100};

// The wire as it would be had no command line been sent again. A controller
// slower than a query's wait for its reply (a loaded machine can be that
// slow) is asked again: the command line then follows itself, once per wait
// that ran out.
QByteArray withoutRepeats(QByteArray wire, int runOuts)
{
    for (const QByteArray &line : {QByteArrayLiteral("getconfig\n"), QByteArrayLiteral("log\n"),
                                   QByteArrayLiteral("version\n"), QByteArrayLiteral("light\n")}) {
        for (int at = wire.indexOf(line + line); runOuts > 0 && at >= 0;
             at = wire.indexOf(line + line, at)) {
            wire.remove(at, line.size());
            --runOuts;
        }
    }
    return wire;
}
// Watches a widget: whether the first paint and the first key press that
// reach it come while `busy` holds. Key presses stop here.
struct LiveProbe : QObject
{
    explicit LiveProbe(std::function<bool()> busy)
        : busy(std::move(busy))
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            if (paints++ == 0)
                firstPaintWhileBusy = busy();
        } else if (event->type() == QEvent::KeyPress) {
            if (keys++ == 0)
                firstKeyWhileBusy = busy();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

    std::function<bool()> busy;
    int paints = 0;
    int keys = 0;
    bool firstPaintWhileBusy = false;
    bool firstKeyWhileBusy = false;
};
} // namespace
Q_DECLARE_METATYPE(Command)

class TestExchangeQueue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void overlappingPair_data();
    void overlappingPair();
    void transferTextStaysWhilePointerOverGrid();

private:
    MainWindow &connectedWindow(ControllerWindow &fixture);
    // Chooses `command` in the window.
    void choose(ControllerWindow &fixture, Command command);
    // What the command, run alone, writes to the controller; `image`: the
    // configuration a send takes at its turn.
    // `controllerKnown`: this connection already read the controller's
    // configuration, so a send needs no read of its own first.
    static QByteArray wireOf(Command command, const QByteArray &image, bool controllerKnown);
    // The log line a command leaves when it succeeds (empty: none).
    static QString logLineOf(Command command);

    QTemporaryDir scratch;
    QString standInFlasher;
    QByteArray served; // the controller's configuration
};

void TestExchangeQueue::initTestCase()
{
    TestSupport::isolateSettings();
    // A prompt that nobody expects fails the test instead of hanging it.
    TestSupport::closeStrayDialogs();
    QVERIFY(scratch.isValid());
    standInFlasher = scratch.filePath(QStringLiteral("bossac-stand-in"));
    QFile script(standInFlasher);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf 'Erase flash\\n'\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    served = TestSupport::onDeviceConfiguration().image();
}

void TestExchangeQueue::init()
{
    TestSupport::clearSettings();
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), false);
    // Kept out of the flash row's wire: no read before the flash.
    QSettings().setValue(QStringLiteral("PreserveConfOnUpgrade"), false);
}

MainWindow &TestExchangeQueue::connectedWindow(ControllerWindow &fixture)
{
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    environment.flasherProgram = standInFlasher;
    return fixture.open({QStringLiteral("--line-rate"),
                         fixture.inProcess() ? kInProcessLineRate : kLineRate,
                         QStringLiteral("--config-file"),
                         fixture.writeFile(QStringLiteral("device.talox"), served)},
                        environment);
}

void TestExchangeQueue::choose(ControllerWindow &fixture, Command command)
{
    MainWindow &w = fixture.window();
    Ui::MainWindow *f = probe(w).form();
    switch (command) {
    case Command::Read:
        f->actionGet_configuration->trigger();
        break;
    case Command::Send:
        f->actionSet_configuration->trigger();
        break;
    case Command::Log:
        f->actionGet_log->trigger();
        break;
    case Command::Light:
        for (int level : kLightDrag)
            probe(w).lightControl()->setValue(level);
        break;
    case Command::PresenceCheck:
        // The controller seems gone: a check that ran now would close the
        // port in the middle of the exchange. In process the clock goes to
        // the check's next second (the exchange runs on to there), against
        // the simulator it moves a second on at once.
        fixture.ports().ports.clear();
        if (VirtualClock *clock = fixture.virtualClock())
            clock->advanceTo(
                static_cast<VirtualClockTimer *>(probe(w).link().presenceTimer())->deadline());
        else
            fixture.advance(kPresenceCheckMs);
        break;
    case Command::Flash:
        f->actionUpgrade_firmware->trigger();
        break;
    }
}

QByteArray TestExchangeQueue::wireOf(Command command, const QByteArray &image, bool controllerKnown)
{
    switch (command) {
    case Command::Read:
        return "getconfig\n";
    case Command::Send:
        // A send keeps a copy of what it overwrites: unknown, it is read first.
        return (controllerKnown ? QByteArray() : QByteArray("getconfig\n")) + "setconfig\n2576\n"
            + image;
    case Command::Log:
        return "log\n";
    case Command::Light:
        return "light " + QByteArray::number(kLightDrag.last()) + "\n";
    case Command::PresenceCheck:
    case Command::Flash:
        break;
    }
    return QByteArray();
}

QString TestExchangeQueue::logLineOf(Command command)
{
    switch (command) {
    case Command::Read:
        return QStringLiteral("getConfiguration : OK");
    case Command::Send:
        return QStringLiteral("sendConfiguration : OK");
    case Command::Log:
        return QStringLiteral("showLog : OK");
    case Command::Flash:
        return QStringLiteral("Flash finished.");
    case Command::Light:
    case Command::PresenceCheck:
        break;
    }
    return QString();
}

void TestExchangeQueue::overlappingPair_data()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<Command>("first");
    QTest::addColumn<Command>("second");
    // The second command waits for its turn (the status bar says so); a
    // presence check is skipped instead.
    QTest::addColumn<bool>("waits");

    QTest::newRow("read + send") << Peer::InProcess << Command::Read << Command::Send << true;
    QTest::newRow("send + read") << Peer::InProcess << Command::Send << Command::Read << true;
    QTest::newRow("read + log") << Peer::InProcess << Command::Read << Command::Log << true;
    QTest::newRow("light during a send")
        << Peer::InProcess << Command::Send << Command::Light << true;
    QTest::newRow("presence check during a read")
        << Peer::InProcess << Command::Read << Command::PresenceCheck << false;
    QTest::newRow("read + send, simulator")
        << Peer::Simulator << Command::Read << Command::Send << true;
    // The touch that starts the boot loader is a serial port's, so the
    // flash runs end to end only.
    QTest::newRow("flash asked during a read, simulator")
        << Peer::Simulator << Command::Read << Command::Flash << true;
}

void TestExchangeQueue::overlappingPair()
{
    QFETCH(Peer, peer);
    QFETCH(Command, first);
    QFETCH(Command, second);
    QFETCH(bool, waits);

    ControllerWindow fixture(peer);
    auto *w = &connectedWindow(fixture);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    const QList<SerialPortEntry> plugged = fixture.ports().ports;
    const QByteArray before = fixture.received();
    const QByteArray recordBefore = probe(*w).record().image();
    qint64 flashEndedAt = -1;
    connect(&probe(*w).firmwareUpgrade(), &FirmwareUpgrade::flashEnded, this, [&] {
        flashEndedAt = fixture.clock()->nowMs();
        if (ManualClock *clock = fixture.manualClock())
            clock->runOutNextDataWaits(kRunOutsAfterFlash);
    });

    // The second command is chosen while the first one's data flows (its
    // progress bar shows).
    choose(fixture, first);
    QVERIFY(fixture.waitUntil([&] { return probe(*w).progress()->isVisible(); }));
    QVERIFY(probe(*w).link().isBusy());
    const QString runningText = w->statusBar()->currentMessage();
    QVERIFY(!runningText.isEmpty());
    choose(fixture, second);
    auto *note = w->findChild<QLabel *>(QStringLiteral("queueNote"));
    QVERIFY(note);
    if (waits) {
        // Said beside what runs, whose text and progress stay in sight.
        QCOMPARE(note->text(), kWaitingText);
        QVERIFY(note->isVisible());
        QCOMPARE(w->statusBar()->currentMessage(), runningText);
        QVERIFY(probe(*w).progress()->isVisible());
    }
    // The window stays live meanwhile: a repaint asked for now and a key
    // pressed now are served while the exchange still runs (in process the
    // clock stands still meanwhile, so the exchange waits for it).
    QVERIFY(probe(*w).link().isBusy());
    QWidget *view = probe(*w).logView()->viewport();
    LiveProbe live([&] { return probe(*w).link().isBusy(); });
    view->installEventFilter(&live);
    view->update();
    QCoreApplication::postEvent(
        view, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QVERIFY(EventWait::until([&] { return live.paints > 0 && live.keys > 0; }, kEndMs));
    view->removeEventFilter(&live);
    QVERIFY(live.firstPaintWhileBusy);
    QVERIFY(live.firstKeyWhileBusy);

    QVERIFY(fixture.waitForExchanges());
    if (second == Command::Flash) {
        QVERIFY(fixture.waitUntil([&] { return flashEndedAt >= 0; }));
        QVERIFY(fixture.waitUntil(
            [&] { return !probe(*w).firmwareUpgrade().isWaitingForController(); }));
        QVERIFY(fixture.waitForExchanges());
        if (ManualClock *clock = fixture.manualClock())
            clock->runOutNextDataWaits(0);
    }

    // Each exchange ran whole, one after the other: a send takes the record
    // as the first exchange left it.
    const QByteArray image = probe(*w).record().image();
    const QByteArray expected
        = wireOf(first, recordBefore, false) + wireOf(second, image, first == Command::Read);
    // The last bytes written may still be on the simulated line when the
    // exchange has ended on the window's side.
    fixture.waitUntil([&] { return fixture.received().size() - before.size() >= expected.size(); });
    const QByteArray wire = fixture.received().mid(before.size());
    if (second == Command::Flash) {
        // After the flash the controller is looked for again.
        QCOMPARE(wire.left(expected.size()), expected);
        QVERIFY(fixture.simulator()->bootLog().contains(QStringLiteral("1200-baud touch")));
    } else if (fixture.inProcess()) {
        // Nothing is slow in process but the line: no command goes twice.
        QCOMPARE(wire, expected);
    } else {
        QCOMPARE(withoutRepeats(wire, fixture.dataWaitsRunOut()), expected);
    }

    // Each ended as it would alone, in the order they were chosen.
    const QString log = probe(*w).logView()->toPlainText();
    int at = 0;
    for (Command command : {first, second}) {
        const QString line = logLineOf(command);
        if (line.isEmpty())
            continue;
        const int found = log.indexOf(line, at);
        QVERIFY2(found >= 0, qPrintable(line + QStringLiteral(" in:\n") + log));
        at = found + line.size();
    }
    QVERIFY(!log.contains(QStringLiteral("Timeout")));
    if (first == Command::Read || second == Command::Read)
        QCOMPARE(probe(*w).record().image(), served);
    if (second == Command::Light)
        QVERIFY(probe(*w).isLightChanged());
    if (second == Command::PresenceCheck) {
        // Skipped during the read; the next check, with the link idle, sees
        // the controller gone.
        QVERIFY(!log.contains(QStringLiteral("Disconnected")));
        QCOMPARE(probe(*w).currentLinkState(), Connected);
        fixture.advance(kPresenceCheckMs);
        QVERIFY(fixture.waitUntil([&] { return probe(*w).currentLinkState() == NoController; }));
        fixture.ports().ports = plugged;
    }
    QVERIFY(w->statusBar()->currentMessage() != kWaitingText);
    QVERIFY(note->isHidden());
}

void TestExchangeQueue::transferTextStaysWhilePointerOverGrid()
{
    ControllerWindow fixture;
    auto *w = &connectedWindow(fixture);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QWidget *gridList = probe(*w).pageWidgets(0).knobBlock[0];
    const auto hover
        = [gridList](const QString &tip) { TestSupport::hoverStatusTip(gridList, tip); };
    const QString reading = QStringLiteral("Reading configuration...");

    choose(fixture, Command::Read);
    QVERIFY(fixture.waitUntil([&] { return probe(*w).progress()->isVisible(); }));
    QCOMPARE(w->statusBar()->currentMessage(), reading);
    hover(QStringLiteral("Block/Param"));
    QCOMPARE(w->statusBar()->currentMessage(), reading);
    hover(QString());
    QCOMPARE(w->statusBar()->currentMessage(), reading);
    QVERIFY(probe(*w).progress()->isVisible());

    QVERIFY(fixture.waitForExchanges());
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("getConfiguration : OK")));
    // Over, the tips show again.
    hover(QStringLiteral("Block/Param"));
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Block/Param"));
}

QTEST_MAIN(TestExchangeQueue)
#include "tst_exchangequeue.moc"

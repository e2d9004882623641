// The main window talking to a controller: discovery, start-up read,
// presence check, transfer commands and the short controller commands, with
// the exact bytes on the wire. The controller runs in process (a scripted
// controller on a byte pipe) and the window in virtual time: every timeout
// is checked on the clock's time and none is waited out. The rows marked
// "simulator" run the same end to end, against the simulated controller on a
// pseudo-terminal, the window on a ManualClock.

#include "editor/pagecommands.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/builtinconfigs.h"
#include "controller/clocktimer.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"
#include "controller/controllerprotocol.h"
#include "controllerwindow.h"
#include "eventwait.h"
#include "listedports.h"
#include "manualclock.h"
#include "dialogs/mywidgetaction.h"
#include "testsupport.h"
#include "editor/confighistory.h"
#include "editor/pageeditor.h"
#include "windowprobe.h"

#include <QUndoStack>

#include <QAbstractButton>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

#include <cstring>

namespace {
// Discovery has to match both numbers: the decoy ports in discoveryTakesTheFirstMatchingPort()
// each get one of them right and the other wrong.
constexpr quint16 kVendor = 0x16D0;
constexpr quint16 kProduct = 0x0A3F;
using TestSupport::kBaseTitle;
// The interval the presence timer is expected to have, and also the step by which the tests move
// the clock to bring about one check. If the program's interval changes, this has to change with
// it.
constexpr int kPresenceCheckMs = 1000;
// How soon the title tells that the controller has gone, on the link's clock.
constexpr qint64 kPresenceNoticeMs = 1500;

using Peer = ControllerWindow::Peer;

// What the splash screen of the last window built by splashWatched() showed.
QStringList lastSplashMessages;

// The observer writes to a list at file level, so it stays valid after this function has returned.
// The list is emptied here, which keeps the messages of an earlier window out of the next test's
// checks; call this once per window, before opening it.
EditorEnvironment splashWatched()
{
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    lastSplashMessages.clear();
    environment.splashObserver = [](const QString &text) { lastSplashMessages << text; };
    return environment;
}

// A table with the peer as its first column and its two rows: in process,
// and end to end against the simulator.
void peerRows()
{
    // Serves as the whole data function of the tests that need no further column. A table with
    // more columns adds "peer" itself, as sendConfiguration_data() does.
    QTest::addColumn<Peer>("peer");
    QTest::newRow("in process") << Peer::InProcess;
    QTest::newRow("simulator") << Peer::Simulator;
}

// A configuration image that is easy to recognise: the default one with
// page 1 renamed.
QByteArray recognisableImage()
{
    ConfigRecord r;
    r.makeBlank();
    r.loadImage(BuiltinConfigs::defaultImage());
    // Nine letters and the two written zeros make the 11 bytes; the literal's own terminator would
    // be a twelfth and is not copied. The name therefore ends inside the copied bytes, and
    // pageName(0) is expected to give the nine letters alone.
    std::memcpy(r.pages[0].name, "SIMULATED\0\0", 11);
    r.setCcChannel(7);
    return r.image();
}

// Answers the next popup menu, once it shows, by choosing the entry with
// `text`; `entries` receives the texts of that menu's entries.
void chooseFromNextPopup(const QString &text, QList<QStringList> *entries)
{
    // Call this before the action that opens the menu. The list behind `entries` is filled when
    // the menu shows, so it has to live until then.
    TestSupport::answerNextPopupMenu({text}, entries);
}
} // namespace

// The tests share a pattern: build a ControllerWindow, open a window on it with switches that
// script the controller, trigger actions, then wait on the fixture before checking. The checks
// compare the bytes the controller received, the log text and the record. A wait has to come
// before a check on anything the exchange produces, since commands go out and replies come in
// through the event loop.
class TestControllerLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Qt Test finds a data function by the test's name with _data added, so each test that runs
    // against both peers needs its own forwarding function here.
    void startupReadsTheControllersConfiguration_data() { peerRows(); }
    void startupReadsTheControllersConfiguration();
    void startupWithoutReadingKeepsTheDefault();
    void discoveryTakesTheFirstMatchingPort();
    void silentControllerLeavesFlashingAvailable();
    void unplugAndReplug_data() { peerRows(); }
    void unplugAndReplug();
    void sendConfiguration_data();
    void sendConfiguration();
    void getConfigurationFailures_data();
    void getConfigurationFailures();
    void retryQuestionHoldsNothingUp_data();
    void retryQuestionHoldsNothingUp();
    void getConfigurationOlderFirmware();
    void getConfigurationAsksAboutUnsavedChanges();
    void getConfigurationIsOneUndoStep_data() { peerRows(); }
    void getConfigurationIsOneUndoStep();
    void lightIsSentAndSavedAtExit_data() { peerRows(); }
    void lightIsSentAndSavedAtExit();
    void untouchedLightSendsNoSaveLight();
    void shortCommands();
    void showLog();
    void showPageFromTheTabMenu();

private:
    // A window connected to the controller of `fixture`, started with
    // `switches`.
    static MainWindow &connectedWindow(ControllerWindow &fixture, const QStringList &switches,
                                       bool readOnStartup = false);
};

// Qt Test runs this once before the first init(), so the settings are isolated by the time init()
// clears them.
void TestControllerLink::initTestCase()
{
    TestSupport::isolateSettings();
}

// Runs before each test function and again before each data row, so a ReadConfOnStartup value
// written by one of them does not reach the next.
void TestControllerLink::init()
{
    TestSupport::clearSettings();
}

MainWindow &TestControllerLink::connectedWindow(ControllerWindow &fixture,
                                                const QStringList &switches, bool readOnStartup)
{
    // Written before the window opens, because the start-up read depends on it. A test that opens
    // its window without this helper has to write the setting itself.
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), readOnStartup);
    return fixture.open(switches, splashWatched());
}

// The controller is given an image that differs from the built-in default, so a window that fell
// back to the default would fail the comparisons. The absent "Defaulted config" line is the
// counterpart of startupWithoutReadingKeepsTheDefault(), which expects it.
void TestControllerLink::startupReadsTheControllersConfiguration()
{
    QFETCH(Peer, peer);
    ControllerWindow fixture(peer);
    const QByteArray image = recognisableImage();
    auto *w = &connectedWindow(
        fixture,
        {QStringLiteral("--config-file"), fixture.writeFile(QStringLiteral("c.talox"), image)},
        true);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QCOMPARE(probe(*w).controllerVersionText(), QStringLiteral("1.5.4\r\n"));
    QCOMPARE(probe(*w).record().image(), image);
    QCOMPARE(probe(*w).record().pageName(0), QByteArray("SIMULATED"));
    QVERIFY(!probe(*w).isModified());
    QVERIFY(lastSplashMessages.contains(kBaseTitle + " - Reading TALOX configuration\n"));
    const QString log = probe(*w).logView()->toPlainText();
    QVERIFY(log.contains(QStringLiteral("TALOX™ version 1.5.4")));
    QVERIFY(log.contains(QStringLiteral("getConfiguration : OK")));
    QVERIFY(!log.contains(QStringLiteral("Defaulted config")));
    QCOMPARE(w->QMainWindow::windowTitle(),
             kBaseTitle + QStringLiteral(" [connected to TALOX™ version 1.5.4]"));
    // Every controller command is available.
    Ui::MainWindow *f = probe(*w).form();
    for (QAction *a : {f->actionGet_configuration, f->actionSet_configuration, f->actionReset_TALOX,
                       f->actionIdentify_connected_TALOX, f->actionGet_log,
                       f->actionUpgrade_firmware, f->actionUpgrade_from_file})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(probe(*w).lightControl()->isEnabled());
    // The grid shows the controller's configuration.
    QCOMPARE(probe(*w).form()->tabWidget->tabText(0), QStringLiteral("SIMULATED"));
    // What start-up read is where the history starts.
    QCOMPARE(probe(*w).history().stack()->count(), 0);
    // Compares the whole stream, not a part of it: this fixes the order of the three queries and
    // also shows that no light level and no second read went out.
    QCOMPARE(fixture.received(), QByteArray("version\nlight\ngetconfig\n"));
}

// The light query is "light" followed directly by a newline, while setting a level puts a space
// and a number after the word. Searching for "light " with the space therefore finds a level that
// was sent and passes over the query made at start-up.
void TestControllerLink::startupWithoutReadingKeepsTheDefault()
{
    ControllerWindow fixture;
    auto *w = &connectedWindow(fixture, {}, false);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QCOMPARE(probe(*w).record().pageName(0), QByteArray("AMP"));
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("Defaulted config")));
    QVERIFY(!fixture.received().contains("getconfig"));
    // The level equals the slider's: nothing is sent back.
    QVERIFY(!fixture.received().contains("light "));
    QVERIFY(!probe(*w).isLightChanged());
}

// The order of the plug calls is the order of the port list, and the test depends on it. The
// controller is started first and plugged later by hand, so that the decoys can be put in front of
// it.
void TestControllerLink::discoveryTakesTheFirstMatchingPort()
{
    ControllerWindow fixture;
    QVERIFY(fixture.start());
    ListedPorts &lister = fixture.ports();
    // Ports that must be ignored come first; then the controller, then a
    // second controller that is never opened.
    lister.plug(QStringLiteral("/dev/null-wrong-vendor"), 0x1234, kProduct);
    lister.plug(QStringLiteral("/dev/null-wrong-product"), kVendor, 0x0001);
    // Built by hand and appended to the list directly, so that the entry has a name but no
    // identifiers set.
    SerialPortEntry noIds;
    noIds.portName = QStringLiteral("/dev/null-no-ids");
    lister.ports << noIds;
    fixture.plugController();
    lister.plug(QStringLiteral("/dev/does-not-exist"));
    // This test does not go through connectedWindow(), so it switches the start-up read off
    // itself, before the window opens.
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), false);
    MainWindow &w = fixture.openWindow(splashWatched());
    QCOMPARE(probe(w).currentLinkState(), Connected);
    QCOMPARE(probe(w).controllerPort(), fixture.portName());
}

// NoAnswer is not the same as NoController: the port is there but the version query got no reply.
// The firmware actions stay enabled in this state, while commands that need a working exchange are
// disabled. In unplugAndReplug(), with no port left, the firmware upgrade is disabled too.
void TestControllerLink::silentControllerLeavesFlashingAvailable()
{
    ControllerWindow fixture;
    // The controller never answers: every wait for its reply runs out.
    auto *w = &connectedWindow(fixture, {QStringLiteral("--silent")}, false);
    QCOMPARE(probe(*w).currentLinkState(), NoAnswer);
    // Every attempt waited its whole time on the clock.
    QVERIFY(fixture.clock()->nowMs()
            >= ControllerProtocol::kQueryAttempts * ControllerProtocol::kQueryDataWaitMs);
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("TALOX™ did not answer")));
    QCOMPARE(w->QMainWindow::windowTitle(),
             kBaseTitle + QStringLiteral(" [TALOX™ did not answer]"));
    Ui::MainWindow *f = probe(*w).form();
    QVERIFY(f->actionUpgrade_firmware->isEnabled());
    QVERIFY(f->actionUpgrade_from_file->isEnabled());
    QVERIFY(!f->actionGet_configuration->isEnabled());
    QVERIFY(!f->actionSet_configuration->isEnabled());
    QVERIFY(!probe(*w).lightControl()->isEnabled());
    // The number of attempts is written out here, so a change to kQueryAttempts shows up as a
    // change on the wire. Equality also proves that the light query is not sent when the version
    // query fails.
    QCOMPARE(fixture.received(), QByteArray("version\n").repeated(10));
    QCOMPARE(probe(*w).record().pageName(0), QByteArray("AMP"));
}

void TestControllerLink::unplugAndReplug()
{
    QFETCH(Peer, peer);
    ControllerWindow fixture(peer);
    auto *w = &connectedWindow(fixture, {});
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    ListedPorts &lister = fixture.ports();
    // A copy, so that replugging restores the same entries after the list has been cleared.
    const QList<SerialPortEntry> plugged = lister.ports;

    // The presence check runs every second of the clock.
    ClockTimer *presence = probe(*w).link().presenceTimer();
    QVERIFY(presence->isActive());
    QCOMPARE(presence->interval(), kPresenceCheckMs);
    // The port vanishes from the list, but the controller itself is not stopped. That is why the
    // same port can be opened again once the list is restored.
    lister.ports.clear();
    fixture.advance(kPresenceCheckMs);
    QVERIFY(fixture.waitUntil([&] { return probe(*w).currentLinkState() == NoController; }));
    QVERIFY(probe(*w).logView()->toPlainText().endsWith(QStringLiteral("Disconnected")));
    QVERIFY(probe(*w).controllerPort().isEmpty());
    QVERIFY(!probe(*w).form()->actionGet_configuration->isEnabled());
    QVERIFY(!probe(*w).form()->actionUpgrade_firmware->isEnabled());
    QCOMPARE(w->QMainWindow::windowTitle(), kBaseTitle);

    lister.ports = plugged;
    fixture.advance(kPresenceCheckMs);
    QVERIFY(fixture.waitUntil([&] { return probe(*w).currentLinkState() == Connected; }));
    // One line comes from start-up and one from the reconnection, so the log is kept across the
    // unplugging.
    QVERIFY(probe(*w).logView()->toPlainText().count(QStringLiteral("TALOX™ version 1.5.4")) == 2);
    QVERIFY(probe(*w).form()->actionGet_configuration->isEnabled());
    // The port was opened again, and the controller asked again.
    QCOMPARE(fixture.received().count("version\n"), 2);
}

// The number of entries in logLines matters as well as their text: the test expects exactly that
// many new lines. In the checksum row the controller sends two lines after its checksum, and each
// is logged as its own OK.
void TestControllerLink::sendConfiguration_data()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QStringList>("logLines");
    QTest::newRow("ok") << Peer::InProcess << QStringList{}
                        << QStringList{"sendConfiguration : OK"};
    QTest::newRow("ok, simulator")
        << Peer::Simulator << QStringList{} << QStringList{"sendConfiguration : OK"};
    QTest::newRow("checksum, two lines")
        << Peer::InProcess
        << QStringList{"--setconfig-answer", "CRC?", "--lines-after-checksum", "2"}
        << QStringList{"sendConfiguration : OK", "sendConfiguration : OK"};
    QTest::newRow("other answer") << Peer::InProcess << QStringList{"--setconfig-answer", "BUSY"}
                                  << QStringList{"sendConfiguration : BUSY\r\n"};
}

void TestControllerLink::sendConfiguration()
{
    QFETCH(Peer, peer);
    QFETCH(QStringList, switches);
    QFETCH(QStringList, logLines);
    ControllerWindow fixture(peer);
    auto *w = &connectedWindow(fixture, switches);
    probe(*w).changeRecord([](ConfigRecord &r) { r.setCcChannel(9); });
    // Marked as modified so that the check at the end means something: sending to the controller
    // must not count as saving to a file.
    probe(*w).setModified(true);
    // The start-up update check (refused by the offline server) logs its
    // line from the event loop, which runs during the send; it is a real
    // connection, waited for in real time.
    QVERIFY(EventWait::until([&] {
        return probe(*w).logView()->toPlainText().contains(
            QStringLiteral("Check for updates : error"));
    }));
    // Taken after the update check has logged its line. Otherwise that line could land among the
    // added ones and upset their count.
    const QString logBefore = probe(*w).logView()->toPlainText();

    QSignalSpy progress(probe(*w).progress(), &QProgressBar::valueChanged);
    probe(*w).form()->actionSet_configuration->trigger();
    QVERIFY(fixture.waitForExchanges());

    QCOMPARE(fixture.storedImage(), probe(*w).record().image());
    // The exchange is the command, the image size in decimal on a line of its own, then the raw
    // image without a terminator. The text is searched for rather than compared whole, because the
    // start-up queries come before it.
    QVERIFY(
        fixture.received().contains(QByteArray("setconfig\n2576\n") + probe(*w).record().image()));
    const QString added = probe(*w).logView()->toPlainText().mid(logBefore.size()).trimmed();
    QCOMPARE(added.split(QLatin1Char('\n')).size(), logLines.size());
    // Splitting an empty text still gives one part, so the count above would pass for one expected
    // line even if nothing had been logged. This loop is what proves the text is there. Expected
    // lines are trimmed because the added text was: "BUSY\r\n" is looked up as "sendConfiguration
    // : BUSY".
    for (const QString &line : logLines)
        QVERIFY2(added.contains(line.trimmed()), qPrintable(added));
    // The progress bar ran to 100 and is hidden again; nothing else changed.
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toInt(), 100);
    QVERIFY(probe(*w).progress()->isHidden());
    QVERIFY(w->statusBar()->currentMessage().isEmpty());
    QVERIFY(probe(*w).isModified());
    QVERIFY(probe(*w).currentFile().isEmpty());
}

void TestControllerLink::getConfigurationFailures_data()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<QStringList>("switches");
    // An empty text means the row makes no claim about the failure's log line, and the test skips
    // that check.
    QTest::addColumn<QString>("logLine");
    // countedReadLimit: the counted read waits out its limit (the peer falls
    // quiet after the partial image).
    QTest::addColumn<bool>("countedReadLimit");
    QTest::newRow("refused") << Peer::InProcess << QStringList{"--config-announce", "255"}
                             << QString() << false;
    QTest::newRow("refused, simulator")
        << Peer::Simulator << QStringList{"--config-announce", "255"} << QString() << false;
    QTest::newRow("short read") << Peer::InProcess << QStringList{"--config-send", "2000"}
                                << QStringLiteral("getConfiguration : Timeout during read") << true;
    QTest::newRow("vanishes") << Peer::InProcess << QStringList{"--vanish-after", "1000"}
                              << QStringLiteral("getConfiguration : Timeout during read") << false;
}

void TestControllerLink::getConfigurationFailures()
{
    QFETCH(Peer, peer);
    QFETCH(QStringList, switches);
    QFETCH(QString, logLine);
    QFETCH(bool, countedReadLimit);
    ControllerWindow fixture(peer);
    auto *w = &connectedWindow(fixture, switches);
    const QByteArray before = probe(*w).record().image();
    // The simulator stops sending after the part of the image it gives.
    if (ManualClock *clock = fixture.manualClock()) {
        clock->watch(probe(*w).link().port());
        clock->setPeer(ManualClock::Peer::Quiet);
    }
    // Read after the window has opened, so that time spent on the start-up queries does not count
    // towards the read's limit.
    const qint64 started = fixture.clock()->nowMs();

    int prompts = 0;
    QString title, text;
    // Installed before the read starts, since the question appears while getConfiguration() is
    // still running. The handler writes to local variables by reference, so it must have run
    // before the test returns.
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Inside the lambda a failed QVERIFY leaves the lambda and not the test. The test then
        // goes on with prompts at 0 and fails at that comparison too.
        QVERIFY(box);
        ++prompts;
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(!fixture.getConfiguration());
    if (ManualClock *clock = fixture.manualClock())
        clock->setPeer(ManualClock::Peer::Live);
    if (countedReadLimit)
        QVERIFY(fixture.clock()->nowMs() - started >= ControllerProtocol::kCountedReadLimitMs);
    // Answering No must end the matter: one question, no second attempt, and the record as it was
    // before.
    QCOMPARE(prompts, 1);
    QCOMPARE(title, QStringLiteral("Error during transfer"));
    QCOMPARE(text, QStringLiteral("Do you want to try again ?"));
    QCOMPARE(probe(*w).record().image(), before);
    if (!logLine.isEmpty())
        QVERIFY(probe(*w).logView()->toPlainText().contains(logLine));
    QVERIFY(!probe(*w).logView()->toPlainText().contains(QStringLiteral("getConfiguration : OK")));
    QVERIFY(probe(*w).progress()->isHidden());
    QVERIFY(!QApplication::overrideCursor());
}

void TestControllerLink::retryQuestionHoldsNothingUp_data()
{
    // What happens while the question waits, and the answer given then.
    QTest::addColumn<bool>("unplug");
    QTest::newRow("commands go out, then no") << false;
    QTest::newRow("controller unplugged, then yes") << true;
}

// Both rows start with a refused read whose question is left open. The test then checks that the
// link is free, does something meanwhile, and answers. In either case the read must report failure
// once, and the record must stay unchanged.
void TestControllerLink::retryQuestionHoldsNothingUp()
{
    QFETCH(bool, unplug);
    ControllerWindow fixture;
    auto *w
        = &connectedWindow(fixture, {QStringLiteral("--config-announce"), QStringLiteral("255")});
    const QByteArray before = probe(*w).record().image();
    auto *commands = w->findChild<ControllerCommands *>(QStringLiteral("controllerCommands"));
    QVERIFY(commands);
    QSignalSpy finished(commands, &ControllerCommands::getConfigurationFinished);

    // The refused read asks whether to try again; the question stays open.
    QPointer<QMessageBox> box;
    // The handler stores the box and leaves it open. The QPointer turns null if the box is
    // deleted, so the later checks on `box` can tell a closed question from an open one.
    TestSupport::answerNextModal(
        [&box](QWidget *modal) { box = qobject_cast<QMessageBox *>(modal); });
    // Triggered directly instead of through fixture.getConfiguration(), because the result comes
    // only after the question has been answered, and the test has work to do before that.
    probe(*w).form()->actionGet_configuration->trigger();
    QVERIFY(fixture.waitUntil([&] { return box && box->isVisible(); }));
    QCOMPARE(box->windowTitle(), QStringLiteral("Error during transfer"));
    QCOMPARE(box->text(), QStringLiteral("Do you want to try again ?"));
    // The read is over while its question waits: nothing runs or waits.
    QVERIFY(!probe(*w).link().isBusy());
    QVERIFY(!QApplication::overrideCursor());

    QMessageBox::StandardButton answer = QMessageBox::No;
    if (unplug) {
        // The presence check notices the controller's going, and the title
        // says so.
        fixture.ports().ports.clear();
        fixture.stopController();
        // The check comes due at most 1000 ms after this moment and the limit is 1500 ms, which
        // leaves 500 ms on the clock for the link to react and the title to change.
        const qint64 unplugged = fixture.clock()->nowMs();
        fixture.advance(kPresenceCheckMs);
        QVERIFY(fixture.waitUntil([&] { return w->QMainWindow::windowTitle() == kBaseTitle; }));
        QVERIFY(fixture.clock()->nowMs() - unplugged <= kPresenceNoticeMs);
        QCOMPARE(probe(*w).currentLinkState(), NoController);
        QVERIFY(probe(*w).logView()->toPlainText().endsWith(QStringLiteral("Disconnected")));
        // Trying again then finds no controller: the read fails as one
        // without a reply, with no second question.
        answer = QMessageBox::Yes;
    } else {
        // Commands chosen meanwhile go out at once, not after the answer.
        probe(*w).form()->actionIdentify_connected_TALOX->trigger();
        // This wait looks at the end of the received bytes, so it has to finish before the slider
        // is moved: once "light 200" has arrived, "where" is no longer the tail.
        QVERIFY(fixture.waitForReceivedTail("where\n"));
        probe(*w).lightControl()->setValue(200);
        QVERIFY(fixture.waitForReceivedTail("light 200\n"));
        QVERIFY(fixture.waitForExchanges());
    }
    QVERIFY(box && box->isVisible());
    // Read together with the line above: the commands or the unplugging were dealt with while the
    // question was open, and the read has not reported its result yet.
    QVERIFY(finished.isEmpty());

    // Marks where the stream stands before the answer. The first read's "getconfig" lies before
    // this offset, so the last check sees just what the answer caused.
    const int sent = fixture.received().size();
    box->button(answer)->click();
    QVERIFY(fixture.waitUntil([&] { return finished.size() == 1; }));
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(fixture.waitForExchanges());
    // Counted again after the exchanges have ended, to catch a second finished signal that arrives
    // late.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(probe(*w).record().image(), before);
    QVERIFY(!probe(*w).logView()->toPlainText().contains(QStringLiteral("getConfiguration : OK")));
    QVERIFY(probe(*w).progress()->isHidden());
    QVERIFY(!QApplication::overrideCursor());
    if (!unplug)
        QVERIFY(!fixture.received().mid(sent).contains("getconfig"));
}

// The controller announces 2539 bytes where the window expects 2576, so the read is turned down on
// the size alone. The empty title tells this notice from the retry question, which has one.
void TestControllerLink::getConfigurationOlderFirmware()
{
    ControllerWindow fixture;
    auto *w
        = &connectedWindow(fixture, {QStringLiteral("--config-announce"), QStringLiteral("2539")});
    const QByteArray before = probe(*w).record().image();
    QString text;
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        QVERIFY(box->windowTitle().isEmpty());
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(!fixture.getConfiguration());
    // The notice is shown once the read is over; it holds nothing up.
    QVERIFY(fixture.waitUntil([&] { return !text.isEmpty(); }));
    // The announced size appears as received, with its carriage return but without the newline,
    // hence the "\r" after 2539.
    QCOMPARE(text,
             QStringLiteral("The configuration is from an older firmware.\nPlease upgrade "
                            "your firmware first\n2539\r != 2576"));
    QCOMPARE(probe(*w).record().image(), before);
}

// Cancel keeps the unsaved changes and must stop the read before a byte of it is sent. No gives
// the changes up, and the read goes ahead and leaves the record unmodified.
void TestControllerLink::getConfigurationAsksAboutUnsavedChanges()
{
    ControllerWindow fixture;
    auto *w = &connectedWindow(fixture, {});
    probe(*w).setModified(true);
    TestSupport::clickMessageBoxButton(QMessageBox::Cancel);
    QVERIFY(!fixture.getConfiguration());
    QVERIFY(!fixture.received().contains("getconfig"));

    TestSupport::clickMessageBoxButton(QMessageBox::No);
    QVERIFY(fixture.getConfiguration());
    QVERIFY(!probe(*w).isModified());
    QVERIFY(fixture.received().contains("getconfig\n"));
}

void TestControllerLink::getConfigurationIsOneUndoStep()
{
    QFETCH(Peer, peer);
    ControllerWindow fixture(peer);
    const QByteArray image = recognisableImage();
    auto *w = &connectedWindow(
        fixture,
        {QStringLiteral("--config-file"), fixture.writeFile(QStringLiteral("c.talox"), image)},
        false);
    const QByteArray before = probe(*w).record().image();
    // Guards the rest of the test: if the window already showed the controller's image, undoing
    // and redoing the read could not be told apart.
    QVERIFY(before != image);
    // Unlike the read at start-up, which leaves the history empty, a read on command adds a step.
    // Starting from an empty stack makes that step number 0.
    QCOMPARE(probe(*w).history().stack()->count(), 0);

    QVERIFY(fixture.getConfiguration());
    QCOMPARE(probe(*w).record().image(), image);
    QVERIFY(!probe(*w).isModified());
    QUndoStack *steps = probe(*w).history().stack();
    QCOMPARE(steps->count(), 1);
    QCOMPARE(steps->text(0), QStringLiteral("Get configuration"));

    // Undone, the configuration shown before comes back, unsaved.
    probe(*w).form()->actionUndo->trigger();
    QCOMPARE(probe(*w).record().image(), before);
    QVERIFY(probe(*w).isModified());
    QVERIFY(probe(*w).form()->tabWidget->tabText(0) != QStringLiteral("SIMULATED"));
    // The undone title is compared with what the page editor gives for that page, so the test does
    // not depend on how a default page is titled.
    QCOMPARE(probe(*w).form()->tabWidget->tabText(0), probe(*w).pageEditor().pageTitle(0));
    probe(*w).form()->actionRedo->trigger();
    QCOMPARE(probe(*w).record().image(), image);
    QVERIFY(!probe(*w).isModified());
    QCOMPARE(probe(*w).form()->tabWidget->tabText(0), QStringLiteral("SIMULATED"));
}

void TestControllerLink::lightIsSentAndSavedAtExit()
{
    QFETCH(Peer, peer);
    ControllerWindow fixture(peer);
    auto *w = &connectedWindow(fixture, {});
    probe(*w).lightControl()->setValue(200);
    QVERIFY(fixture.waitForReceivedTail("light 200\n"));
    QVERIFY(probe(*w).isLightChanged());
    // The window is closed here, so `w` must not be used afterwards. The fixture still holds the
    // received bytes, which is how the command sent on closing can be checked.
    fixture.closeWindow();
    QVERIFY(fixture.waitForReceivedTail("savelight\n"));
    QCOMPARE(fixture.received().count("savelight\n"), 1);
}

void TestControllerLink::untouchedLightSendsNoSaveLight()
{
    {
        // The controller's level differs from the slider's: it is sent back,
        // and that counts as a change to save.
        ControllerWindow fixture;
        auto *w = &connectedWindow(fixture, {QStringLiteral("--light"), QStringLiteral("100")});
        QCOMPARE(probe(*w).lightControl()->value(), 100);
        QVERIFY(fixture.waitForReceivedTail("light 100\n"));
        fixture.closeWindow();
        QVERIFY(fixture.waitForReceivedTail("savelight\n"));
    }

    // The first fixture is gone by now, as its block has ended, so this window starts with a
    // controller of its own at the default level.
    ControllerWindow quiet;
    auto *w = &connectedWindow(quiet, {});
    // A command that leaves the light alone. Waiting for it shows that the link carries commands,
    // so the missing "savelight" is not due to a dead connection.
    probe(*w).form()->actionIdentify_connected_TALOX->trigger();
    QVERIFY(quiet.waitForReceivedTail("where\n"));
    quiet.closeWindow();
    QVERIFY(!quiet.received().contains("savelight"));
}

void TestControllerLink::shortCommands()
{
    ControllerWindow fixture;
    auto *w
        = &connectedWindow(fixture, {QStringLiteral("--reset-text"), QStringLiteral("Rebooting")});
    probe(*w).form()->actionIdentify_connected_TALOX->trigger();
    QVERIFY(fixture.waitForReceivedTail("where\n"));
    // Nothing sets a divider beforehand, so the 6 on the wire is the value the control holds at
    // start.
    probe(*w).spiDividerAction()->SetButtonClicked();
    QVERIFY(fixture.waitForReceivedTail("spi 6\n"));
    probe(*w).form()->actionReset_TALOX->trigger();
    QVERIFY(fixture.waitForReceivedTail("reset\n"));
    // The controller's reset text comes back after the command has gone out. Without this wait the
    // log could be read before it arrives.
    QVERIFY(fixture.waitForExchanges());
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("Rebooting")));
}

void TestControllerLink::showLog()
{
    ControllerWindow fixture;
    auto *w = &connectedWindow(fixture,
                               {QStringLiteral("--log-text"), QStringLiteral("boot ok\nspi 6\n")});
    // Seeds the clipboard with another text, so that the comparison below cannot pass on something
    // left over from earlier.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    probe(*w).form()->actionGet_log->trigger();
    QVERIFY(fixture.waitForExchanges());
    const QString log = probe(*w).logView()->toPlainText();
    QVERIFY(log.contains(QStringLiteral("showLog : OK")));
    QVERIFY(log.contains(QStringLiteral("boot ok\nspi 6")));
    QVERIFY(log.contains(QStringLiteral("LOG DATA HAS BEEN COPIED TO YOUR CLIPBOARD")));
    // The clipboard gets the log exactly as sent, with its final newline; the log view above is
    // searched without it.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("boot ok\nspi 6\n"));
    QVERIFY(probe(*w).progress()->isHidden());
}

void TestControllerLink::showPageFromTheTabMenu()
{
    ControllerWindow fixture;
    auto *w = &connectedWindow(fixture, {});
    QTabBar *bar = probe(*w).form()->tabWidget->tabBar();
    // tabRect() is in the tab bar's coordinates, and the position is passed on in those of the tab
    // widget around it. Tab index 2 is the third tab, and the command sent is "page 2", so pages
    // are counted from 0 on the wire.
    const QPoint inThirdTab = bar->mapTo(probe(*w).form()->tabWidget, bar->tabRect(2).center());
    QList<QStringList> menus;
    chooseFromNextPopup(QStringLiteral("Show this page on TALOX"), &menus);
    probe(*w).pageCommands().contextMenu(inThirdTab);
    QVERIFY(fixture.waitForReceivedTail("page 2\n"));
    QVERIFY(!menus.isEmpty());
    const QStringList entries = menus.first();
    QCOMPARE(entries.first(), QStringLiteral("Show this page on TALOX"));
    // Asking for the menu on a tab that was not current also has to bring that tab to the front.
    QCOMPARE(probe(*w).form()->tabWidget->currentIndex(), 2);
}

// The tests open windows, menus and message boxes and use the clipboard, so they need the
// application object that this macro creates.
QTEST_MAIN(TestControllerLink)
#include "tst_controllerlink.moc"

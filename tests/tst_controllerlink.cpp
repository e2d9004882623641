// The main window talking to a simulated controller over a pseudo-terminal:
// discovery, start-up read, presence check, transfer commands and the short
// controller commands, with the exact bytes on the wire. The window runs on
// a ManualClock: timeouts are checked on its time instead of waited out.

#include "editor/pagecommands.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/builtinconfigs.h"
#include "controller/clocktimer.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"
#include "controller/controllerprotocol.h"
#include "controller/serialportlister.h"
#include "controllersim.h"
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
#include <QSerialPort>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {
constexpr quint16 kVendor = 0x16D0;
constexpr quint16 kProduct = 0x0A3F;
using TestSupport::kBaseTitle;
constexpr int kPresenceCheckMs = 1000;
// How soon the title tells that the controller has gone, on the link's clock.
constexpr qint64 kPresenceNoticeMs = 1500;

// What the splash screen of the last window built by environmentWith() showed.
QStringList lastSplashMessages;

EditorEnvironment environmentWith(std::shared_ptr<SerialPortLister> ports, Clock *clock)
{
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    environment.ports = std::move(ports);
    environment.clock = clock;
    lastSplashMessages.clear();
    environment.splashObserver = [](const QString &text) { lastSplashMessages << text; };
    return environment;
}

// A configuration image that is easy to recognise: the default one with
// page 1 renamed.
QByteArray recognisableImage()
{
    ConfigRecord r;
    r.makeBlank();
    r.loadImage(BuiltinConfigs::defaultImage());
    std::memcpy(r.pages[0].name, "SIMULATED\0\0", 11);
    r.setCcChannel(7);
    return r.image();
}

// Answers the next popup menu, once it shows, by choosing the entry with
// `text`; `entries` receives the texts of that menu's entries.
void chooseFromNextPopup(const QString &text, QList<QStringList> *entries)
{
    TestSupport::answerNextPopupMenu({text}, entries);
}
} // namespace

class TestControllerLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void startupReadsTheControllersConfiguration();
    void startupWithoutReadingKeepsTheDefault();
    void discoveryTakesTheFirstMatchingPort();
    void silentControllerLeavesFlashingAvailable();
    void unplugAndReplug();
    void sendConfiguration_data();
    void sendConfiguration();
    void getConfigurationFailures_data();
    void getConfigurationFailures();
    void retryQuestionHoldsNothingUp_data();
    void retryQuestionHoldsNothingUp();
    void getConfigurationOlderFirmware();
    void getConfigurationAsksAboutUnsavedChanges();
    void getConfigurationIsOneUndoStep();
    void lightIsSentAndSavedAtExit();
    void untouchedLightSendsNoSaveLight();
    void shortCommands();
    void showLog();
    void showPageFromTheTabMenu();

private:
    // A window connected to a simulator started with `switches`.
    std::unique_ptr<MainWindow> connectedWindow(ControllerSim &sim, const QStringList &switches,
                                                bool readOnStartup = false);
    std::shared_ptr<ListedPorts> lister;
    std::unique_ptr<ManualClock> clock;
};

void TestControllerLink::initTestCase()
{
    TestSupport::isolateSettings();
}

void TestControllerLink::init()
{
    TestSupport::clearSettings();
    lister = std::make_shared<ListedPorts>();
    clock = std::make_unique<ManualClock>();
}

std::unique_ptr<MainWindow> TestControllerLink::connectedWindow(ControllerSim &sim,
                                                                const QStringList &switches,
                                                                bool readOnStartup)
{
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), readOnStartup);
    if (!sim.start(switches))
        qFatal("simulator: %s", qPrintable(sim.errorText()));
    lister->plug(sim.portName());
    return TestSupport::started(std::make_unique<MainWindow>(environmentWith(lister, clock.get())));
}

void TestControllerLink::startupReadsTheControllersConfiguration()
{
    ControllerSim sim;
    const QByteArray image = recognisableImage();
    auto w = connectedWindow(
        sim, {QStringLiteral("--config-file"), sim.writeFile(QStringLiteral("c.talox"), image)},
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
}

void TestControllerLink::startupWithoutReadingKeepsTheDefault()
{
    ControllerSim sim;
    auto w = connectedWindow(sim, {}, false);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QCOMPARE(probe(*w).record().pageName(0), QByteArray("AMP"));
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("Defaulted config")));
    QVERIFY(!sim.received().contains("getconfig"));
    // The level equals the slider's: nothing is sent back.
    QVERIFY(!sim.received().contains("light "));
    QVERIFY(!probe(*w).isLightChanged());
}

void TestControllerLink::discoveryTakesTheFirstMatchingPort()
{
    ControllerSim sim;
    QVERIFY(sim.start());
    // Ports that must be ignored come first; then the controller, then a
    // second controller that is never opened.
    lister->plug(QStringLiteral("/dev/null-wrong-vendor"), 0x1234, kProduct);
    lister->plug(QStringLiteral("/dev/null-wrong-product"), kVendor, 0x0001);
    SerialPortEntry noIds;
    noIds.portName = QStringLiteral("/dev/null-no-ids");
    lister->ports << noIds;
    lister->plug(sim.portName());
    lister->plug(QStringLiteral("/dev/does-not-exist"));
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), false);
    MainWindow w(environmentWith(lister, clock.get()));
    QVERIFY(TestSupport::waitStarted(w));
    QCOMPARE(probe(w).currentLinkState(), Connected);
    QCOMPARE(probe(w).controllerPort(), sim.portName());
}

void TestControllerLink::silentControllerLeavesFlashingAvailable()
{
    ControllerSim sim;
    // The simulator never answers: the query's waits run out at once.
    clock->setPeer(ManualClock::Peer::Silent);
    auto w = connectedWindow(sim, {QStringLiteral("--silent")}, false);
    clock->setPeer(ManualClock::Peer::Live);
    QCOMPARE(probe(*w).currentLinkState(), NoAnswer);
    // Every attempt waited its whole time on the clock.
    QVERIFY(clock->nowMs()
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
    QTRY_COMPARE(sim.received(), QByteArray("version\n").repeated(10));
    QCOMPARE(probe(*w).record().pageName(0), QByteArray("AMP"));
}

void TestControllerLink::unplugAndReplug()
{
    ControllerSim sim;
    auto w = connectedWindow(sim, {});
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    const QList<SerialPortEntry> plugged = lister->ports;

    // The presence check runs every second of the clock.
    ClockTimer *presence = probe(*w).link().presenceTimer();
    QVERIFY(presence->isActive());
    QCOMPARE(presence->interval(), kPresenceCheckMs);
    lister->ports.clear();
    clock->advance(kPresenceCheckMs);
    QTRY_COMPARE(probe(*w).currentLinkState(), NoController);
    QVERIFY(probe(*w).logView()->toPlainText().endsWith(QStringLiteral("Disconnected")));
    QVERIFY(probe(*w).controllerPort().isEmpty());
    QVERIFY(!probe(*w).form()->actionGet_configuration->isEnabled());
    QVERIFY(!probe(*w).form()->actionUpgrade_firmware->isEnabled());
    QCOMPARE(w->QMainWindow::windowTitle(), kBaseTitle);

    lister->ports = plugged;
    clock->advance(kPresenceCheckMs);
    QTRY_COMPARE(probe(*w).currentLinkState(), Connected);
    QVERIFY(probe(*w).logView()->toPlainText().count(QStringLiteral("TALOX™ version 1.5.4")) == 2);
    QVERIFY(probe(*w).form()->actionGet_configuration->isEnabled());
}

void TestControllerLink::sendConfiguration_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QStringList>("logLines");
    QTest::newRow("ok") << QStringList{} << QStringList{"sendConfiguration : OK"};
    QTest::newRow("checksum, two lines")
        << QStringList{"--setconfig-answer", "CRC?", "--lines-after-checksum", "2"}
        << QStringList{"sendConfiguration : OK", "sendConfiguration : OK"};
    QTest::newRow("other answer") << QStringList{"--setconfig-answer", "BUSY"}
                                  << QStringList{"sendConfiguration : BUSY\r\n"};
}

void TestControllerLink::sendConfiguration()
{
    QFETCH(QStringList, switches);
    QFETCH(QStringList, logLines);
    ControllerSim sim;
    auto w = connectedWindow(sim, switches);
    probe(*w).changeRecord([](ConfigRecord &r) { r.setCcChannel(9); });
    probe(*w).setModified(true);
    // The start-up update check (refused by the offline server) logs its
    // line from the event loop, which runs during the send.
    QVERIFY(EventWait::until([&] {
        return probe(*w).logView()->toPlainText().contains(
            QStringLiteral("Check for updates : error"));
    }));
    const QString logBefore = probe(*w).logView()->toPlainText();

    QSignalSpy progress(probe(*w).progress(), &QProgressBar::valueChanged);
    probe(*w).form()->actionSet_configuration->trigger();
    QVERIFY(EventWait::untilLinkIdle(probe(*w).link()));

    QCOMPARE(sim.storedImage(), probe(*w).record().image());
    QVERIFY(sim.received().contains(QByteArray("setconfig\n2576\n") + probe(*w).record().image()));
    const QString added = probe(*w).logView()->toPlainText().mid(logBefore.size()).trimmed();
    QCOMPARE(added.split(QLatin1Char('\n')).size(), logLines.size());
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
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("logLine");
    // countedReadLimit: the counted read waits out its limit (the peer falls
    // quiet after the partial image).
    QTest::addColumn<bool>("countedReadLimit");
    QTest::newRow("refused") << QStringList{"--config-announce", "255"} << QString() << false;
    QTest::newRow("short read") << QStringList{"--config-send", "2000"}
                                << QStringLiteral("getConfiguration : Timeout during read") << true;
    QTest::newRow("vanishes") << QStringList{"--vanish-after", "1000"}
                              << QStringLiteral("getConfiguration : Timeout during read") << false;
}

void TestControllerLink::getConfigurationFailures()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, logLine);
    QFETCH(bool, countedReadLimit);
    ControllerSim sim;
    auto w = connectedWindow(sim, switches);
    const QByteArray before = probe(*w).record().image();
    // The simulator stops sending after the part of the image it gives.
    clock->watch(probe(*w).link().port());
    clock->setPeer(ManualClock::Peer::Quiet);
    const qint64 started = clock->nowMs();

    int prompts = 0;
    QString title, text;
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        ++prompts;
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(!TestSupport::getConfiguration(*w));
    clock->setPeer(ManualClock::Peer::Live);
    if (countedReadLimit)
        QVERIFY(clock->nowMs() - started >= ControllerProtocol::kCountedReadLimitMs);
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

void TestControllerLink::retryQuestionHoldsNothingUp()
{
    QFETCH(bool, unplug);
    ControllerSim sim;
    auto w = connectedWindow(sim, {QStringLiteral("--config-announce"), QStringLiteral("255")});
    const QByteArray before = probe(*w).record().image();
    auto *commands = w->findChild<ControllerCommands *>(QStringLiteral("controllerCommands"));
    QVERIFY(commands);
    QSignalSpy finished(commands, &ControllerCommands::getConfigurationFinished);

    // The refused read asks whether to try again; the question stays open.
    QPointer<QMessageBox> box;
    TestSupport::answerNextModal(
        [&box](QWidget *modal) { box = qobject_cast<QMessageBox *>(modal); });
    probe(*w).form()->actionGet_configuration->trigger();
    QTRY_VERIFY(box && box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("Error during transfer"));
    QCOMPARE(box->text(), QStringLiteral("Do you want to try again ?"));
    // The read is over while its question waits: nothing runs or waits.
    QVERIFY(!probe(*w).link().isBusy());
    QVERIFY(!QApplication::overrideCursor());

    QMessageBox::StandardButton answer = QMessageBox::No;
    if (unplug) {
        // The presence check notices the controller's going, and the title
        // says so.
        lister->ports.clear();
        sim.stop();
        const qint64 unplugged = clock->nowMs();
        clock->advance(kPresenceCheckMs);
        QTRY_COMPARE(w->QMainWindow::windowTitle(), kBaseTitle);
        QVERIFY(clock->nowMs() - unplugged <= kPresenceNoticeMs);
        QCOMPARE(probe(*w).currentLinkState(), NoController);
        QVERIFY(probe(*w).logView()->toPlainText().endsWith(QStringLiteral("Disconnected")));
        // Trying again then finds no controller: the read fails as one
        // without a reply, with no second question.
        answer = QMessageBox::Yes;
    } else {
        // Commands chosen meanwhile go out at once, not after the answer.
        probe(*w).form()->actionIdentify_connected_TALOX->trigger();
        QVERIFY(sim.waitForReceivedTail("where\n"));
        probe(*w).lightControl()->setValue(200);
        QVERIFY(sim.waitForReceivedTail("light 200\n"));
        QVERIFY(EventWait::untilLinkIdle(probe(*w).link()));
    }
    QVERIFY(box && box->isVisible());
    QVERIFY(finished.isEmpty());

    const int sent = sim.received().size();
    box->button(answer)->click();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toBool(), false);
    QVERIFY(EventWait::untilLinkIdle(probe(*w).link()));
    QCOMPARE(probe(*w).record().image(), before);
    QVERIFY(!probe(*w).logView()->toPlainText().contains(QStringLiteral("getConfiguration : OK")));
    QVERIFY(probe(*w).progress()->isHidden());
    QVERIFY(!QApplication::overrideCursor());
    if (!unplug)
        QVERIFY(!sim.received().mid(sent).contains("getconfig"));
}

void TestControllerLink::getConfigurationOlderFirmware()
{
    ControllerSim sim;
    auto w = connectedWindow(sim, {QStringLiteral("--config-announce"), QStringLiteral("2539")});
    const QByteArray before = probe(*w).record().image();
    QString text;
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        text = box->text();
        QVERIFY(box->windowTitle().isEmpty());
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(!TestSupport::getConfiguration(*w));
    // The notice is shown once the read is over; it holds nothing up.
    QTRY_COMPARE(text,
                 QStringLiteral("The configuration is from an older firmware.\nPlease upgrade "
                                "your firmware first\n2539\r != 2576"));
    QCOMPARE(probe(*w).record().image(), before);
}

void TestControllerLink::getConfigurationAsksAboutUnsavedChanges()
{
    ControllerSim sim;
    auto w = connectedWindow(sim, {});
    probe(*w).setModified(true);
    TestSupport::clickMessageBoxButton(QMessageBox::Cancel);
    QVERIFY(!TestSupport::getConfiguration(*w));
    QVERIFY(!sim.received().contains("getconfig"));

    TestSupport::clickMessageBoxButton(QMessageBox::No);
    QVERIFY(TestSupport::getConfiguration(*w));
    QVERIFY(!probe(*w).isModified());
    QVERIFY(sim.received().contains("getconfig\n"));
}

void TestControllerLink::getConfigurationIsOneUndoStep()
{
    ControllerSim sim;
    const QByteArray image = recognisableImage();
    auto w = connectedWindow(
        sim, {QStringLiteral("--config-file"), sim.writeFile(QStringLiteral("c.talox"), image)},
        false);
    const QByteArray before = probe(*w).record().image();
    QVERIFY(before != image);
    QCOMPARE(probe(*w).history().stack()->count(), 0);

    QVERIFY(TestSupport::getConfiguration(*w));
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
    QCOMPARE(probe(*w).form()->tabWidget->tabText(0), probe(*w).pageEditor().pageTitle(0));
    probe(*w).form()->actionRedo->trigger();
    QCOMPARE(probe(*w).record().image(), image);
    QVERIFY(!probe(*w).isModified());
    QCOMPARE(probe(*w).form()->tabWidget->tabText(0), QStringLiteral("SIMULATED"));
}

void TestControllerLink::lightIsSentAndSavedAtExit()
{
    ControllerSim sim;
    {
        auto w = connectedWindow(sim, {});
        probe(*w).lightControl()->setValue(200);
        QVERIFY(sim.waitForReceivedTail("light 200\n"));
        QVERIFY(probe(*w).isLightChanged());
    }
    QVERIFY(sim.waitForReceivedTail("savelight\n"));
    QCOMPARE(sim.received().count("savelight\n"), 1);
}

void TestControllerLink::untouchedLightSendsNoSaveLight()
{
    ControllerSim sim;
    {
        // The controller's level differs from the slider's: it is sent back,
        // and that counts as a change to save.
        auto w = connectedWindow(sim, {QStringLiteral("--light"), QStringLiteral("100")});
        QCOMPARE(probe(*w).lightControl()->value(), 100);
        QVERIFY(sim.waitForReceivedTail("light 100\n"));
    }
    QVERIFY(sim.waitForReceivedTail("savelight\n"));

    ControllerSim quiet;
    lister->ports.clear();
    {
        auto w = connectedWindow(quiet, {});
        probe(*w).form()->actionIdentify_connected_TALOX->trigger();
        QVERIFY(quiet.waitForReceivedTail("where\n"));
    }
    QVERIFY(!quiet.received().contains("savelight"));
}

void TestControllerLink::shortCommands()
{
    ControllerSim sim;
    auto w = connectedWindow(sim, {QStringLiteral("--reset-text"), QStringLiteral("Rebooting")});
    probe(*w).form()->actionIdentify_connected_TALOX->trigger();
    QVERIFY(sim.waitForReceivedTail("where\n"));
    probe(*w).spiDividerAction()->SetButtonClicked();
    QVERIFY(sim.waitForReceivedTail("spi 6\n"));
    probe(*w).form()->actionReset_TALOX->trigger();
    QVERIFY(sim.waitForReceivedTail("reset\n"));
    QVERIFY(EventWait::untilLinkIdle(probe(*w).link()));
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("Rebooting")));
}

void TestControllerLink::showLog()
{
    ControllerSim sim;
    auto w
        = connectedWindow(sim, {QStringLiteral("--log-text"), QStringLiteral("boot ok\nspi 6\n")});
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    probe(*w).form()->actionGet_log->trigger();
    QVERIFY(EventWait::untilLinkIdle(probe(*w).link()));
    const QString log = probe(*w).logView()->toPlainText();
    QVERIFY(log.contains(QStringLiteral("showLog : OK")));
    QVERIFY(log.contains(QStringLiteral("boot ok\nspi 6")));
    QVERIFY(log.contains(QStringLiteral("LOG DATA HAS BEEN COPIED TO YOUR CLIPBOARD")));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("boot ok\nspi 6\n"));
    QVERIFY(probe(*w).progress()->isHidden());
}

void TestControllerLink::showPageFromTheTabMenu()
{
    ControllerSim sim;
    auto w = connectedWindow(sim, {});
    QTabBar *bar = probe(*w).form()->tabWidget->tabBar();
    const QPoint inThirdTab = bar->mapTo(probe(*w).form()->tabWidget, bar->tabRect(2).center());
    QList<QStringList> menus;
    chooseFromNextPopup(QStringLiteral("Show this page on TALOX"), &menus);
    probe(*w).pageCommands().contextMenu(inThirdTab);
    QVERIFY(sim.waitForReceivedTail("page 2\n"));
    QVERIFY(!menus.isEmpty());
    const QStringList entries = menus.first();
    QCOMPARE(entries.first(), QStringLiteral("Show this page on TALOX"));
    QCOMPARE(probe(*w).form()->tabWidget->currentIndex(), 2);
}

QTEST_MAIN(TestControllerLink)
#include "tst_controllerlink.moc"

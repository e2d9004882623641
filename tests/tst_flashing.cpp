// Firmware flashing end to end: the main window restarts the simulated
// controller into its boot loader and the real bossac writes the image; a
// stand-in flasher script covers what bossac cannot be made to do. The
// window runs on a ManualClock: the waits for a controller that stays in its
// boot loader, or away, are counted on it instead of waited out.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/backupstore.h"
#include "controller/serialportlister.h"
#include "controllersim.h"
#include "eventwait.h"
#include "firmware/firmwareupgrade.h"
#include "firmware/flashreturnwait.h"
#include "listedports.h"
#include "manualclock.h"
#include "simulatorports.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {
constexpr int kFlashTimeoutMs = 30000;
// More than the data waits of every connection attempt within the wait for
// the controller's return.
constexpr int kRunOutsForReturnWait = 1000;
constexpr int kPresenceCheckMs = 1000;
const QString kNotRestored = QStringLiteral("configuration not restored");
const QString kWaitingForReturn = QStringLiteral("Waiting for the TALOX™ to come back...");

QByteArray firmwareImage(const QByteArray &version, int size = 3000)
{
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 13 + 5) & 0xFF);
    const QByteArray block = QByteArray("VERSIONSTRING") + '\0' + version + '\0';
    image.replace(256, block.size(), block);
    return image;
}

QByteArray recognisableConfiguration()
{
    ConfigRecord r = TestSupport::onDeviceConfiguration();
    r.setPopupTimeout(1234);
    return r.image();
}
// Notes the text of every message box shown while it filters the
// application's events.
struct ShownBoxes : QObject
{
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched))
                texts << box->text();
        }
        return QObject::eventFilter(watched, event);
    }

    QStringList texts;
};
} // namespace

class TestFlashing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void upgradeFromBuiltInImage_data();
    void upgradeFromBuiltInImage();
    void upgradeFromFileWithBlanksInItsPath();
    void startupUpgradesAnOutdatedController_data();
    void startupUpgradesAnOutdatedController();
    void abortedWhenTheConfigurationCannotBeRead();
    void failuresEndWithAUsableWindow_data();
    void failuresEndWithAUsableWindow();
    void standInFlasherArguments_data();
    void standInFlasherArguments();
    void crashingFlasher();
    void flasherThatCannotStart();
    void noFlasherFound();
    void configurationComesBack_data();
    void configurationComesBack();
    void restoreOfferedAfterARestart();

private:
    std::unique_ptr<MainWindow> window(ControllerSim &sim, const QString &flasher = QString(),
                                       std::shared_ptr<SerialPortLister> ports = {});
    static bool waitForLog(MainWindow &w, const QString &text, int count = 1,
                           int timeoutMs = kFlashTimeoutMs);
    // The flasher is started once the exchanges before it (the read that
    // preserves the configuration, the boot-loader touch) have had their turn.
    static bool waitForFlasher(MainWindow &w);
    static void checkFinishedCleanly(MainWindow &w);
    // The controller stays in its boot loader after the flash: from the
    // flasher's end, it is taken not to answer, and the wait for its return
    // runs out on the clock at once.
    void expectControllerInBootLoader(MainWindow &w);
    // Answers the box that tells the configuration was not restored, keeping
    // its title and text.
    void answerNotRestored();
    // The wait ran its whole length on the clock; when a configuration was
    // read before the flash, the user was told it was not restored.
    void checkGaveUp(MainWindow &w, bool configurationRead);
    QString writeStandIn(const QString &body);

    QTemporaryDir scratch;
    std::unique_ptr<ManualClock> clock;
    qint64 flashEndedAt = -1;
    QString boxTitle;
    QString boxText;
};

void TestFlashing::initTestCase()
{
    TestSupport::isolateSettings();
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("bossac")).isEmpty(),
             "bossac (Debian package bossa-cli) is needed");
}

void TestFlashing::init()
{
    TestSupport::clearSettings();
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), false);
    clock = std::make_unique<ManualClock>();
    flashEndedAt = -1;
    boxTitle.clear();
    boxText.clear();
}

std::unique_ptr<MainWindow> TestFlashing::window(ControllerSim &sim, const QString &flasher,
                                                 std::shared_ptr<SerialPortLister> ports)
{
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    if (!ports) {
        auto listed = std::make_shared<ListedPorts>();
        listed->plug(sim.portName());
        ports = listed;
    }
    environment.ports = ports;
    environment.flasherProgram = flasher;
    environment.clock = clock.get();
    auto w = TestSupport::started(std::make_unique<MainWindow>(environment));
    connect(&probe(*w).firmwareUpgrade(), &FirmwareUpgrade::flashEnded, this,
            [this] { flashEndedAt = clock->nowMs(); });
    return w;
}

void TestFlashing::expectControllerInBootLoader(MainWindow &w)
{
    connect(&probe(w).firmwareUpgrade(), &FirmwareUpgrade::flashEnded, this,
            [this] { clock->runOutNextDataWaits(kRunOutsForReturnWait); });
    // Each look for the controller that finds none tells the seconds left and
    // waits for the next one, which the clock brings at once (queued: the
    // wait starts its timer after telling).
    connect(w.statusBar(), &QStatusBar::messageChanged, this, [this](const QString &message) {
        if (!message.startsWith(kWaitingForReturn))
            return;
        QMetaObject::invokeMethod(
            this, [this] { clock->advance(FlashReturnWait::kPollIntervalMs); },
            Qt::QueuedConnection);
    });
}

void TestFlashing::answerNotRestored()
{
    TestSupport::answerNextModal([this](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        boxTitle = box->windowTitle();
        boxText = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

bool TestFlashing::waitForLog(MainWindow &w, const QString &text, int count, int timeoutMs)
{
    return EventWait::until([&] { return probe(w).logView()->toPlainText().count(text) >= count; },
                            timeoutMs);
}

bool TestFlashing::waitForFlasher(MainWindow &w)
{
    return EventWait::until([&] { return probe(w).isFlashing(); }, kFlashTimeoutMs);
}

void TestFlashing::checkFinishedCleanly(MainWindow &w)
{
    // The wait for the controller's return ends the upgrade.
    QVERIFY(EventWait::until([&] { return !probe(w).firmwareUpgrade().isWaitingForController(); },
                             kFlashTimeoutMs));
    QVERIFY(!probe(w).isFlashing());
    QVERIFY(w.isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("flashOverlay")));
    QVERIFY(probe(w).temporaryFileList().isEmpty());
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
}

void TestFlashing::checkGaveUp(MainWindow &w, bool configurationRead)
{
    clock->runOutNextDataWaits(0);
    QVERIFY(flashEndedAt >= 0);
    QVERIFY(clock->nowMs() - flashEndedAt >= FlashReturnWait::kReturnWaitMs);
    const QString log = probe(w).logView()->toPlainText();
    QCOMPARE(log.contains(kNotRestored), configurationRead);
    // The box comes once the upgrade is over (a box not expected fails the
    // test as it shows).
    QTRY_COMPARE(boxTitle.contains(kNotRestored, Qt::CaseInsensitive), configurationRead);
    QCOMPARE(boxText.contains(kNotRestored), configurationRead);
    QCOMPARE(probe(w).firmwareUpgrade().hasPendingRestore(), configurationRead);
    if (configurationRead)
        QVERIFY(log.indexOf(QStringLiteral("Flash finished.")) < log.lastIndexOf(kNotRestored));
}

QString TestFlashing::writeStandIn(const QString &body)
{
    const QString path = scratch.path() + QStringLiteral("/bossac-stand-in");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    script.write(("#!/bin/sh\n" + body + "\n").toUtf8());
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

void TestFlashing::upgradeFromBuiltInImage_data()
{
    QTest::addColumn<bool>("verify");
    QTest::newRow("write") << false;
    QTest::newRow("write and verify") << true;
}

void TestFlashing::upgradeFromBuiltInImage()
{
    QFETCH(bool, verify);
    ControllerSim sim;
    const QByteArray configuration = recognisableConfiguration();
    QVERIFY(sim.start({QStringLiteral("--config-file"),
                       sim.writeFile(QStringLiteral("device.talox"), configuration)}));
    auto w = window(sim);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    probe(*w).form()->actionVerify_firmware_when_flashing->setChecked(verify);
    QVERIFY(probe(*w).form()->actionPreserve_configuration_on_upgrade->isChecked());

    QSignalSpy progress(probe(*w).progress(), &QProgressBar::valueChanged);
    probe(*w).form()->actionUpgrade_firmware->trigger();
    QVERIFY(waitForFlasher(*w));
    QVERIFY(probe(*w).isFlashing());
    QVERIFY(!w->isEnabled());
    QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("Flashing..."));
    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    checkFinishedCleanly(*w);

    // The configuration read before the flash is back on the controller.
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("getConfiguration : OK")));
    QVERIFY(waitForLog(*w, QStringLiteral("sendConfiguration : OK")));
    QCOMPARE(sim.storedImage(), probe(*w).record().image());
    QCOMPARE(probe(*w).record().pageName(0), QByteArray("ON DEVICE"));

    // The simulated flash holds the built-in image, and the controller came
    // back with its version.
    QFile builtIn(QStringLiteral(":/firmware.bin"));
    QVERIFY(builtIn.open(QIODevice::ReadOnly));
    const QByteArray image = builtIn.readAll();
    QCOMPARE(sim.flashContent().left(image.size()), image);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QCOMPARE(probe(*w).controllerVersionText().trimmed(), QStringLiteral("1.5.4"));
    QVERIFY(sim.bootLog().contains(QStringLiteral("1200-baud touch")));

    const QString log = probe(*w).logView()->toPlainText();
    QCOMPARE(log.contains(QStringLiteral("Verify successful")), verify);
    QVERIFY(!log.contains(QStringLiteral("% ("))); // progress reports are not logged
    QVERIFY(!progress.isEmpty());
    QCOMPARE(probe(*w).progress()->value(), 100);
}

void TestFlashing::upgradeFromFileWithBlanksInItsPath()
{
    ControllerSim sim;
    QVERIFY(sim.start());
    auto w = window(sim);
    probe(*w).form()->actionPreserve_configuration_on_upgrade->setChecked(true);
    const QString folder = scratch.path() + QStringLiteral("/my firmware \"new\"");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/-v talox 1.6.bin");
    const QByteArray image = firmwareImage("1.6");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();

    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Please select the firmware file"));
        QVERIFY(dialog->nameFilters().contains(QStringLiteral("Firmware Files (*.bin)")));
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    probe(*w).form()->actionUpgrade_from_file->trigger();
    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    checkFinishedCleanly(*w);
    QCOMPARE(sim.flashContent().left(image.size()), image);
    QCOMPARE(probe(*w).controllerVersionText().trimmed(), QStringLiteral("1.6"));
    // The chosen file is the user's: it stays.
    QVERIFY(QFile::exists(path));
}

void TestFlashing::startupUpgradesAnOutdatedController_data()
{
    QTest::addColumn<QString>("controllerVersion");
    QTest::addColumn<bool>("upgraded");
    QTest::newRow("older") << "1.5.3" << true;
    QTest::newRow("not a version") << "TALOX" << true;
    QTest::newRow("same") << "1.5.4" << false;
    QTest::newRow("newer") << "1.6" << false;
}

void TestFlashing::startupUpgradesAnOutdatedController()
{
    QFETCH(QString, controllerVersion);
    QFETCH(bool, upgraded);
    ControllerSim sim;
    QVERIFY(sim.start({QStringLiteral("--version-text"), controllerVersion}));
    QString title, text;
    bool prompted = false;
    if (upgraded)
        TestSupport::answerNextModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            prompted = true;
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
    auto w = window(sim);
    // The notice is a question of its own: the window is up before it shows,
    // and the flash starts once it is answered.
    QTRY_COMPARE(prompted, upgraded);
    const QString updateCheck = QStringLiteral("Check for updates : error");
    if (upgraded) {
        QCOMPARE(title, QStringLiteral("Firmware"));
        QCOMPARE(text,
                 QStringLiteral("Your TALOX™ firmware is not up to date, you need to "
                                "upgrade it"));
        // The update check waits for the end of the flash.
        QVERIFY(waitForFlasher(*w));
        QVERIFY(probe(*w).isFlashing());
        QVERIFY(!probe(*w).logView()->toPlainText().contains(updateCheck));
        QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
        QVERIFY(EventWait::until(
            [&] { return !probe(*w).firmwareUpgrade().isWaitingForController(); }));
        QCOMPARE(probe(*w).controllerVersionText().trimmed(), QStringLiteral("1.5.4"));
    } else {
        QVERIFY(!probe(*w).isFlashing());
        QVERIFY(!sim.bootLog().contains(QStringLiteral("1200-baud touch")));
    }
    // Either way the update check runs (the local server refuses it).
    QVERIFY(waitForLog(*w, updateCheck));
}

void TestFlashing::abortedWhenTheConfigurationCannotBeRead()
{
    ControllerSim sim;
    QVERIFY(sim.start({QStringLiteral("--config-announce"), QStringLiteral("255")}));
    auto w = window(sim);
    TestSupport::clickMessageBoxButton(QMessageBox::No); // declines the retry
    probe(*w).form()->actionUpgrade_firmware->trigger();
    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    const QString log = probe(*w).logView()->toPlainText();
    const int aborted = log.indexOf(QStringLiteral("Cound not get config : Flash aborted."));
    QVERIFY(aborted >= 0);
    QVERIFY(aborted < log.indexOf(QStringLiteral("Flash finished.")));
    checkFinishedCleanly(*w);
    // No touch, no flasher, nothing sent back.
    QVERIFY(!sim.bootLog().contains(QStringLiteral("1200-baud touch")));
    QVERIFY(!sim.received().contains("setconfig"));
    QCOMPARE(probe(*w).currentLinkState(), Connected);
}

void TestFlashing::failuresEndWithAUsableWindow_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("message");
    QTest::newRow("failed verify")
        << QStringList{"--corrupt-readback"} << QStringLiteral("Verify failed");
    QTest::newRow("silent boot loader")
        << QStringList{"--silent-boot-loader"} << QStringLiteral("No device found on");
}

void TestFlashing::failuresEndWithAUsableWindow()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, message);
    ControllerSim sim;
    QVERIFY(sim.start(switches));
    auto w = window(sim);
    expectControllerInBootLoader(*w);
    answerNotRestored();
    probe(*w).form()->actionVerify_firmware_when_flashing->setChecked(true);
    probe(*w).form()->actionUpgrade_firmware->trigger();
    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    QVERIFY(probe(*w).logView()->toPlainText().contains(message));
    checkFinishedCleanly(*w);
    checkGaveUp(*w, true);
    // The controller is left in its boot loader: it does not answer.
    QCOMPARE(probe(*w).currentLinkState(), NoAnswer);
    QVERIFY(probe(*w).form()->actionUpgrade_firmware->isEnabled());
}

void TestFlashing::standInFlasherArguments_data()
{
    QTest::addColumn<bool>("verify");
    QTest::newRow("no verify") << false;
    QTest::newRow("verify") << true;
}

void TestFlashing::standInFlasherArguments()
{
    QFETCH(bool, verify);
    ControllerSim sim;
    QVERIFY(sim.start());
    const QString argsFile = scratch.path() + QStringLiteral("/args");
    QFile::remove(argsFile);
    const QString standIn
        = writeStandIn(QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                                      "printf 'Erase flash\\n'\n"
                                      "printf '\\r[=====     ] 45%% (5/11 pages)'\n"
                                      "sleep 0.2\n"
                                      "printf '\\r[==========] 100%% (11/11 pages)'\n")
                           .arg(argsFile));
    auto w = window(sim, standIn);
    expectControllerInBootLoader(*w);
    probe(*w).form()->actionPreserve_configuration_on_upgrade->setChecked(true);
    probe(*w).form()->actionVerify_firmware_when_flashing->setChecked(verify);
    // Pressed without the preserve-configuration read, to keep the wire quiet.
    probe(*w).form()->actionPreserve_configuration_on_upgrade->blockSignals(true);
    probe(*w).form()->actionPreserve_configuration_on_upgrade->setChecked(false);
    probe(*w).form()->actionPreserve_configuration_on_upgrade->blockSignals(false);
    probe(*w).form()->actionUpgrade_firmware->trigger();
    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    checkFinishedCleanly(*w);
    checkGaveUp(*w, false);

    QFile args(argsFile);
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QStringList received
        = QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(received.size(), verify ? 8 : 7);
    QCOMPARE(received.at(0), QStringLiteral("--port=") + sim.portName());
    QCOMPARE(received.mid(1, 4), (QStringList{"--usb-port=false", "-e", "-w", "-b"}));
    QVERIFY(received.at(5).endsWith(QStringLiteral("/firmware.bin")));
    QCOMPARE(received.at(6), QStringLiteral("-R"));
    if (verify)
        QCOMPARE(received.at(7), QStringLiteral("-v"));
    // The image was in a private folder that is gone now.
    QVERIFY(!QFileInfo::exists(received.at(5)));
    QVERIFY(!QFileInfo::exists(QFileInfo(received.at(5)).path()));
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("Erase flash")));
    QCOMPARE(probe(*w).progress()->value(), 100);
}

void TestFlashing::crashingFlasher()
{
    ControllerSim sim;
    QVERIFY(sim.start());
    const QString standIn = writeStandIn(QStringLiteral("printf 'Erase flash\\n'\nkill -SEGV $$"));
    auto w = window(sim, standIn);
    expectControllerInBootLoader(*w);
    answerNotRestored();
    probe(*w).form()->actionUpgrade_firmware->trigger();
    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    checkFinishedCleanly(*w);
    const QString log = probe(*w).logView()->toPlainText();
    QVERIFY(log.contains(QStringLiteral("An Error Occured! Error Code is: 1")));
    QCOMPARE(log.count(QStringLiteral("Flash finished.")), 1);
    checkGaveUp(*w, true);
}

void TestFlashing::flasherThatCannotStart()
{
    ControllerSim sim;
    QVERIFY(sim.start());
    auto w = window(sim, scratch.path() + QStringLiteral("/no-such-flasher"));
    expectControllerInBootLoader(*w);
    answerNotRestored();
    probe(*w).form()->actionUpgrade_firmware->trigger();
    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    checkFinishedCleanly(*w);
    const QString log = probe(*w).logView()->toPlainText();
    QVERIFY(log.indexOf(QStringLiteral("An Error Occured! Error Code is: 0"))
            < log.indexOf(QStringLiteral("Flash finished.")));
    checkGaveUp(*w, true);
}

void TestFlashing::noFlasherFound()
{
    ControllerSim sim;
    QVERIFY(sim.start());
    auto w = window(sim);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", scratch.path().toLocal8Bit());
    probe(*w).form()->actionUpgrade_firmware->trigger();
    qputenv("PATH", path);
    QVERIFY(
        probe(*w).logView()->toPlainText().contains(QStringLiteral("Flasher not found : bossac")));
    QVERIFY(!probe(*w).isFlashing());
    QVERIFY(w->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // Nothing was touched.
    QVERIFY(!sim.bootLog().contains(QStringLiteral("1200-baud touch")));
    QCOMPARE(probe(*w).currentLinkState(), Connected);
}

void TestFlashing::configurationComesBack_data()
{
    // The simulator's --reenumerate-delay-ms: how long the controller's port
    // stays off the bus after the reset that ends the flash, in real time.
    // A port that stays off ("never") is listed again by the test once the
    // editor's clock has gone `plugBackAtMs` past the flasher's end (-1: it
    // is not).
    QTest::addColumn<QString>("delay");
    QTest::addColumn<int>("plugBackAtMs");
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("at once") << "0" << -1 << true;
    QTest::newRow("after 500 ms") << "500" << -1 << true;
    QTest::newRow("after 3 s") << "never" << 3000 << true;
    QTest::newRow("just within the wait")
        << "never" << FlashReturnWait::kReturnWaitMs - FlashReturnWait::kPollIntervalMs << true;
    QTest::newRow("never") << "never" << -1 << false;
}

void TestFlashing::configurationComesBack()
{
    QFETCH(QString, delay);
    QFETCH(int, plugBackAtMs);
    QFETCH(bool, comesBack);
    ControllerSim sim;
    const QByteArray configuration = recognisableConfiguration();
    QVERIFY(sim.start({QStringLiteral("--config-file"),
                       sim.writeFile(QStringLiteral("device.talox"), configuration),
                       QStringLiteral("--reenumerate-delay-ms"), delay}));
    auto w = window(sim, QString(), std::make_shared<SimulatorPorts>(sim));
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QVERIFY(probe(*w).form()->actionPreserve_configuration_on_upgrade->isChecked());
    if (!comesBack)
        answerNotRestored();
    probe(*w).form()->actionUpgrade_firmware->trigger();
    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    QVERIFY2(sim.waitForBootLog(QStringLiteral("port left the bus")), qPrintable(sim.bootLog()));
    if (!comesBack || plugBackAtMs >= 0) {
        // The wait shows how long it still gives the controller.
        QVERIFY(EventWait::until(
            [&] { return w->statusBar()->currentMessage().startsWith(kWaitingForReturn); }));
        QVERIFY(probe(*w).firmwareUpgrade().isWaitingForController());
    }
    if (plugBackAtMs >= 0) {
        // Listed again before the look that falls due at that time runs.
        clock->advanceTo(flashEndedAt + plugBackAtMs);
        sim.plugBack();
    } else if (!comesBack) {
        clock->advance(FlashReturnWait::kReturnWaitMs);
    }
    checkFinishedCleanly(*w);
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("getConfiguration : OK")));
    // The configuration read before the flash stays in the editor.
    QCOMPARE(probe(*w).record().image(), configuration);

    if (comesBack) {
        QCOMPARE(probe(*w).currentLinkState(), Connected);
        QVERIFY(waitForLog(*w, QStringLiteral("sendConfiguration : OK")));
        QCOMPARE(sim.storedImage(), configuration);
        const QString log = probe(*w).logView()->toPlainText();
        QVERIFY(!log.contains(kNotRestored));
        // The normal order: the flash, the controller back, the configuration.
        const int finished = log.indexOf(QStringLiteral("Flash finished."));
        const int version = log.indexOf(QStringLiteral("TALOX™ version 1.5.4"), finished);
        QVERIFY(finished >= 0);
        QVERIFY(version > finished);
        QVERIFY(log.indexOf(QStringLiteral("sendConfiguration : OK")) > version);
        if (plugBackAtMs >= 0)
            QVERIFY(clock->nowMs() - flashEndedAt >= plugBackAtMs);
        return;
    }

    checkGaveUp(*w, true);
    QVERIFY(sim.storedImage().isEmpty());
    QVERIFY(!sim.received().contains("setconfig"));
    QCOMPARE(probe(*w).currentLinkState(), NoController);

    // Plugged in again later: the configuration is offered, and sent.
    QString question;
    TestSupport::clickMessageBoxButton(QMessageBox::Yes, &question);
    sim.plugBack();
    clock->advance(kPresenceCheckMs);
    QVERIFY(waitForLog(*w, QStringLiteral("sendConfiguration : OK")));
    QVERIFY(question.contains(QStringLiteral("was not restored")));
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QCOMPARE(sim.storedImage(), configuration);
    QVERIFY(!probe(*w).firmwareUpgrade().hasPendingRestore());
}

void TestFlashing::restoreOfferedAfterARestart()
{
    ControllerSim sim;
    const QByteArray configuration = recognisableConfiguration();
    QVERIFY(sim.start({QStringLiteral("--config-file"),
                       sim.writeFile(QStringLiteral("device.talox"), configuration),
                       QStringLiteral("--reenumerate-delay-ms"), QStringLiteral("never")}));
    auto ports = std::make_shared<SimulatorPorts>(sim);
    auto w = window(sim, QString(), ports);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    answerNotRestored();
    probe(*w).form()->actionUpgrade_firmware->trigger();

    // The configuration read before the flash is among the copies before
    // the flasher runs.
    QVERIFY(waitForFlasher(*w));
    const BackupStore store(BackupStore::defaultFolder());
    const QVector<BackupStore::Entry> copies = store.entries();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().occasion, BackupStore::Occasion::BeforeUpgrade);
    QFile copy(copies.first().path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), configuration);

    QVERIFY(waitForLog(*w, QStringLiteral("Flash finished.")));
    QVERIFY(sim.waitForBootLog(QStringLiteral("port left the bus")));
    QVERIFY(EventWait::until(
        [&] { return w->statusBar()->currentMessage().startsWith(kWaitingForReturn); }));
    clock->advance(FlashReturnWait::kReturnWaitMs);
    checkFinishedCleanly(*w);
    checkGaveUp(*w, true);

    // The editor is closed and started again with the controller back: the
    // configuration is offered at once, and sent.
    w.reset();
    sim.plugBack();
    QString question;
    TestSupport::clickMessageBoxButton(QMessageBox::Yes, &question);
    clock = std::make_unique<ManualClock>();
    ShownBoxes offered;
    qApp->installEventFilter(&offered);
    w = window(sim, QString(), ports);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QVERIFY(waitForLog(*w, QStringLiteral("sendConfiguration : OK")));
    qApp->removeEventFilter(&offered);
    QVERIFY(question.contains(QStringLiteral("was not restored")));
    QCOMPARE(offered.texts, QStringList{question});
    QCOMPARE(sim.storedImage(), configuration);
    QVERIFY(!probe(*w).firmwareUpgrade().hasPendingRestore());

    // Settled: the next start offers nothing. Every box of that start is
    // counted (and closed) until the connection is over and what it queued
    // has run, the box of an offer included.
    w.reset();
    clock = std::make_unique<ManualClock>();
    TestSupport::ModalScope boxes([](QWidget *modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        return true;
    });
    w = window(sim, QString(), ports);
    QCOMPARE(probe(*w).currentLinkState(), Connected);
    QVERIFY(EventWait::untilLinkIdle(probe(*w).link()));
    QVERIFY(EventWait::untilQueuedWorkDone());
    QCOMPARE(boxes.shown, 0);
    QVERIFY(!probe(*w).firmwareUpgrade().hasPendingRestore());
}

QTEST_MAIN(TestFlashing)
#include "tst_flashing.moc"

#include "firmwareupgrade.h"

#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "controller/connectjob.h"
#include "controller/controllerbackups.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"
#include "config/activityreport.h"
#include "config/userrequest.h"
#include "firmware/firmwareimage.h"
#include "firmware/flasher.h"
#include "firmware/flashprocess.h"
#include "firmware/flashreturnwait.h"
#include "firmware/versiontext.h"

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

namespace {
const char *const kImageFileName = "/firmware.bin";
constexpr int kReconnectPauseMs = 100;
constexpr int kFailedExitCode = -1;

bool isOn(const std::function<bool()> &option)
{
    return option && option();
}
} // namespace

FirmwareUpgrade::FirmwareUpgrade(ControllerLink &link, ControllerCommands &commands,
                                 ActivityReport &report, const Options &options,
                                 const QString &flasherProgram, Clock *clock, QObject *parent)
    : QObject(parent)
    , link(link)
    , commands(commands)
    , report(report)
    , options(options)
    , flasherProgram(flasherProgram)
    , clock(Clock::orSystem(clock))
    , returnWait(new FlashReturnWait(link, this->clock, this))
    , reconnectPause(this->clock->createTimer(Qt::PreciseTimer, this))
{
    reconnectPause->setSingleShot(true);
    reconnectPause->setKind(ClockTimer::Kind::LocalWait);
    reconnectPause->setInterval(kReconnectPauseMs);
    connect(reconnectPause, &ClockTimer::timeout, this, &FirmwareUpgrade::reconnectAfterAbort);
    setObjectName(QStringLiteral("firmwareUpgrade"));
    connect(returnWait, &FlashReturnWait::secondsLeftChanged, this,
            &FirmwareUpgrade::showReturnWait);
    connect(returnWait, &FlashReturnWait::finished, this, &FirmwareUpgrade::controllerReturned);
    connect(&link, &ControllerLink::stateChanged, this, &FirmwareUpgrade::onLinkStateChanged);
}

bool FirmwareUpgrade::isWaitingForController() const
{
    return returnWait->isWaiting() || restoring;
}

FirmwareUpgrade::~FirmwareUpgrade()
{
    removeTemporaryFiles();
}

bool FirmwareUpgrade::startupFirmwareCheck()
{
    if (!link.isConnected())
        return false;
    const QString embedded = FirmwareImage::embeddedVersion();
    if (embedded.isEmpty())
        return false;
    if (compareVersionTexts(embedded, link.version()) <= 0)
        return false;
    if (isBusy())
        return false;
    // The flash starts once the user has read why; the update check that
    // start-up skips runs after it.
    updateAfterFlash = true;
    noticeOpen = true;
    auto *notice = new UserRequest(UserRequest::Icon::Information, tr("Firmware"),
                                   tr("Your TALOX™ firmware is not up to date, you need to "
                                      "upgrade it"));
    connect(notice, &UserRequest::answered, this, [this] {
        noticeOpen = false;
        flashFirmware();
        if (!isBusy() && updateAfterFlash) {
            // The flash could not start: the update check still runs.
            updateAfterFlash = false;
            emit updateCheckDue();
        }
    });
    report.ask(notice);
    return true;
}

QTemporaryDir *FirmwareUpgrade::flashFolder()
{
    // Each flash writes into a private folder of its own.
    if (!flashTemporaryFolder || !flashTemporaryFolder->isValid())
        flashTemporaryFolder = std::make_unique<QTemporaryDir>();
    return flashTemporaryFolder->isValid() ? flashTemporaryFolder.get() : nullptr;
}

void FirmwareUpgrade::removeTemporaryFiles()
{
    for (const QString &path : qAsConst(temporaryFiles))
        QFile::remove(path);
    temporaryFiles.clear();
    flashTemporaryFolder.reset();
}

void FirmwareUpgrade::flashFirmware()
{
    if (isBusy())
        return;
    QTemporaryDir *folder = flashFolder();
    if (!folder)
        return;
    const QString target = folder->path() + QString::fromLatin1(kImageFileName);
    QFile image(QString::fromLatin1(FirmwareImage::kEmbeddedImage));
    QFile copy(target);
    if (!image.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly))
        return;
    const QByteArray bytes = image.readAll();
    const bool written = copy.write(bytes) == bytes.size();
    copy.close();
    temporaryFiles << target;
    if (!written)
        return;
    flashFirmwareImage(target);
}

void FirmwareUpgrade::flashFirmwareImage(const QString &imagePath)
{
    if (isBusy())
        return;
    const QString flasher = Flasher::locate(flasherProgram);
    if (flasher.isEmpty()) {
        report.appendLog(tr("Flasher not found : ") + QString::fromLatin1(Flasher::kProgramName));
        report.scrollLogToEnd();
        removeTemporaryFiles();
        return;
    }

    report.pushWaitCursor();
    flashCursorShown = true;
    preparing = true;

    preservedImage.clear();
    if (link.isConnected() && isOn(options.preserveConfiguration)) {
        // The read waits for its turn on the link like any other command.
        // The copy it leaves in the backups is on disk before the flash.
        commands.getConfiguration(
            [this, imagePath](bool read) {
                if (!read) {
                    report.appendLog(tr("Cound not get config : Flash aborted."));
                    finishFlash(true);
                    return;
                }
                preservedImage = commands.configurationImage();
                // It supersedes one still waiting from an earlier upgrade.
                pendingRestore.clear();
                if (backups)
                    backups->clearPendingRestore();
                touchBootLoader(imagePath);
            },
            BackupStore::Occasion::BeforeUpgrade);
        return;
    }
    touchBootLoader(imagePath);
}

void FirmwareUpgrade::touchBootLoader(const QString &imagePath)
{
    // The presence check would take the controller's absence during the
    // flash and its restart for an unplugged controller.
    presenceCheckWasActive = link.presenceTimer()->isActive();
    link.presenceTimer()->stop();

    // A 1200-baud touch restarts the controller into its boot loader.
    ControllerJob *touch = link.releasePortForFlash();
    connect(touch, &ControllerJob::finished, this, [this, imagePath] { startFlasher(imagePath); });
}

void FirmwareUpgrade::startFlasher(const QString &imagePath)
{
    preparing = false;
    const QString flasher = Flasher::locate(flasherProgram);

    // The window stays painted but takes no commands until the flash is
    // over: closing it now would kill the flasher half-way.
    emit flasherStarted();
    report.startProgress(tr("Flashing..."));

    flashProcess = new FlashProcess(report, this);
    connect(flashProcess, &FlashProcess::progressChanged, this,
            &FirmwareUpgrade::flashProgressChanged);
    connect(flashProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus) { flashFinished(exitCode); });
    connect(flashProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A flasher that never started sends no finished notification.
        if (error == QProcess::FailedToStart)
            flashFinished(kFailedExitCode);
    });
    flashProcess->start(
        flasher, Flasher::arguments(link.portName(), imagePath, isOn(options.verifyFirmware)),
        QIODevice::ReadWrite);
}

void FirmwareUpgrade::flashFinished(int exitCode)
{
    Q_UNUSED(exitCode); // the flasher's own messages in the log tell what happened
    finishFlash(false);
}

void FirmwareUpgrade::finishFlash(bool aborted)
{
    if (flashCursorShown) {
        report.popWaitCursor();
        flashCursorShown = false;
    }
    if (flashProcess) {
        flashProcess->disconnect(this);
        flashProcess->deleteLater();
        flashProcess = nullptr;
    }
    report.appendLog(tr("Flash finished."));
    removeTemporaryFiles();
    emit flashEnded();
    if (aborted) {
        // The controller was not touched: it is there at once.
        preparing = true;
        reconnectPause->start();
        return;
    }
    returnWait->start();
}

void FirmwareUpgrade::reconnectAfterAbort()
{
    ConnectJob *job = link.connectController();
    connect(job, &ControllerJob::finished, this, [this] {
        preparing = false;
        preservedImage.clear();
        endUpgrade();
    });
}

void FirmwareUpgrade::showReturnWait(int secondsLeft)
{
    report.showStatus(tr("Waiting for the TALOX™ to come back... %1 s").arg(secondsLeft));
}

void FirmwareUpgrade::controllerReturned(bool returned)
{
    const QByteArray image = preservedImage;
    preservedImage.clear();
    if (!image.isEmpty()) {
        if (returned) {
            // The upgrade is over once the configuration is back.
            restoring = true;
            commands.sendConfiguration(image, [this] {
                restoring = false;
                endUpgrade();
            });
            return;
        } else {
            // Kept in the editor (the record holds it) and offered to the
            // controller when it is next connected, by this run or the next.
            pendingRestore = image;
            if (backups)
                backups->setPendingRestore(image);
            const int seconds = FlashReturnWait::kReturnWaitMs / FlashReturnWait::kMsPerSecond;
            report.appendLog(
                tr("Flash : configuration not restored, the TALOX™ did not come back within %1 s")
                    .arg(seconds));
            report.clearStatus();
            report.scrollLogToEnd();
            report.ask(new UserRequest(
                UserRequest::Icon::Warning, tr("Firmware upgrade : configuration not restored"),
                tr("The TALOX™ did not come back within %1 s after the firmware "
                   "upgrade: configuration not restored.\nIt stays in the editor and "
                   "will be offered to the TALOX™ when it is connected again.")
                    .arg(seconds)));
        }
    }
    if (!returned) {
        // The link tells what is there now: a controller left in its boot
        // loader (no answer) or none at all.
        link.checkConnexion();
    }
    endUpgrade();
}

void FirmwareUpgrade::endUpgrade()
{
    report.clearStatus();
    report.showProgress();
    report.scrollLogToEnd();
    if (presenceCheckWasActive)
        link.presenceTimer()->start();
    presenceCheckWasActive = false;
    if (updateAfterFlash) {
        updateAfterFlash = false;
        emit updateCheckDue();
    }
}

void FirmwareUpgrade::resumePendingRestore()
{
    if (backups && pendingRestore.isEmpty())
        pendingRestore = backups->pendingRestore();
    onLinkStateChanged();
}

void FirmwareUpgrade::onLinkStateChanged()
{
    if (pendingRestore.isEmpty() || restoreOfferQueued || !link.isConnected() || isBusy())
        return;
    // Asked from the event loop, not from inside the link's connection.
    restoreOfferQueued = true;
    QMetaObject::invokeMethod(this, &FirmwareUpgrade::offerPendingRestore, Qt::QueuedConnection);
}

void FirmwareUpgrade::offerPendingRestore()
{
    restoreOfferQueued = false;
    if (pendingRestore.isEmpty() || !link.isConnected() || isBusy())
        return;
    const QByteArray image = pendingRestore;
    pendingRestore.clear();
    // Asked once: either way it is settled (and it stays in the backups).
    if (backups)
        backups->clearPendingRestore();
    auto *offer = new UserRequest(
        UserRequest::Icon::Question, tr("Restore configuration"),
        tr("The configuration read before the firmware upgrade was not restored.\n"
           "Do you want to send it to the TALOX™ now ?"),
        UserRequest::Yes | UserRequest::No, UserRequest::Yes);
    connect(offer, &UserRequest::answered, this, [this, image](UserRequest::Button answer) {
        restoreAnswered(image, answer == UserRequest::Yes);
    });
    report.ask(offer);
}

void FirmwareUpgrade::restoreAnswered(const QByteArray &image, bool send)
{
    if (!send)
        return;
    // The controller may have gone, or a flash begun, while the question was
    // open: the configuration then waits for the next connection again.
    if (!link.isConnected() || isBusy()) {
        pendingRestore = image;
        if (backups)
            backups->setPendingRestore(image);
        return;
    }
    commands.sendConfiguration(image);
}

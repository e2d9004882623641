#include "firmwareupgrade.h"

#include "controller/clock.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"
#include "dialogs/windowservices.h"
#include "firmware/firmwareimage.h"
#include "firmware/flasher.h"
#include "firmware/flashoverlay.h"
#include "firmware/flashprocess.h"
#include "firmware/versiontext.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QSerialPort>
#include <QStyle>
#include <QTemporaryDir>
#include <QWidget>

namespace {
const char *const kImageFileName = "/firmware.bin";
constexpr int kBootLoaderTouchBaudRate = 1200;
constexpr int kBootLoaderTouchMs = 500;
constexpr int kReconnectPauseMs = 100;
constexpr int kFailedExitCode = -1;
} // namespace

FirmwareUpgrade::FirmwareUpgrade(ControllerLink &link, ControllerCommands &commands,
                                 WindowServices &window, const Options &options,
                                 const QString &flasherProgram, Clock *clock, QObject *parent)
    : QObject(parent)
    , link(link)
    , commands(commands)
    , window(window)
    , options(options)
    , flasherProgram(flasherProgram)
    , clock(clock ? clock : Clock::system())
{
    setObjectName(QStringLiteral("firmwareUpgrade"));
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
    window.message(QMessageBox::Information, tr("Firmware"),
                   tr("Your TALOX™ firmware is not up to date, you need to upgrade it"));
    updateAfterFlash = true;
    flashFirmware();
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
    if (isFlashing())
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

void FirmwareUpgrade::flashFirmwareFromFile()
{
    const QString path
        = QFileDialog::getOpenFileName(window.dialogParent(), tr("Please select the firmware file"),
                                       QString(), tr("Firmware Files (*.bin)"));
    if (!path.isEmpty())
        flashFirmwareImage(path);
}

void FirmwareUpgrade::flashFirmwareImage(const QString &imagePath)
{
    if (isFlashing())
        return;
    const QString flasher = Flasher::locate(flasherProgram);
    if (flasher.isEmpty()) {
        window.appendLog(tr("Flasher not found : ") + QString::fromLatin1(Flasher::kProgramName));
        window.scrollLogToEnd();
        removeTemporaryFiles();
        return;
    }

    window.pushWaitCursor();
    flashCursorShown = true;

    if (link.isConnected() && options.preserveConfiguration->isChecked()
        && !commands.getConfiguration()) {
        window.appendLog(tr("Cound not get config : Flash aborted."));
        finishFlash(true);
        return;
    }

    // A 1200-baud touch restarts the controller into its boot loader.
    QSerialPort *port = link.port();
    port->clear(QSerialPort::AllDirections);
    port->close();
    port->setBaudRate(kBootLoaderTouchBaudRate, QSerialPort::AllDirections);
    if (port->open(QIODevice::ReadWrite)) {
        clock->sleep(kBootLoaderTouchMs);
        port->clear(QSerialPort::AllDirections);
        port->close();
    }

    // The window stays painted but takes no commands until the flash is
    // over: closing it now would kill the flasher half-way.
    QWidget *mainWindow = window.dialogParent();
    mainWindow->setEnabled(false);
    flashOverlay = new FlashOverlay(mainWindow, 0);
    flashOverlay->show();
    flashOverlay->raise();
    window.startProgress(tr("Flashing..."));

    flashProcess = new FlashProcess(window, this);
    connect(flashProcess, &FlashProcess::progressChanged, flashOverlay, &FlashOverlay::setProgress);
    connect(flashProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus) { flashFinished(exitCode); });
    connect(flashProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A flasher that never started sends no finished notification.
        if (error == QProcess::FailedToStart)
            flashFinished(kFailedExitCode);
    });
    flashProcess->start(
        flasher,
        Flasher::arguments(link.portName(), imagePath, options.verifyFirmware->isChecked()),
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
        window.popWaitCursor();
        flashCursorShown = false;
    }
    delete flashOverlay;
    flashOverlay = nullptr;
    if (flashProcess) {
        flashProcess->disconnect(this);
        flashProcess->deleteLater();
        flashProcess = nullptr;
    }
    window.appendLog(tr("Flash finished."));
    QWidget *mainWindow = window.dialogParent();
    mainWindow->setEnabled(true);
    mainWindow->style()->unpolish(mainWindow);
    mainWindow->style()->polish(mainWindow);
    removeTemporaryFiles();
    clock->sleep(kReconnectPauseMs);
    if (link.connectController() && options.preserveConfiguration->isChecked() && !aborted)
        commands.setConfiguration();
    window.clearStatus();
    window.showProgress();
    window.scrollLogToEnd();
    if (updateAfterFlash)
        emit updateCheckDue();
}

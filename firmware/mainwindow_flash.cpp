// Firmware flashing: the controller is restarted into its boot loader and the
// flasher writes the image; the configuration can be kept across.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "firmware/firmwareimage.h"
#include "firmware/flasher.h"
#include "firmware/flashoverlay.h"
#include "firmware/flashprocess.h"
#include "firmware/versiontext.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>

namespace {
// Starts with a slash because it is appended directly to the folder's path.
const char *const kImageFileName = "/firmware.bin";
constexpr int kBootLoaderTouchBaudRate = 1200;
constexpr int kBootLoaderTouchMs = 500;
constexpr int kReconnectPauseMs = 100;
constexpr int kFailedExitCode = -1;
} // namespace

QString MainWindow::embeddedFirmwareVersion() const
{
    return FirmwareImage::embeddedVersion();
}

// Returns true once the user has been told and flashFirmware() called, even if that call gave up
// early. Without a connection there is no controller version to compare, and a comparison result
// of zero or less means nothing to do.
bool MainWindow::startupFirmwareCheck()
{
    if (linkState != Connected)
        return false;
    const QString embedded = embeddedFirmwareVersion();
    if (embedded.isEmpty())
        return false;
    if (compareVersionTexts(embedded, controllerVersion) <= 0)
        return false;
    QMessageBox::information(this, QStringLiteral("Firmware"),
                             QStringLiteral("Your TALOX™ firmware is not up to date, you need to "
                                            "upgrade it"),
                             QMessageBox::Ok);
    // Set before the flash starts, because finishFlash() reads it to decide whether checkUpdate()
    // follows.
    updateAfterFlash = true;
    flashFirmware();
    return true;
}

QTemporaryDir *MainWindow::flashFolder()
{
    // Each flash writes into a private folder of its own.
    if (!flashTemporaryFolder || !flashTemporaryFolder->isValid())
        flashTemporaryFolder = std::make_unique<QTemporaryDir>();
    // The member keeps ownership; callers get null when no folder could be created.
    return flashTemporaryFolder->isValid() ? flashTemporaryFolder.get() : nullptr;
}

void MainWindow::removeTemporaryFiles()
{
    for (const QString &path : qAsConst(temporaryFiles))
        QFile::remove(path);
    temporaryFiles.clear();
    // Destroying the QTemporaryDir deletes the folder with whatever is left in it, so the next
    // flash gets a new one.
    flashTemporaryFolder.reset();
}

// Copies the embedded image to a file, since the flasher is given a path, then goes the same way
// as an image picked by the user.
void MainWindow::flashFirmware()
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
    // Listed before the result is checked, so that removeTemporaryFiles() also deletes a partly
    // written copy.
    temporaryFiles << target;
    if (!written)
        return;
    flashFirmwareImage(target);
}

void MainWindow::flashFirmwareFromFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Please select the firmware file"),
                                                      QString(), tr("Firmware Files (*.bin)"));
    if (!path.isEmpty())
        flashFirmwareImage(path);
}

// Returns as soon as the flasher has been launched; the rest happens in finishFlash(), reached
// through the process's signals. A missing flasher ends before anything was changed on screen, so
// only the temporary files need removing.
void MainWindow::flashFirmwareImage(const QString &imagePath)
{
    if (isFlashing())
        return;
    const QString flasher = Flasher::locate(environment.flasherProgram);
    if (flasher.isEmpty()) {
        appendLog(QStringLiteral("Flasher not found : ")
                  + QString::fromLatin1(Flasher::kProgramName));
        scrollLogToEnd();
        removeTemporaryFiles();
        return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so finishFlash() must restore exactly once and only when this one
    // was set.
    flashCursorShown = true;

    // The order matters: getConfiguration() runs only with a connection and the option checked. If
    // it fails, the flash stops while the old firmware is still in place.
    if (linkState == Connected && ui->actionPreserve_configuration_on_upgrade->isChecked()
        && !getConfiguration()) {
        appendLog(QStringLiteral("Cound not get config : Flash aborted."));
        finishFlash(true);
        return;
    }

    // A 1200-baud touch restarts the controller into its boot loader.
    serialPort->clear(QSerialPort::AllDirections);
    serialPort->close();
    // The port is reopened at this rate for 500 ms and then left closed, so that the flasher can
    // open it. If it cannot be opened, the flasher is started all the same.
    serialPort->setBaudRate(kBootLoaderTouchBaudRate, QSerialPort::AllDirections);
    if (serialPort->open(QIODevice::ReadWrite)) {
        QThread::msleep(kBootLoaderTouchMs);
        serialPort->clear(QSerialPort::AllDirections);
        serialPort->close();
    }

    // The window stays painted but takes no commands until the flash is
    // over: closing it now would kill the flasher half-way.
    setEnabled(false);
    flashOverlay = new FlashOverlay(this, progressBar);
    flashOverlay->show();
    flashOverlay->raise();
    statusBar()->showMessage(QStringLiteral("Flashing..."));
    progressBar->setValue(0);
    progressBar->show();

    flashProcess = new FlashProcess(ui->Logger, progressBar, ui->mystatusBar, this);
    // A crash is reported by errorOccurred and by finished, so the error handler below takes only
    // FailedToStart; otherwise the flash would be ended twice.
    connect(flashProcess, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus) { flashFinished(exitCode); });
    connect(flashProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A flasher that never started sends no finished notification.
        if (error == QProcess::FailedToStart)
            flashFinished(kFailedExitCode);
    });
    // Started after both connections are made, so that an immediate start failure is not missed.
    flashProcess->start(flasher,
                        Flasher::arguments(controllerPortName, imagePath,
                                           ui->actionVerify_firmware_when_flashing->isChecked()),
                        QIODevice::ReadWrite);
}

void MainWindow::flashFinished(int exitCode)
{
    Q_UNUSED(exitCode); // the flasher's own messages in the log tell what happened
    finishFlash(false);
}

// Common end of an aborted and a completed flash. An abort comes before the overlay and the
// process exist, so each part must cope with null.
void MainWindow::finishFlash(bool aborted)
{
    if (flashCursorShown) {
        QApplication::restoreOverrideCursor();
        flashCursorShown = false;
    }
    delete flashOverlay;
    flashOverlay = nullptr;
    if (flashProcess) {
        // Disconnected first, so no further signal can end the flash again. This may be running
        // inside a signal of the process itself, hence deleteLater() instead of delete.
        flashProcess->disconnect(this);
        flashProcess->deleteLater();
        flashProcess = nullptr;
    }
    appendLog(QStringLiteral("Flash finished."));
    setEnabled(true);
    style()->unpolish(this);
    style()->polish(this);
    removeTemporaryFiles();
    QThread::msleep(kReconnectPauseMs);
    // Reconnects in every case, as connectController() stands first. The configuration is sent
    // back only after a successful reconnect; after an abort there is none to send, since reading
    // it is what failed.
    if (connectController() && ui->actionPreserve_configuration_on_upgrade->isChecked() && !aborted)
        setConfiguration();
    statusBar()->clearMessage();
    progressBar->show();
    scrollLogToEnd();
    if (updateAfterFlash)
        checkUpdate();
}

// Configuration transfer: reading the controller's configuration into the
// editor and sending the editor's configuration to the controller.

#include "app/mainwindow.h"

#include "controller/configtransfer.h"
#include "controller/controllerprotocol.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressBar>

namespace {
const char *const kOlderFirmwareText
    = "The configuration is from an older firmware.\nPlease upgrade your firmware first\n";
} // namespace

// Returns true only when a complete image was loaded into the record. *retryOffered becomes true
// for a refusal, a short read or an image that loadImage rejects; after NoReply or WrongSize it
// stays false, so getConfiguration gives up without asking.
bool MainWindow::readControllerConfiguration(bool *retryOffered)
{
    *retryOffered = false;
    // Override cursors form a stack, so each path out must restore exactly once. WrongSize does it
    // itself and returns; the other cases leave the switch and reach the shared restore at the
    // end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressHooks hooks;
    hooks.started = [this] { showTransferProgress(QStringLiteral("Reading configuration...")); };
    hooks.progress = [this](int percent) { progressBar->setValue(percent); };
    const GetConfigResult result = transfer->getConfig(hooks);
    bool read = false;
    switch (result.status) {
    case GetConfigResult::NoReply:
        break;
    case GetConfigResult::Refused:
        *retryOffered = true;
        break;
    case GetConfigResult::ShortRead:
        appendLog(QStringLiteral("getConfiguration : Timeout during read"));
        hideTransferProgress();
        *retryOffered = true;
        break;
    case GetConfigResult::Ok:
        // Only a complete image reaches the record.
        read = config.loadImage(result.image);
        appendLog(read ? QStringLiteral("getConfiguration : OK")
                       : QStringLiteral("getConfiguration : Timeout during read"));
        hideTransferProgress();
        if (read) {
            ShowConfig(-1);
            // Cleared after ShowConfig, so the configuration just read counts as unmodified
            // whatever filling the editor did to the flag.
            modified = false;
        } else {
            *retryOffered = true;
        }
        break;
    case GetConfigResult::WrongSize:
        // Restored before the modal box opens, so the user does not read it under a wait cursor.
        // With a reply text of 2560 the message ends in "2560 != 2576".
        QApplication::restoreOverrideCursor();
        QMessageBox::information(this, QString(),
                                 QString::fromLatin1(kOlderFirmwareText) + result.replyText
                                     + QStringLiteral(" != ")
                                     + QString::number(ConfigLayout::kImageSize),
                                 QMessageBox::Ok);
        return false;
    }
    QApplication::restoreOverrideCursor();
    return read;
}

// Each round, repeats included, first gives maybeSave the chance to keep unsaved edits, because a
// successful read replaces them. The loop ends on success, on a refusal by maybeSave, on a failure
// without retry, or when the user declines.
bool MainWindow::getConfiguration()
{
    for (;;) {
        if (!maybeSave())
            return false;
        bool retryOffered = false;
        if (readControllerConfiguration(&retryOffered))
            return true;
        if (!retryOffered)
            return false;
        const auto answer = QMessageBox::warning(this, QStringLiteral("Error during transfer"),
                                                 QStringLiteral("Do you want to try again ?"),
                                                 QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
}

void MainWindow::setConfiguration()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressHooks hooks;
    hooks.started = [this] { showTransferProgress(QStringLiteral("Writing configuration...")); };
    hooks.progress = [this](int percent) { progressBar->setValue(percent); };
    const SendConfigResult result = transfer->sendConfig(config.image(), hooks);
    // The started hook runs only after the header is written, so no progress is on display here
    // and only the cursor needs restoring.
    if (!result.headerWritten) {
        QApplication::restoreOverrideCursor();
        return;
    }
    for (const QString &outcome : result.outcomes)
        appendLog(QStringLiteral("sendConfiguration : ") + outcome);
    hideTransferProgress();
    QApplication::restoreOverrideCursor();
}

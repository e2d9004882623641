// Update check: a newer editor is looked for on the maker's server, and a
// signed download replaces the running program.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/pendingrestart.h"
#include "app/updatenotice.h"
#include "firmware/programinstaller.h"
#include "firmware/selfreplacement.h"
#include "firmware/updatedefinition.h"
#include "firmware/updatedownload.h"
#include "firmware/versiontext.h"

#include <QApplication>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

namespace {
// Past this time Qt aborts the transfer, and the reply finishes with an error like any failed
// request.
constexpr int kDefinitionTimeoutMs = 30000;
} // namespace

// Only sends the request; updatedefsDownloaded() handles the answer later, from the event loop.
void MainWindow::checkUpdate()
{
    QNetworkRequest request(UpdateDefinition::definitionUrl(environment.updateServer));
    request.setTransferTimeout(kDefinitionTimeoutMs);
    QNetworkReply *reply = networkManager->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { updatedefsDownloaded(reply); });

    // The first check after an update removes the previous program and shows
    // what the new one brings.
    if (ProgramInstaller(environment.programPath).removeOldProgram())
        seeReleaseNotes();
}

void MainWindow::updatedefsDownloaded(QNetworkReply *reply)
{
    // Covers every return below. Deletion waits for the event loop, so the reply can still be read
    // here.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        appendLog(QStringLiteral("Check for updates : error"));
        return;
    }
    const auto definitions = UpdateDefinition::parseList(reply->readAll());
    // Only an unusable list is an error. One without entries skips the loop and ends as "No update
    // found".
    if (!definitions) {
        appendLog(QStringLiteral("Check for updates : error"));
        return;
    }
    const QString current = versionOfTitle(baseTitle);
    bool found = false;
    for (const UpdateDefinition &definition : *definitions) {
        if (!definition.appliesTo(current))
            continue;
        // Stops the periodic check, so that it cannot start another one during the prompt or the
        // download. It is restarted when nothing was found or when the download fails.
        updateTimer->stop();
        // A program that may not replace itself gets a notice only, with no download.
        if (!SelfReplacement::isAllowed(environment.programPath)) {
            UpdateNotice(this).announce(definition);
            found = true;
            continue;
        }
        const bool forced = definition.isForced();
        const auto answer = QMessageBox::information(
            this, QStringLiteral("Update found !"), definition.promptText(),
            forced ? QMessageBox::StandardButtons(QMessageBox::Yes)
                   : QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        // A forced update offers just Yes, and testing `forced` as well starts the download
        // however the dialog was closed.
        if (answer == QMessageBox::Yes || forced) {
            ui->actionCheck_for_updates->setEnabled(false);
            auto *download = new UpdateDownload(networkManager, definition.downloadUrl(),
                                                SignatureVerifier::builtIn(),
                                                UpdateConstants::kDownloadLimit, this);
            connect(download, &UpdateDownload::progress, this, &MainWindow::downloadProgress);
            connect(download, &UpdateDownload::finished, this, [this, download] {
                updateDownloaded(download);
                download->deleteLater();
            });
            download->start();
            appendLog(QStringLiteral("Downloading update..."));
            statusBar()->showMessage(QStringLiteral("Downloading update..."));
            progressBar->setValue(0);
            progressBar->show();
            // Undone by restoreOverrideCursor() in updateDownloaded(), which must run once for
            // each download started.
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        // Also reached after a No: the timer then stays stopped and does not bring the question
        // back.
        found = true;
    }
    if (!found) {
        updateTimer->start();
        appendLog(QStringLiteral("Check for updates : No update found"));
    }
}

void MainWindow::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // The total is zero or negative while the size is unknown, which leaves the bar alone and
    // avoids dividing by zero. The product is 64-bit: 3000000 of 4000000 bytes gives 300000000 /
    // 4000000 = 75, and sizes above some 21 MB do not overflow.
    if (bytesTotal > 0)
        progressBar->setValue(int(bytesReceived * 100 / bytesTotal));
}

// Runs for success and failure alike, so the cursor, bar and message are reset before the outcome
// is looked at.
void MainWindow::updateDownloaded(UpdateDownload *download)
{
    QApplication::restoreOverrideCursor();
    progressBar->hide();
    statusBar()->clearMessage();
    if (download->outcome() != UpdateDownload::Ok) {
        // A failed download and a program without a valid signature end alike.
        appendLog(QStringLiteral("Error downloading update."));
        updateTimer->start();
        return;
    }
    const QString program = environment.programPath;
    switch (ProgramInstaller(program).install(download->program())) {
    case ProgramInstaller::Installed:
        appendLog(QStringLiteral("Update saved to ") + program);
        // Remembered before the windows are asked to close. The zero timer delays that until this
        // handler has returned to the event loop.
        pendingRestartPath = program;
        // Every window is asked to close, which passes the unsaved-changes
        // prompt; the new program starts once the event loop has ended.
        QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
        break;
    // The installer has left the running program unchanged, so the session simply goes on.
    case ProgramInstaller::CouldNotWrite:
        appendLog(QStringLiteral("Could not write to ") + program);
        break;
    case ProgramInstaller::NoProgramPath:
        break;
    }
    scrollLogToEnd();
}

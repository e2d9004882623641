/*
 * Fetches the offers of new versions from the update server, asks the user about those that fit
 * the running version, then downloads, installs and requests a restart. The steps are chained by
 * signals: checkUpdate() sends the request and returns, updatedefsDownloaded() builds the
 * questions, an answer leads to startDownload(), and updateDownloaded() finishes the work. The
 * timer stops when a fitting offer is found and starts again when none is found or the download
 * fails. Log lines, progress and the wait cursor go through the shared ActivityReport.
 */
#include "updatecheck.h"

#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "config/activityreport.h"
#include "config/userrequest.h"
#include "firmware/programinstaller.h"
#include "firmware/selfreplacement.h"
#include "firmware/updateconstants.h"
#include "firmware/updatedefinition.h"
#include "firmware/updatedownload.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
// Qt aborts the request when no bytes move for 30 seconds; it then ends through finished() with an
// error.
constexpr int kDefinitionTimeoutMs = 30000;
constexpr int kUpdateCheckIntervalMs = 3600000;
} // namespace

UpdateCheck::UpdateCheck(const QUrl &updateServer, const QString &programPath,
                         const QString &currentVersion, Clock *clock, ActivityReport &report,
                         QObject *parent)
    : QObject(parent)
    , updateServer(updateServer)
    , programPath(programPath)
    , currentVersion(currentVersion)
    , report(report)
    , updateTimer(Clock::orSystem(clock)->createTimer(Qt::CoarseTimer, this))
{
    setObjectName(QStringLiteral("updateCheck"));
    updateTimer->setObjectName(QStringLiteral("updateTimer"));
    updateTimer->setInterval(kUpdateCheckIntervalMs);
}

void UpdateCheck::start()
{
    updateTimer->start();
}

QNetworkAccessManager *UpdateCheck::network()
{
    if (!networkManager)
        networkManager = new QNetworkAccessManager(this);
    return networkManager;
}

void UpdateCheck::checkUpdate()
{
    QNetworkRequest request(UpdateDefinition::definitionUrl(updateServer));
    request.setTransferTimeout(kDefinitionTimeoutMs);
    QNetworkReply *reply = network()->get(request);
    // The reply delivers finished() from the event loop, so connecting after get() misses nothing;
    // `this` as context drops the call if the check is deleted first.
    connect(reply, &QNetworkReply::finished, this, [this, reply] { updatedefsDownloaded(reply); });

    // The first check after an update removes the previous program and shows
    // what the new one brings.
    if (ProgramInstaller(programPath).removeOldProgram())
        emit releaseNotesDue();
}

void UpdateCheck::updatedefsDownloaded(QNetworkReply *reply)
{
    // Deletion waits for the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        report.appendLog(tr("Check for updates : error"));
        return;
    }
    const auto definitions = UpdateDefinition::parseList(reply->readAll());
    // No value means malformed XML; a well-formed list without entries goes on and ends as no
    // update found.
    if (!definitions) {
        report.appendLog(tr("Check for updates : error"));
        return;
    }
    bool found = false;
    for (const UpdateDefinition &definition : *definitions) {
        if (!definition.appliesTo(currentVersion))
            continue;
        updateTimer->stop();
        if (!SelfReplacement::isAllowed(programPath)) {
            announceToPackagedInstallation(definition);
            found = true;
            continue;
        }
        const bool forced = definition.isForced();
        auto *question = new UserRequest(
            UserRequest::Icon::Information, tr("Update found !"), definition.promptText(),
            forced ? UserRequest::Buttons(UserRequest::Yes) : UserRequest::Yes | UserRequest::No);
        // The answer may come after this method has returned, so the lambda holds its own copy of
        // the definition. For a forced offer any answer starts the download, not just Yes.
        connect(question, &UserRequest::answered, this,
                [this, definition, forced](UserRequest::Button answer) {
                    if (answer == UserRequest::Yes || forced)
                        startDownload(definition);
                });
        report.ask(question);
        found = true;
    }
    if (!found) {
        updateTimer->start();
        report.appendLog(tr("Check for updates : No update found"));
    }
}

void UpdateCheck::startDownload(const UpdateDefinition &definition)
{
    emit downloadStarted();
    auto *download
        = new UpdateDownload(network(), definition.downloadUrl(), SignatureVerifier::builtIn(),
                             UpdateConstants::kDownloadLimit, this);
    connect(download, &UpdateDownload::progress, this, &UpdateCheck::downloadProgress);
    connect(download, &UpdateDownload::finished, this, [this, download] {
        // The program is read out of the download first; deleteLater() is needed because the
        // download is still emitting finished() here.
        updateDownloaded(download);
        download->deleteLater();
    });
    // Even an invalid address is reported from the event loop, so the progress and wait cursor set
    // up below are in place before updateDownloaded() takes them down.
    download->start();
    report.appendLog(tr("Downloading update..."));
    report.startProgress(tr("Downloading update..."));
    report.pushWaitCursor();
}

void UpdateCheck::announceToPackagedInstallation(const UpdateDefinition &definition)
{
    report.appendLog(tr("Check for updates : TALOXEdit %1 is available; this installation is "
                        "updated by its package manager")
                         .arg(definition.version));
    report.scrollLogToEnd();
    const QUrl page = definition.downloadPageUrl();
    if (page.isEmpty())
        return;
    QString text = definition.info;
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += tr("TALOXEdit %1 is available.\nOpen its download page?").arg(definition.version);
    auto *question = new UserRequest(UserRequest::Icon::Information, tr("Update found !"), text,
                                     UserRequest::Yes | UserRequest::No);
    connect(question, &UserRequest::answered, this, [page](UserRequest::Button answer) {
        if (answer == UserRequest::Yes)
            QDesktopServices::openUrl(page);
    });
    report.ask(question);
}

void UpdateCheck::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    // An unknown total arrives as -1 or 0 and is skipped, which also avoids a division by zero.
    // The product is formed in 64 bits, since 512 MiB times 100 would not fit an int. For 30 of
    // 120 MB the progress is 25.
    if (bytesTotal > 0)
        report.setProgress(int(bytesReceived * 100 / bytesTotal));
}

void UpdateCheck::updateDownloaded(UpdateDownload *download)
{
    // Undone before the outcome is looked at, so that a failed download leaves neither the wait
    // cursor nor the progress behind.
    report.popWaitCursor();
    report.endProgress();
    if (download->outcome() != UpdateDownload::Ok) {
        // A failed download and a program without a valid signature end alike.
        report.appendLog(tr("Error downloading update."));
        updateTimer->start();
        return;
    }
    switch (ProgramInstaller(programPath).install(download->program())) {
    case ProgramInstaller::Installed:
        report.appendLog(tr("Update saved to ") + programPath);
        emit restartRequested(programPath);
        break;
    case ProgramInstaller::CouldNotWrite:
        report.appendLog(tr("Could not write to ") + programPath);
        break;
    case ProgramInstaller::NoProgramPath:
        break;
    }
    report.scrollLogToEnd();
}

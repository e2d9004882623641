#include "updatecheck.h"

#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "dialogs/windowservices.h"
#include "firmware/programinstaller.h"
#include "firmware/selfreplacement.h"
#include "firmware/updateconstants.h"
#include "firmware/updatedefinition.h"
#include "firmware/updatedownload.h"

#include <QAction>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
constexpr int kDefinitionTimeoutMs = 30000;
constexpr int kUpdateCheckIntervalMs = 3600000;
} // namespace

UpdateCheck::UpdateCheck(const QUrl &updateServer, const QString &programPath,
                         const QString &currentVersion, QAction *checkAction, Clock *clock,
                         WindowServices &window, QObject *parent)
    : QObject(parent)
    , updateServer(updateServer)
    , programPath(programPath)
    , currentVersion(currentVersion)
    , checkAction(checkAction)
    , window(window)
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
    connect(reply, &QNetworkReply::finished, this, [this, reply] { updatedefsDownloaded(reply); });

    // The first check after an update removes the previous program and shows
    // what the new one brings.
    if (ProgramInstaller(programPath).removeOldProgram())
        emit releaseNotesDue();
}

void UpdateCheck::updatedefsDownloaded(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        window.appendLog(tr("Check for updates : error"));
        return;
    }
    const auto definitions = UpdateDefinition::parseList(reply->readAll());
    if (!definitions) {
        window.appendLog(tr("Check for updates : error"));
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
        const auto answer = window.message(
            QMessageBox::Information, tr("Update found !"), definition.promptText(),
            forced ? QMessageBox::StandardButtons(QMessageBox::Yes)
                   : QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        if (answer == QMessageBox::Yes || forced) {
            checkAction->setEnabled(false);
            auto *download = new UpdateDownload(network(), definition.downloadUrl(),
                                                SignatureVerifier::builtIn(),
                                                UpdateConstants::kDownloadLimit, this);
            connect(download, &UpdateDownload::progress, this, &UpdateCheck::downloadProgress);
            connect(download, &UpdateDownload::finished, this, [this, download] {
                updateDownloaded(download);
                download->deleteLater();
            });
            download->start();
            window.appendLog(tr("Downloading update..."));
            window.startProgress(tr("Downloading update..."));
            window.pushWaitCursor();
        }
        found = true;
    }
    if (!found) {
        updateTimer->start();
        window.appendLog(tr("Check for updates : No update found"));
    }
}

void UpdateCheck::announceToPackagedInstallation(const UpdateDefinition &definition)
{
    window.appendLog(tr("Check for updates : TALOXEdit %1 is available; this installation is "
                        "updated by its package manager")
                         .arg(definition.version));
    window.scrollLogToEnd();
    const QUrl page = definition.downloadPageUrl();
    if (page.isEmpty())
        return;
    QString text = definition.info;
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += tr("TALOXEdit %1 is available.\nOpen its download page?").arg(definition.version);
    const auto answer = window.message(QMessageBox::Information, tr("Update found !"), text,
                                       QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        QDesktopServices::openUrl(page);
}

void UpdateCheck::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (bytesTotal > 0)
        window.setProgress(int(bytesReceived * 100 / bytesTotal));
}

void UpdateCheck::updateDownloaded(UpdateDownload *download)
{
    window.popWaitCursor();
    window.endProgress();
    if (download->outcome() != UpdateDownload::Ok) {
        // A failed download and a program without a valid signature end alike.
        window.appendLog(tr("Error downloading update."));
        updateTimer->start();
        return;
    }
    switch (ProgramInstaller(programPath).install(download->program())) {
    case ProgramInstaller::Installed:
        window.appendLog(tr("Update saved to ") + programPath);
        emit restartRequested(programPath);
        break;
    case ProgramInstaller::CouldNotWrite:
        window.appendLog(tr("Could not write to ") + programPath);
        break;
    case ProgramInstaller::NoProgramPath:
        break;
    }
    window.scrollLogToEnd();
}

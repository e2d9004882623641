#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class ActivityReport;
class Clock;
class ClockTimer;
class QNetworkAccessManager;
class QNetworkReply;
class UpdateDefinition;
class UpdateDownload;
class UserRequest;

// The update check: a newer editor is looked for on the maker's server, and
// a signed download replaces the running program. The questions (an update
// found, its download page) are requests: the check goes on when they are
// answered.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    // `currentVersion` is the running editor's ("1.5.4"); `programPath` is
    // the file an update replaces. The hourly timer runs on `clock` (null:
    // the system clock).
    UpdateCheck(const QUrl &updateServer, const QString &programPath, const QString &currentVersion,
                Clock *clock, ActivityReport &report, QObject *parent = nullptr);

    // The hourly check's timer; started by start().
    ClockTimer *timer() const { return updateTimer; }
    void start();

    void checkUpdate();
    void updatedefsDownloaded(QNetworkReply *reply);
    void updateDownloaded(UpdateDownload *download);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

signals:
    // The first check after an update: the release notes are due.
    void releaseNotesDue();
    // A new program was installed at `path`; it starts when this one ends.
    void restartRequested(const QString &path);
    // An update is being downloaded: the command that checks for one is of
    // no use until the editor has restarted.
    void downloadStarted();

private:
    QNetworkAccessManager *network();
    // A newer version for an editor that does not replace itself (installed
    // by a package): the log says so, and when the definition names a
    // download page the user is offered to open it.
    void announceToPackagedInstallation(const UpdateDefinition &definition);
    void startDownload(const UpdateDefinition &definition);

    QUrl updateServer;
    QString programPath;
    QString currentVersion;
    ActivityReport &report;
    ClockTimer *updateTimer;
    QNetworkAccessManager *networkManager = nullptr;
};

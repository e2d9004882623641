#pragma once

#include "config/backupstore.h"

#include <QObject>

class ActivityReport;

// The copies of the controller's configuration as the editor takes them:
// after every read and before every send or upgrade. A copy that cannot be
// written (a full disk, a read-only folder) never stops what it was taken
// for: the log says why it is missing.
//
// It also keeps, beside the copies, the configuration of an upgrade whose
// restore did not happen, until it is sent back or declined.
class ControllerBackups : public QObject
{
    Q_OBJECT
public:
    // `folder` empty: BackupStore::defaultFolder().
    explicit ControllerBackups(ActivityReport &report, const QString &folder = QString(),
                               QObject *parent = nullptr);

    BackupStore &store() { return backups; }
    const QString &folder() const { return backups.folder(); }

    // Keeps `image` as taken now; false (with the log line) when it could
    // not be written.
    bool keep(const QByteArray &image, BackupStore::Occasion occasion);
    // Says in the log that no copy could be taken before `occasion`.
    void reportNotTaken(BackupStore::Occasion occasion, const QString &why);

    // The configuration an upgrade could not restore: kept on disk for the
    // next connection, even across a restart of the editor.
    bool setPendingRestore(const QByteArray &image);
    QByteArray pendingRestore() const;
    void clearPendingRestore();

signals:
    // A new copy is in the folder.
    void stored(const QString &path);

private:
    QString pendingRestorePath() const;

    ActivityReport &report;
    BackupStore backups;
};

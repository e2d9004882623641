/*
 * Keeps images of the controller's configuration on disk: copies through the backup store and, in
 * the same folder, a single pending restore that is set, read and cleared separately. A failure to
 * write either goes through one shared log message and returns false to the caller.
 */
#include "controllerbackups.h"

#include "config/activityreport.h"
#include "config/configfile.h"
#include "config/configrecord.h"
#include "config/privatefile.h"

#include <QDir>

namespace {
// Beside the copies; its name is not one of theirs, so it is not listed.
const char *const kPendingRestoreName = "pending-restore.talox";
} // namespace

ControllerBackups::ControllerBackups(ActivityReport &report, const QString &folder, QObject *parent)
    : QObject(parent)
    , report(report)
    , backups(folder.isEmpty() ? BackupStore::defaultFolder() : folder)
{
    setObjectName(QStringLiteral("controllerBackups"));
}

bool ControllerBackups::keep(const QByteArray &image, BackupStore::Occasion occasion)
{
    const BackupStore::Outcome outcome
        = backups.store(image, occasion, QDateTime::currentDateTime());
    // SameAsNewest is a success without stored(): the newest copy already holds this image, so
    // listeners have no new file to show.
    switch (outcome.status) {
    case BackupStore::Outcome::Stored:
        emit stored(outcome.path);
        return true;
    case BackupStore::Outcome::SameAsNewest:
        return true;
    case BackupStore::Outcome::Failed:
        // Leaves the switch for the report below; the other cases have returned by then.
        break;
    }
    reportNotTaken(occasion, outcome.reason);
    return false;
}

void ControllerBackups::reportNotTaken(BackupStore::Occasion occasion, const QString &why)
{
    report.appendLog(tr("Backup : no copy of the TALOX™ configuration kept (%1) : %2")
                         .arg(BackupStore::occasionText(occasion), why));
    report.scrollLogToEnd();
}

QString ControllerBackups::pendingRestorePath() const
{
    return QDir(backups.folder()).filePath(QLatin1String(kPendingRestoreName));
}

// `image` has to be kImageSize bytes long, since pendingRestore() treats a file of another size as
// none.
bool ControllerBackups::setPendingRestore(const QByteArray &image)
{
    // The folder is made here as well, because a restore can be set before a copy has been stored.
    if (!ConfigFile::makePrivateFolder(backups.folder())) {
        reportNotTaken(BackupStore::Occasion::BeforeUpgrade, tr("cannot create the folder"));
        return false;
    }
    QString reason;
    // Never written through a link that took its name.
    if (PrivateFile::replace(pendingRestorePath(), image, &reason))
        return true;
    reportNotTaken(BackupStore::Occasion::BeforeUpgrade, reason);
    return false;
}

QByteArray ControllerBackups::pendingRestore() const
{
    // A regular file only, read without waiting: a FIFO under its name
    // would hold the editor for ever.
    QByteArray image;
    if (!PrivateFile::read(pendingRestorePath(), ConfigLayout::kImageSize, &image))
        return QByteArray();
    // A file cut short, say 2500 bytes instead of 2576, gives an empty array just like a missing
    // one, so half an image is not returned for restoring.
    return image.size() == ConfigLayout::kImageSize ? image : QByteArray();
}

// Reading does not use the file up: pendingRestore() can return the same image again until this
// removes it.
void ControllerBackups::clearPendingRestore()
{
    PrivateFile::removeRegular(pendingRestorePath());
}

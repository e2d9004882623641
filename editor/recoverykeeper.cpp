#include "recoverykeeper.h"

#include "config/activityreport.h"
#include "config/backupstore.h"
#include "config/configdocument.h"
#include "config/configfile.h"
#include "config/privatefile.h"
#include "config/userrequest.h"
#include "controller/clock.h"
#include "controller/clocktimer.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>

namespace {

// Editors of one process (tests build several) each get a name of their own.
QString newOwnerName()
{
    static QAtomicInteger<int> counter;
    return RecoveryFile::ownerName(QCoreApplication::applicationPid(),
                                   counter.fetchAndAddRelaxed(1));
}
} // namespace

RecoveryKeeper::RecoveryKeeper(ConfigDocument &document, ActivityReport &activity, Clock *clock,
                               const QString &folder, QObject *parent)
    : QObject(parent)
    , document(document)
    , activity(activity)
    , folder(folder.isEmpty() ? RecoveryFile::defaultFolder() : folder)
    , owner(newOwnerName())
    , delay(Clock::orSystem(clock)->createTimer(Qt::CoarseTimer, this))
{
    setObjectName(QStringLiteral("recoveryKeeper"));
    disk.setMaxThreadCount(1);
    delay->setSingleShot(true);
    delay->setKind(ClockTimer::Kind::LocalWait);
    delay->setInterval(kWriteDelayMs);
    connect(delay, &ClockTimer::timeout, this, &RecoveryKeeper::write);
    connect(&document, &ConfigDocument::changed, this, &RecoveryKeeper::scheduleWrite);
    connect(&document, &ConfigDocument::modifiedChanged, this, &RecoveryKeeper::onModifiedChanged);

    // Held while this editor runs: its file is not a left-over. A lock file
    // is flushed to the disk: it is taken on the disk's thread, before any
    // write.
    disk.start([this] { takeLock(); });
}

RecoveryKeeper::~RecoveryKeeper()
{
    delay->stop();
    remove();
    disk.waitForDone();
    lock.reset();
}

QString RecoveryKeeper::filePath() const
{
    return RecoveryFile::filePath(folder, owner);
}

void RecoveryKeeper::waitForDisk()
{
    disk.waitForDone();
}

void RecoveryKeeper::scheduleWrite()
{
    // An edit only restarts the timer: the write comes once edits pause.
    delay->start();
}

void RecoveryKeeper::onModifiedChanged(bool modified)
{
    if (modified) {
        scheduleWrite();
        return;
    }
    delay->stop();
    remove();
}

void RecoveryKeeper::write()
{
    if (!document.isModified())
        return;
    RecoveryFile::Contents contents;
    contents.image = document.record().image();
    contents.filePath = document.filePath();
    contents.written = QDateTime::currentDateTime();
    // The lock says this file is not a left-over; taken again if someone
    // removed it meanwhile (a cleaned-up folder).
    disk.start([this] { takeLock(); });
    const QString path = filePath();
    QPointer<RecoveryKeeper> self(this);
    disk.start([self, path, contents] {
        QString reason;
        const bool ok = RecoveryFile::write(path, contents, &reason);
        QMetaObject::invokeMethod(
            self,
            [self, ok, reason] {
                if (!self)
                    return;
                if (ok)
                    emit self->written();
                else
                    self->report(reason);
            },
            Qt::QueuedConnection);
    });
}

void RecoveryKeeper::takeLock()
{
    // On the disk's thread (the destructor waits for it).
    const QString lockFile = RecoveryFile::lockPath(folder, owner);
    if (lock && PrivateFile::isRegular(lockFile))
        return;
    // Something else under the lock's name (a link, a FIFO) is left alone:
    // opening it could follow it anywhere, or wait for ever.
    if (!RecoveryFile::isLockUsable(folder, owner))
        return;
    ConfigFile::makePrivateFolder(folder);
    lock = std::make_unique<QLockFile>(lockFile);
    lock->setStaleLockTime(0);
    lock->tryLock(0);
}

void RecoveryKeeper::remove()
{
    const QString path = filePath();
    QPointer<RecoveryKeeper> self(this);
    disk.start([self, path] {
        // Only the regular file this editor wrote goes.
        if (!PrivateFile::isRegular(path))
            return;
        PrivateFile::removeRegular(path);
        QMetaObject::invokeMethod(
            self,
            [self] {
                if (self)
                    emit self->removed();
            },
            Qt::QueuedConnection);
    });
}

void RecoveryKeeper::report(const QString &reason)
{
    if (reason == reportedFailure)
        return;
    reportedFailure = reason;
    activity.appendLog(tr("Unsaved changes could not be kept for recovery : %1").arg(reason));
}

void RecoveryKeeper::offerLeftOvers(BackupStore &backups, const Restore &restore)
{
    // Locks of editors that ended with nothing unsaved, but not normally.
    const QStringList locks = RecoveryFile::lockOwners(folder);
    for (const QString &other : locks) {
        if (other == owner || PrivateFile::isRegular(RecoveryFile::filePath(folder, other)))
            continue;
        QLockFile stale(RecoveryFile::lockPath(folder, other));
        stale.setStaleLockTime(0);
        if (stale.tryLock(0))
            stale.unlock();
    }
    offerNext(RecoveryFile::owners(folder), &backups, restore);
}

void RecoveryKeeper::offerNext(QStringList others, BackupStore *backups, const Restore &restore)
{
    while (!others.isEmpty()) {
        const QString other = others.takeFirst();
        if (other == owner)
            continue;
        const QString path = RecoveryFile::filePath(folder, other);
        if (!RecoveryFile::isLockUsable(folder, other)) {
            activity.appendLog(tr("Recovery file left alone, its lock is not a plain file : %1")
                                   .arg(QDir::toNativeSeparators(path)));
            continue;
        }
        // A lock that can be taken belonged to an editor that ended. It is
        // held until the question has its answer.
        auto otherLock = std::make_shared<QLockFile>(RecoveryFile::lockPath(folder, other));
        otherLock->setStaleLockTime(0);
        if (!otherLock->tryLock(0))
            continue;
        RecoveryFile::Contents contents;
        if (!RecoveryFile::read(path, &contents)) {
            activity.appendLog(
                tr("Unreadable recovery file ignored : %1").arg(QDir::toNativeSeparators(path)));
            continue;
        }
        const QString file = contents.filePath.isEmpty()
            ? tr("a configuration never saved")
            : QDir::toNativeSeparators(contents.filePath);
        const QString when = QLocale().toString(contents.written, QLocale::ShortFormat);
        auto *question = new UserRequest(
            UserRequest::Icon::Question, tr("Unsaved changes"),
            tr("Unsaved changes to %1 from %2 can be restored. Restore them?").arg(file, when),
            UserRequest::Yes | UserRequest::No, UserRequest::Yes);
        connect(question, &UserRequest::answered, this,
                [this, others, backups, restore, otherLock, contents, path, file,
                 when](UserRequest::Button answer) {
                    bool settled = true;
                    if (answer == UserRequest::Yes) {
                        restore(contents);
                        activity.appendLog(
                            tr("Unsaved changes to %1 from %2 restored").arg(file, when));
                    } else {
                        const BackupStore::Outcome kept
                            = backups->store(contents.image, BackupStore::Occasion::UnsavedChanges,
                                             contents.written);
                        if (kept.status == BackupStore::Outcome::Failed) {
                            // Nothing is lost: the file stays for the next start.
                            activity.appendLog(
                                tr("The unsaved changes could not be moved to the backups : %1")
                                    .arg(kept.reason));
                            settled = false;
                        }
                    }
                    if (settled) {
                        PrivateFile::removeRegular(path);
                        otherLock->unlock();
                    }
                    offerNext(others, backups, restore);
                });
        activity.ask(question);
        return;
    }
}

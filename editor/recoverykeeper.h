#pragma once

#include "config/recoveryfile.h"

#include <QLockFile>
#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>

class BackupStore;
class Clock;
class ClockTimer;
class ConfigDocument;
class ActivityReport;

// Keeps the document's unsaved edits in a recovery file, so that a crash, a
// power cut or a killed session loses nothing. The file is written a short
// while after the last change, on a thread of its own (an edit never waits
// for the disk), and removed as soon as nothing is left unsaved (a save, a
// discard, a load, an undo back to the saved state) and when the editor
// ends normally. At start-up, the files left by editors that no longer run
// are offered back.
class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    // The quiet time after the last change before the edits are written.
    static constexpr int kWriteDelayMs = 2000;

    // `folder` empty: RecoveryFile::defaultFolder(). `clock` null: the
    // system clock.
    RecoveryKeeper(ConfigDocument &document, ActivityReport &activity, Clock *clock,
                   const QString &folder = QString(), QObject *parent = nullptr);
    // A normal end: the recovery file goes.
    ~RecoveryKeeper() override;

    // This editor's recovery file (it exists only while edits are unsaved).
    QString filePath() const;
    // Blocks until the writes and removals asked for so far are done.
    void waitForDisk();

    using Restore = std::function<void(const RecoveryFile::Contents &)>;
    // Offers each file left by an editor that no longer runs, one question
    // after the other (each asked once the one before has its answer): Yes
    // hands its contents to `restore`, No moves the configuration to
    // `backups`, which must outlive the offers. Either way the left-over file
    // goes. While its question is open, the file's lock is held.
    void offerLeftOvers(BackupStore &backups, const Restore &restore);

signals:
    // The recovery file holds the edits as they were when the write began.
    void written();
    // The recovery file is gone (nothing is left unsaved).
    void removed();

private:
    void scheduleWrite();
    void onModifiedChanged(bool modified);
    void write();
    // Takes (or takes again) this editor's lock, on the disk's thread.
    void takeLock();
    void remove();
    void report(const QString &reason);
    // Offers the first left-over of `others` that can be offered; the rest
    // follow once it has its answer.
    void offerNext(QStringList others, BackupStore *backups, const Restore &restore);

    ConfigDocument &document;
    ActivityReport &activity;
    QString folder;
    QString owner;
    // Used on the disk's thread only.
    std::unique_ptr<QLockFile> lock;
    ClockTimer *delay;
    // One thread: writes and removals reach the disk in the order asked.
    QThreadPool disk;
    // The last failure told in the log, so that it is told once.
    QString reportedFailure;
};

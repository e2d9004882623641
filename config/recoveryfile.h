#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

// Unsaved edits kept on disk while the editor runs, so that a crash loses
// nothing: one file per running editor in the "recovery" folder of the
// user's data folder, beside a lock file that the editor holds while it
// runs. A file whose lock nobody holds any more was left by an editor that
// ended without cleaning up.
//
// The file: a first line naming the format, a second line of JSON with the
// configuration's file name and the time of the write, then the record's
// image exactly as the editor held it.
class RecoveryFile
{
public:
    struct Contents
    {
        QByteArray image;
        QString filePath; // the file the edits belong to; empty: never saved
        QDateTime written;
    };

    static QByteArray encode(const Contents &contents);
    // False (leaving `contents` alone) for anything but a whole recovery file.
    static bool decode(const QByteArray &bytes, Contents *contents);

    // Reads the recovery file `path`: false (leaving `contents` alone) for
    // anything but a regular file holding a whole recovery file.
    static bool read(const QString &path, Contents *contents);
    // Writes `contents` as `path`, all or nothing, readable by its owner
    // only; what had the name (even a link) is replaced, never written to.
    static bool write(const QString &path, const Contents &contents, QString *reason);

    // The folder of the user's data folder that holds the files.
    static QString defaultFolder();
    // The name of the `serial`-th editor started by the process `pid`.
    static QString ownerName(qint64 pid, int serial);
    // The file and the lock of the editor named `owner` in `folder`.
    static QString filePath(const QString &folder, const QString &owner);
    static QString lockPath(const QString &folder, const QString &owner);
    // False when the lock of `owner` is something no editor takes (a link,
    // a FIFO, a folder): it must not be opened.
    static bool isLockUsable(const QString &folder, const QString &owner);
    // The owners of the files in `folder`, whatever their state.
    static QStringList owners(const QString &folder);
    // The owners of the lock files in `folder`.
    static QStringList lockOwners(const QString &folder);
};

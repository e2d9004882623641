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

    // The folder of the user's data folder that holds the files.
    static QString defaultFolder();
    // The file and the lock of the editor named `owner` in `folder`.
    static QString filePath(const QString &folder, const QString &owner);
    static QString lockPath(const QString &folder, const QString &owner);
    // The owners of the files in `folder`, whatever their state.
    static QStringList owners(const QString &folder);
};

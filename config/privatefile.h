#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The files the editor keeps for itself in folders of the user's data
// folder (the copies of the controller's configuration, the recovery files):
// only their owner can read them, and whatever else turns up in such a folder
// (a symbolic link, a FIFO, a socket, a folder) is never opened, followed,
// written through or removed. Reading never blocks.
namespace PrivateFile {
// What a write of a new file did.
enum class Created { Written, NameTaken, Failed };

// True when something has the name `path`, even a dangling link.
bool exists(const QString &path);
// True when `path` itself (not what a link points to) is a regular file.
bool isRegular(const QString &path);
// The names of the regular files of `folder` (links are not followed).
QStringList regularFiles(const QString &folder);

// Reads the regular file `path` whole, without following a link and without
// waiting for a writer; false for anything else, for a file larger than
// `maxSize` and on a read error.
bool read(const QString &path, qint64 maxSize, QByteArray *content);

// Writes `content` as the new file `path`: into a file of the same folder
// that nobody else can have opened, then given the name only when nothing
// of that name exists (not even a dangling link). NameTaken leaves the
// folder as it was.
Created create(const QString &path, const QByteArray &content, QString *reason);
// Writes `content` as `path`, replacing what was there under that name (a
// link is replaced, never written through), all or nothing.
bool replace(const QString &path, const QByteArray &content, QString *reason);

// Removes `path` when it is a regular file; anything else stays.
bool removeRegular(const QString &path);
} // namespace PrivateFile

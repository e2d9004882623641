/*
 * Encodes unsaved edits as bytes and back, stores them through PrivateFile, and builds and lists
 * the names used in the recovery folder. write() replaces the file whole; read() loads it within a
 * size limit and leaves every check of the content to decode(). ownerName() gives the stem that an
 * editor's recovery file and lock share; filePath() and lockPath() add the suffixes that owners()
 * and lockOwners() strip again.
 */
#include "recoveryfile.h"

#include "config/configrecord.h"
#include "config/privatefile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
// decode() compares this line byte for byte, so a changed text makes files already on disk
// unreadable.
const char *const kMagic = "TALOXEdit unsaved changes 1";
const char *const kFolderName = "recovery";
const char *const kFileSuffix = ".recovery";
const char *const kLockSuffix = ".lock";
const char *const kFileKey = "file";
const char *const kWrittenKey = "written";
// The first two lines, the file name included, are far shorter.
constexpr int kMaxMetaBytes = 64 * 1024;

// The names of the files of `folder` that are "<owner><suffix>", as
// ownerName() writes it: "editor-<pid>-<serial>", without leading zeros.
QStringList ownersOf(const QString &folder, const char *suffix)
{
    // Has to follow ownerName(): files named in a form that this pattern refuses are not listed.
    static const QRegularExpression owner(
        QStringLiteral("^editor-(0|[1-9][0-9]{0,9})-(0|[1-9][0-9]{0,9})$"));
    QStringList found;
    const QStringList names = PrivateFile::regularFiles(folder);
    for (const QString &name : names) {
        if (!name.endsWith(QLatin1String(suffix)))
            continue;
        const QString candidate = name.chopped(int(qstrlen(suffix)));
        if (owner.match(candidate).hasMatch())
            found << candidate;
    }
    // Sorted as text, not by number: "editor-10-0" comes before "editor-9-0".
    found.sort();
    return found;
}
} // namespace

QByteArray RecoveryFile::encode(const Contents &contents)
{
    QJsonObject meta;
    meta.insert(QLatin1String(kFileKey), contents.filePath);
    meta.insert(QLatin1String(kWrittenKey), contents.written.toString(Qt::ISODateWithMs));
    QByteArray bytes(kMagic);
    bytes += '\n';
    // Compact JSON stays on one line, and a line break within the file name is escaped, so the
    // '\n' added next is the first one after the magic line.
    bytes += QJsonDocument(meta).toJson(QJsonDocument::Compact);
    bytes += '\n';
    bytes += contents.image;
    return bytes;
}

bool RecoveryFile::decode(const QByteArray &bytes, Contents *contents)
{
    const int magicEnd = bytes.indexOf('\n');
    if (magicEnd < 0 || bytes.left(magicEnd) != kMagic)
        return false;
    // Only the first two line breaks separate parts; the image after them may hold such bytes
    // itself.
    const int metaEnd = bytes.indexOf('\n', magicEnd + 1);
    if (metaEnd < 0)
        return false;
    QJsonParseError error;
    const QJsonDocument meta
        = QJsonDocument::fromJson(bytes.mid(magicEnd + 1, metaEnd - magicEnd - 1), &error);
    if (error.error != QJsonParseError::NoError || !meta.isObject())
        return false;
    const QByteArray image = bytes.mid(metaEnd + 1);
    // The exact size refuses an image that was cut short as well as one with bytes added.
    if (image.size() != ConfigLayout::kImageSize)
        return false;
    const QJsonObject object = meta.object();
    const QDateTime written = QDateTime::fromString(
        object.value(QLatin1String(kWrittenKey)).toString(), Qt::ISODateWithMs);
    // A missing key is not a string and is refused, while an empty file name passes: it marks
    // edits never saved.
    if (!object.value(QLatin1String(kFileKey)).isString() || !written.isValid())
        return false;
    contents->image = image;
    contents->filePath = object.value(QLatin1String(kFileKey)).toString();
    contents->written = written;
    return true;
}

bool RecoveryFile::read(const QString &path, Contents *contents)
{
    QByteArray bytes;
    // The limit only bounds what is loaded; decode() then checks the image's exact size.
    return PrivateFile::read(path, ConfigLayout::kImageSize + kMaxMetaBytes, &bytes)
        && decode(bytes, contents);
}

bool RecoveryFile::write(const QString &path, const Contents &contents, QString *reason)
{
    return PrivateFile::replace(path, encode(contents), reason);
}

QString RecoveryFile::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1Char('/')
        + QLatin1String(kFolderName);
}

QString RecoveryFile::ownerName(qint64 pid, int serial)
{
    return QStringLiteral("editor-%1-%2").arg(pid).arg(serial);
}

QString RecoveryFile::filePath(const QString &folder, const QString &owner)
{
    return QDir(folder).filePath(owner + QLatin1String(kFileSuffix));
}

QString RecoveryFile::lockPath(const QString &folder, const QString &owner)
{
    return QDir(folder).filePath(owner + QLatin1String(kLockSuffix));
}

bool RecoveryFile::isLockUsable(const QString &folder, const QString &owner)
{
    const QString path = lockPath(folder, owner);
    // A free name is usable too, as nothing stands in the way of a new lock.
    return !PrivateFile::exists(path) || PrivateFile::isRegular(path);
}

QStringList RecoveryFile::owners(const QString &folder)
{
    return ownersOf(folder, kFileSuffix);
}

QStringList RecoveryFile::lockOwners(const QString &folder)
{
    return ownersOf(folder, kLockSuffix);
}

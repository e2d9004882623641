#include "recoveryfile.h"

#include "config/configrecord.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace {
const char *const kMagic = "TALOXEdit unsaved changes 1";
const char *const kFolderName = "recovery";
const char *const kFileSuffix = ".recovery";
const char *const kLockSuffix = ".lock";
const char *const kFileKey = "file";
const char *const kWrittenKey = "written";
} // namespace

QByteArray RecoveryFile::encode(const Contents &contents)
{
    QJsonObject meta;
    meta.insert(QLatin1String(kFileKey), contents.filePath);
    meta.insert(QLatin1String(kWrittenKey), contents.written.toString(Qt::ISODateWithMs));
    QByteArray bytes(kMagic);
    bytes += '\n';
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
    const int metaEnd = bytes.indexOf('\n', magicEnd + 1);
    if (metaEnd < 0)
        return false;
    QJsonParseError error;
    const QJsonDocument meta
        = QJsonDocument::fromJson(bytes.mid(magicEnd + 1, metaEnd - magicEnd - 1), &error);
    if (error.error != QJsonParseError::NoError || !meta.isObject())
        return false;
    const QByteArray image = bytes.mid(metaEnd + 1);
    if (image.size() != ConfigLayout::kImageSize)
        return false;
    const QJsonObject object = meta.object();
    const QDateTime written = QDateTime::fromString(
        object.value(QLatin1String(kWrittenKey)).toString(), Qt::ISODateWithMs);
    if (!object.value(QLatin1String(kFileKey)).isString() || !written.isValid())
        return false;
    contents->image = image;
    contents->filePath = object.value(QLatin1String(kFileKey)).toString();
    contents->written = written;
    return true;
}

QString RecoveryFile::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1Char('/')
        + QLatin1String(kFolderName);
}

QString RecoveryFile::filePath(const QString &folder, const QString &owner)
{
    return QDir(folder).filePath(owner + QLatin1String(kFileSuffix));
}

QString RecoveryFile::lockPath(const QString &folder, const QString &owner)
{
    return QDir(folder).filePath(owner + QLatin1String(kLockSuffix));
}

QStringList RecoveryFile::owners(const QString &folder)
{
    QStringList found;
    const QStringList names
        = QDir(folder).entryList({QStringLiteral("*") + QLatin1String(kFileSuffix)}, QDir::Files);
    for (const QString &name : names)
        found << name.chopped(int(qstrlen(kFileSuffix)));
    return found;
}

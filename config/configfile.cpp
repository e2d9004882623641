#include "configfile.h"

#include "configrecord.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace ConfigFile {

bool read(const QString &path, ConfigRecord &record)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!ConfigRecord::isAcceptedImageSize(file.size()))
        return false;
    const QByteArray image = file.read(ConfigLayout::kImageSize + 1);
    // The size is checked again on the bytes actually read: the file may
    // change between the two steps.
    return record.loadImage(image);
}

bool write(const QString &path, const ConfigRecord &record, QString *reason)
{
    return writeAtomically(path, record.image(), reason);
}

bool makePrivateFolder(const QString &path)
{
    if (QDir(path).exists())
        return true;
    if (!QDir().mkpath(path))
        return false;
    QFile::setPermissions(path, kOwnerOnlyFolder);
    return true;
}

bool writeAtomically(const QString &path, const QByteArray &content, QString *reason,
                     QFileDevice::Permissions permissions)
{
    QSaveFile file(path);
    auto fail = [&file, reason]() {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        return false;
    };
    // Unbuffered, so that a short write (a full disk) is seen here and the
    // target is never replaced by a truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    if (permissions && !file.setPermissions(permissions))
        return fail();
    if (file.write(content) != content.size() || !file.flush())
        return fail();
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace ConfigFile

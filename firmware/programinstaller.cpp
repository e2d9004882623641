#include "programinstaller.h"

#include "updateconstants.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// Read, write and execute for the owner; read and execute for the others.
constexpr QFileDevice::Permissions kProgramPermissions = QFileDevice::ReadOwner
    | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// True when something that is not a folder is at `path`, a dangling link included.
bool fileOrLinkExists(const QString &path)
{
    const QFileInfo info(path);
    return info.isSymLink() || (info.exists() && !info.isDir());
}
} // namespace

ProgramInstaller::ProgramInstaller(const QString &programPath)
    : program(programPath)
{ }

ProgramInstaller::~ProgramInstaller() = default;

QString ProgramInstaller::oldProgramPath() const
{
    return program.isEmpty() ? QString()
                             : program + QLatin1String(UpdateConstants::kOldProgramSuffix);
}

QString ProgramInstaller::newProgramPath() const
{
    return program.isEmpty() ? QString()
                             : program + QLatin1String(UpdateConstants::kNewProgramSuffix);
}

ProgramInstaller::Outcome ProgramInstaller::install(const QByteArray &contents)
{
    if (program.isEmpty())
        return NoProgramPath;
    const QString newPath = newProgramPath();
    const QString oldPath = oldProgramPath();

    // A file left by an interrupted attempt is replaced, and never written
    // through should it be a link.
    discard(newPath);
    if (!writeFile(newPath, contents) || !makeExecutable(newPath)) {
        discard(newPath);
        return CouldNotWrite;
    }

    const bool programExists = QFileInfo::exists(program);
    if ((QFileInfo::exists(oldPath) || QFileInfo(oldPath).isSymLink()) && !removeFile(oldPath)) {
        discard(newPath);
        return CouldNotWrite;
    }
    // The rollback copy first: the program keeps its name throughout.
    if (programExists && !keepRollbackCopy(program, oldPath)) {
        discard(oldPath);
        discard(newPath);
        return CouldNotWrite;
    }
    // One rename: the program's name goes from the old file to the new one.
    if (!renameFile(newPath, program)) {
        if (programExists)
            discard(oldPath);
        discard(newPath);
        return CouldNotWrite;
    }
    return Installed;
}

bool ProgramInstaller::removeOldProgram()
{
    const QString oldPath = oldProgramPath();
    if (oldPath.isEmpty() || !fileOrLinkExists(oldPath))
        return false;
    removeFile(oldPath);
    return true;
}

bool ProgramInstaller::writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    if (file.write(contents) != contents.size() || !file.flush())
        return false;
#ifdef Q_OS_UNIX
    // The swap that follows must not leave a program whose bytes are still
    // only in the cache when the machine stops.
    if (::fsync(file.handle()) != 0)
        return false;
#endif
    file.close();
    return file.error() == QFileDevice::NoError;
}

bool ProgramInstaller::makeExecutable(const QString &path)
{
#ifdef Q_OS_UNIX
    return QFile::setPermissions(path, kProgramPermissions);
#else
    Q_UNUSED(path)
    return true;
#endif
}

bool ProgramInstaller::removeFile(const QString &path)
{
    return QFile::remove(path);
}

bool ProgramInstaller::keepRollbackCopy(const QString &from, const QString &to)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
#endif
    // No hard links here: a complete copy, flushed like the new program.
    discard(to);
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray contents = source.readAll();
    if (source.error() != QFileDevice::NoError || !ProgramInstaller::writeFile(to, contents)) {
        discard(to);
        return false;
    }
    return true;
}

bool ProgramInstaller::renameFile(const QString &from, const QString &to)
{
    // rename(2) replaces the target atomically; QFile::rename refuses an
    // existing target.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void ProgramInstaller::discard(const QString &path)
{
    if (fileOrLinkExists(path))
        QFile::remove(path);
}

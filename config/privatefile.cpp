#include "privatefile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The system calls of the editor's private folders, in this one file: the
// file type is read from the entry itself (lstat), files are opened with
// O_NOFOLLOW | O_NONBLOCK, and a new file takes its name with
// renameat2(RENAME_NOREPLACE) (link(2) where the file system lacks it, a
// look and rename(2) where it has neither).

namespace {
// Only the owner reads and writes the files.
constexpr mode_t kOwnerOnlyMode = S_IRUSR | S_IWUSR;
// The random part mkostemp(3) fills in.
const char *const kTemporaryPattern = ".XXXXXX";

QString systemError(int error)
{
    return qt_error_string(error);
}

// Closes the descriptor it was given, on every way out.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd(fd)
    { }
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd; }
    // Closes now; false (with errno) when the close reports an error.
    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

bool writeWhole(int fd, const QByteArray &content)
{
    const char *data = content.constData();
    qint64 left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// A private file holding `content`, beside `path` under a name of its own
// that none of the folder's readers takes for theirs (a leading dot, a
// random end); its name, or empty with `reason` set.
QByteArray writeTemporary(const QString &path, const QByteArray &content, QString *reason)
{
    const QFileInfo target(path);
    QByteArray name = QFile::encodeName(target.absolutePath() + QLatin1String("/.")
                                        + target.fileName() + QLatin1String(kTemporaryPattern));
    // Created exclusively (O_EXCL), so it is nobody's link.
    Descriptor fd(::mkostemp(name.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        *reason = systemError(errno);
        return QByteArray();
    }
    const bool written = ::fchmod(fd.get(), kOwnerOnlyMode) == 0 && writeWhole(fd.get(), content)
        && ::fsync(fd.get()) == 0 && fd.close();
    if (!written) {
        *reason = systemError(errno);
        ::unlink(name.constData());
        return QByteArray();
    }
    return name;
}
} // namespace

namespace PrivateFile {

bool exists(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool isRegular(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

QStringList regularFiles(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        struct stat status;
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode))
            names << QFile::decodeName(entry->d_name);
    }
    ::closedir(dir);
    return names;
}

bool read(const QString &path, qint64 maxSize, QByteArray *content)
{
    // A FIFO opens at once with O_NONBLOCK and is then refused by its type.
    Descriptor fd(::open(QFile::encodeName(path).constData(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)
        || status.st_size > maxSize)
        return false;
    // One byte more than allowed tells a file that grew meanwhile.
    QByteArray bytes(int(maxSize + 1), Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += got;
    }
    if (done > maxSize)
        return false;
    bytes.truncate(int(done));
    *content = bytes;
    return true;
}

Created create(const QString &path, const QByteArray &content, QString *reason)
{
    const QByteArray temporary = writeTemporary(path, content, reason);
    if (temporary.isEmpty())
        return Created::Failed;
    const QByteArray target = QFile::encodeName(path);
    // Neither call follows or replaces anything that has the name.
    int result = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(),
                             RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        result = ::link(temporary.constData(), target.constData());
        if (result == 0) {
            ::unlink(temporary.constData());
        } else if (errno == EPERM || errno == EOPNOTSUPP) {
            // A file system with neither (FAT): the name is looked at, then
            // taken. rename(2) still replaces an entry, never writes through.
            result = exists(path) ? -1 : ::rename(temporary.constData(), target.constData());
            if (result != 0 && exists(path))
                errno = EEXIST;
        }
    }
    if (result == 0)
        return Created::Written;
    const int error = errno;
    ::unlink(temporary.constData());
    if (error == EEXIST)
        return Created::NameTaken;
    *reason = systemError(error);
    return Created::Failed;
}

bool replace(const QString &path, const QByteArray &content, QString *reason)
{
    const QByteArray temporary = writeTemporary(path, content, reason);
    if (temporary.isEmpty())
        return false;
    // rename(2) replaces the entry itself: a link there is not followed.
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    *reason = systemError(errno);
    ::unlink(temporary.constData());
    return false;
}

bool removeRegular(const QString &path)
{
    return isRegular(path) && ::unlink(QFile::encodeName(path).constData()) == 0;
}

} // namespace PrivateFile

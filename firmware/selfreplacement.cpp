/*
 * Decides whether the program file may be replaced: one isAllowed() resolves the path and reads
 * the file's state, the other judges those facts.
 */
#include "selfreplacement.h"

#include <QDir>
#include <QFileInfo>

const QStringList &SelfReplacement::systemFolders()
{
    static const QStringList folders{
        QStringLiteral("/usr"), QStringLiteral("/bin"), QStringLiteral("/sbin"),
        QStringLiteral("/lib"), QStringLiteral("/opt"), QStringLiteral("/snap"),
        QStringLiteral("/app"), QStringLiteral("/nix"),
    };
    return folders;
}

bool SelfReplacement::isAllowed(const QString &canonicalPath, bool exists, bool writable)
{
    if (canonicalPath.isEmpty())
        return false;
    const QString path = QDir::cleanPath(canonicalPath);
    for (const QString &folder : systemFolders()) {
        // The added slash limits the match to whole folder names: "/opt/editor" is refused,
        // "/optional/editor" is not.
        if (path.startsWith(folder + QLatin1Char('/')))
            return false;
    }
    return !exists || writable;
}

bool SelfReplacement::isAllowed(const QString &programPath)
{
    if (programPath.isEmpty())
        return false;
    const QFileInfo file(programPath);
    // canonicalFilePath() is empty for a missing file, which would be refused as an empty path.
    const QString canonical = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    return isAllowed(canonical, file.exists(), file.isWritable());
}

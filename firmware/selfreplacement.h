#pragma once

#include <QString>
#include <QStringList>

// Whether the editor may replace its own program file with a downloaded
// update. A program installed by the system's packages (under a system
// folder, or a file the user cannot write) is updated by its package
// manager instead; a program the user owns (a build folder, a home-folder
// install) replaces itself.
class SelfReplacement
{
public:
    // Folders whose programs belong to the system's packages.
    static const QStringList &systemFolders();

    // The decision on the facts: `canonicalPath` is the program's path with
    // links resolved; `exists` and `writable` describe that file. A program
    // file that does not exist (any more) is not refused here: the install
    // itself then reports that it cannot write it.
    static bool isAllowed(const QString &canonicalPath, bool exists, bool writable);

    // The decision for the program at `programPath`, read from the file
    // system. False for an empty path.
    static bool isAllowed(const QString &programPath);
};

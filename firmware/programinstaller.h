#pragma once

#include <QByteArray>
#include <QString>

// Puts a new editor program in place of the running one, and removes the
// previous program on the next start.
//
// The new program is written completely to a file beside the program
// (program path + ".new"), flushed to the disk, made executable, and only
// then swapped in: an existing program path + "_old" is removed, the program
// gets that second name as well (a hard link, or a copy where the file system
// has none) to roll back to, and one rename puts the new file over the
// program. The program's name therefore always names a complete program:
// the old one up to the rename, the new one after it. When any step fails,
// the original program is unchanged and the new file and the rollback copy
// are gone.
class ProgramInstaller
{
public:
    enum Outcome {
        Installed, // the new program is in place, the previous one is "_old"
        NoProgramPath, // the program path is empty: nothing was done
        CouldNotWrite, // a step failed: the original program is unchanged
    };

    explicit ProgramInstaller(const QString &programPath);
    virtual ~ProgramInstaller();
    ProgramInstaller(const ProgramInstaller &) = delete;
    ProgramInstaller &operator=(const ProgramInstaller &) = delete;

    const QString &programPath() const { return program; }
    // program path + "_old"; empty when the program path is empty.
    QString oldProgramPath() const;
    // program path + ".new"; empty when the program path is empty.
    QString newProgramPath() const;

    // Installs `contents` as the new program file.
    Outcome install(const QByteArray &contents);

    // The clean-up after an update: when a file exists at oldProgramPath(),
    // deletes it and returns true (the moment to show the release notes);
    // otherwise returns false.
    bool removeOldProgram();

protected:
    // The file-system steps of install(), one call each. Each returns false
    // when it fails; a test can override one to make that step fail.
    virtual bool writeFile(const QString &path, const QByteArray &contents);
    virtual bool makeExecutable(const QString &path);
    virtual bool removeFile(const QString &path);
    // A second name for the file `from` (a hard link, else a complete copy).
    virtual bool keepRollbackCopy(const QString &from, const QString &to);
    // Replaces whatever is at `to` in one step (rename(2)).
    virtual bool renameFile(const QString &from, const QString &to);

private:
    // Removes a left-over file or link at `path` (never a folder).
    void discard(const QString &path);

    QString program;
};

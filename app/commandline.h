#pragma once

#include "app/scriptoperation.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The editor's command line: --help, --version, an optional configuration
// file to open, or one of the operations that run without the window
// (--read-controller, --export-text, ...). Reading it needs only a
// QCoreApplication, so --help, --version and those operations never open a
// window nor need a display.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Action {
        Run, // start the editor (and open files(), if any)
        ShowHelp, // print helpText() on standard output, exit 0
        ShowVersion, // print versionText() on standard output, exit 0
        UsageError, // print errorText() and helpText() on standard error, exit 2
        Script, // run operation() without the window
    };

    // Exit status of a command line that cannot be used.
    static constexpr int kUsageErrorStatus = 2;

    // Reads `arguments` (the program name first). Relative file names are
    // made absolute against the current folder, so that they stay valid
    // when they are handed to an editor that is already running.
    Action parse(const QStringList &arguments);

    Action action() const { return parsedAction; }
    const QStringList &files() const { return filePaths; }
    const ScriptOperation &operation() const { return scriptOperation; }
    const QString &errorText() const { return error; }
    const QString &helpText() const { return help; }
    // "TALOXEdit" and the project's version.
    static QString versionText();

    // Prints what the action asks for; returns the exit status of an action
    // that ends the program, or -1 for Run.
    int printOutcome() const;

private:
    Action parsedAction = Action::Run;
    QStringList filePaths;
    ScriptOperation scriptOperation;
    QString error;
    QString help;
};

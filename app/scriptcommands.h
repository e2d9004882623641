#pragma once

// The command-line operations that need no window and no display: reading
// and sending the controller's configuration, the header, PDF and text
// exports, the text import and the comparison of two files. They work with
// the core classes the window uses. Errors go to standard error; the exit
// status tells the outcome.

#include "app/scriptoperation.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class ScriptCommands
{
    Q_DECLARE_TR_FUNCTIONS(ScriptCommands)

public:
    // Exit statuses.
    static constexpr int kSuccess = 0;
    static constexpr int kFilesDiffer = 1;
    static constexpr int kUsageError = 2;
    static constexpr int kFailure = 3;

    // Runs `operation` (needsPainting() ones under a QApplication) and
    // returns its exit status.
    static int run(const ScriptOperation &operation);

private:
    static int readController(const ScriptOperation &operation);
    static int sendController(const ScriptOperation &operation);
    static int exportHeader(const ScriptOperation &operation);
    static int exportPdf(const ScriptOperation &operation);
    static int exportText(const ScriptOperation &operation);
    static int importText(const ScriptOperation &operation);
    static int compare(const ScriptOperation &operation);
};

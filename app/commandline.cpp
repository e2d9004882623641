/*
 * Turns the argument list into one Action plus the data that action needs, and prints the outcomes
 * that end the program. Two tables drive the parser: one for options that are accepted and then
 * ignored here, one for the operations that run without a window. parse() must come first, since
 * printOutcome() and the accessors only read what it stored. Checks run in a fixed order: syntax,
 * help, version, operation, port, number of files, and the first that applies decides.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {
// Options that QApplication reads itself. They are accepted here (and not
// shown in the help) so that "TALOXEdit -style fusion" still works.
struct ToolkitOption
{
    // Written without dashes, as QCommandLineOption expects.
    const char *name;
    bool takesValue;
};
constexpr ToolkitOption kToolkitOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"display", true},         {"style", true},
    {"stylesheet", true},      {"session", true},
    {"qwindowgeometry", true}, {"qwindowtitle", true},
    {"qwindowicon", true},     {"reverse", false},
};

// The operations that run without the window: the option, its file, and
// whether a second file follows as the positional argument.
struct OperationOption
{
    // Copied into the ScriptOperation when this row's option is the one given.
    ScriptOperation::Kind kind;
    const char *name;
    const char *valueName;
    const char *secondFile; // nullptr: one file only
    const char *description;
};
const OperationOption kOperationOptions[] = {
    {ScriptOperation::ReadController, "read-controller", "OUT.talox", nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "Read the controller's configuration into OUT.talox, then exit.")},
    {ScriptOperation::SendController, "send-controller", "IN.talox", nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "Send IN.talox to the controller, then exit.")},
    {ScriptOperation::ExportHeader, "export-header", "IN.talox", "OUT.h",
     QT_TRANSLATE_NOOP("CommandLine", "Write IN.talox as the firmware header OUT.h, then exit.")},
    {ScriptOperation::ExportPdf, "export-pdf", "IN.talox", "OUT.pdf",
     QT_TRANSLATE_NOOP("CommandLine", "Print IN.talox to the PDF file OUT.pdf, then exit.")},
    {ScriptOperation::ExportText, "export-text", "IN.talox", "OUT.json",
     QT_TRANSLATE_NOOP("CommandLine", "Write IN.talox as the JSON text OUT.json, then exit.")},
    {ScriptOperation::ImportText, "import-text", "IN.json", "OUT.talox",
     QT_TRANSLATE_NOOP("CommandLine",
                       "Check the JSON text IN.json and write it as OUT.talox, then exit.")},
    {ScriptOperation::Compare, "compare", "A.talox", "B.talox",
     QT_TRANSLATE_NOOP("CommandLine",
                       "List the fields in which A.talox and B.talox differ; exit status 0 "
                       "when they are the same, 1 when they differ.")},
};

// Encodes for the locale, since the text may be translated, and flushes so that output is complete
// even if the program ends right after.
void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

QString CommandLine::versionText()
{
    // Two adjacent literals joined by the preprocessor, so TALOX_VERSION must itself be a string
    // literal.
    return QStringLiteral("TALOXEdit " TALOX_VERSION);
}

CommandLine::Action CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Editor of the TALOX rack MIDI controller's configuration."));
    // Single-dash words are long options, as the toolkit's own ("-style").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Both options are kept, because parse() asks for them by object after parsing.
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    for (const ToolkitOption &toolkit : kToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(toolkit.name));
        // The value name is what makes the parser consume the next argument. Without it, "-style
        // fusion" would leave "fusion" as a positional argument, and it would be opened as a
        // configuration file.
        if (toolkit.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const OperationOption &operation : kOperationOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(operation.name),
                                            tr(operation.description),
                                            QString::fromLatin1(operation.valueName)));
    const QCommandLineOption portOption(
        QStringLiteral("port"),
        tr("Serial port of the controller for --read-controller and --send-controller "
           "(by default the port with the controller's USB ids)."),
        QStringLiteral("NAME"));
    parser.addOption(portOption);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 tr("Configuration file (.talox) to open at start."),
                                 QStringLiteral("[file]"));
    // Built once all options are registered and before parsing, so that a usage error can print it
    // too.
    help = parser.helpText()
        + tr("\nExit status of the operations: 0 success, 1 files differ, 2 bad usage, "
             "3 any other failure.\n");
    // Results of an earlier parse() are dropped, since the early returns below set only what they
    // need.
    filePaths.clear();
    scriptOperation = ScriptOperation();
    error.clear();

    // QCommandLineParser::parse() only reports a failure, where process() would print and exit by
    // itself. The caller keeps control of the output and the exit status.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return parsedAction = Action::UsageError;
    }
    // Help and version win over the operation checks below: "--help --port X" shows the help,
    // although --port alone is a usage error. An unknown option has already failed above.
    if (parser.isSet(helpOption))
        return parsedAction = Action::ShowHelp;
    if (parser.isSet(versionOption))
        return parsedAction = Action::ShowVersion;
    const QStringList positional = parser.positionalArguments();
    const OperationOption *chosen = nullptr;
    for (const OperationOption &operation : kOperationOptions) {
        if (!parser.isSet(QString::fromLatin1(operation.name)))
            continue;
        // `chosen` catches two different operations, while the count of values catches the same
        // one given twice, such as "--export-pdf a.talox --export-pdf b.talox".
        if (chosen || parser.values(QString::fromLatin1(operation.name)).size() > 1) {
            error = tr("Only one operation can be run at a time.");
            return parsedAction = Action::UsageError;
        }
        chosen = &operation;
    }
    // Compares enumerator order: ReadController and SendController must stay ahead of the other
    // kinds in ScriptOperation::Kind, or --port is accepted or refused for the wrong operations.
    if (parser.isSet(portOption) && (!chosen || chosen->kind > ScriptOperation::SendController)) {
        error = tr("--port is used only with --read-controller and --send-controller.");
        return parsedAction = Action::UsageError;
    }
    if (chosen) {
        const int extra = chosen->secondFile ? 1 : 0;
        // The first file is the option's own value, so only the second one counts as positional.
        // "--compare A.talox B.talox" has one positional argument and passes; "--compare A.talox"
        // has none and is refused; "--read-controller OUT.talox" must have none.
        if (positional.size() != extra) {
            error = chosen->secondFile
                ? tr("--%1 needs two files: %2 %3")
                      .arg(QLatin1String(chosen->name), QLatin1String(chosen->valueName),
                           QLatin1String(chosen->secondFile))
                : tr("--%1 needs one file: %2")
                      .arg(QLatin1String(chosen->name), QLatin1String(chosen->valueName));
            return parsedAction = Action::UsageError;
        }
        scriptOperation.kind = chosen->kind;
        // The order matters: the option's value goes first, then the second file if there is one,
        // so "--export-pdf IN.talox OUT.pdf" gives IN.talox, OUT.pdf. These names stay as typed,
        // unlike the file to open in the window.
        scriptOperation.files << parser.value(QString::fromLatin1(chosen->name)) << positional;
        // Empty when --port was not given.
        scriptOperation.portName = parser.value(portOption);
        return parsedAction = Action::Script;
    }
    if (positional.size() > 1) {
        error = tr("Only one file can be opened: %1").arg(positional.join(QLatin1Char(' ')));
        return parsedAction = Action::UsageError;
    }
    // Runs at most once, and not at all when the editor is started without a file.
    for (const QString &file : positional)
        filePaths << QFileInfo(file).absoluteFilePath();
    return parsedAction = Action::Run;
}

int CommandLine::printOutcome() const
{
    switch (parsedAction) {
    case Action::ShowHelp:
        print(stdout, help);
        return 0;
    case Action::ShowVersion:
        print(stdout, versionText() + QLatin1Char('\n'));
        return 0;
    case Action::UsageError:
        print(stderr, error + QStringLiteral("\n\n") + help);
        return kUsageErrorStatus;
    case Action::Run:
    case Action::Script:
        break;
    }
    // Script also ends up here: both it and Run leave the work, and the exit status, to the
    // caller.
    return -1;
}

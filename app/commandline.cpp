#include "commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>

namespace {
// Options that QApplication reads itself. They are accepted here (and not
// shown in the help) so that "TALOXEdit -style fusion" still works.
struct ToolkitOption
{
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

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}
} // namespace

QString CommandLine::versionText()
{
    return QStringLiteral("TALOXEdit " TALOX_VERSION);
}

CommandLine::Action CommandLine::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Editor of the TALOX rack MIDI controller's configuration."));
    // Single-dash words are long options, as the toolkit's own ("-style").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    for (const ToolkitOption &toolkit : kToolkitOptions) {
        QCommandLineOption option(QString::fromLatin1(toolkit.name));
        if (toolkit.takesValue)
            option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("file"),
                                 tr("Configuration file (.talox) to open at start."),
                                 QStringLiteral("[file]"));
    help = parser.helpText();
    filePaths.clear();
    error.clear();

    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return parsedAction = Action::UsageError;
    }
    if (parser.isSet(helpOption))
        return parsedAction = Action::ShowHelp;
    if (parser.isSet(versionOption))
        return parsedAction = Action::ShowVersion;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        error = tr("Only one file can be opened: %1").arg(positional.join(QLatin1Char(' ')));
        return parsedAction = Action::UsageError;
    }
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
        break;
    }
    return -1;
}

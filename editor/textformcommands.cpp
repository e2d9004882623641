/*
 * Writes the configuration to a JSON text file and reads it back. The two dialog methods only
 * choose a path and then call exportText() or importText(), which do the work and can be called
 * with a path directly. Both return whether they succeeded, having logged the outcome; failures go
 * through refuse(), which also shows a message. The dialog methods use that result to decide
 * whether the folder is remembered.
 */
#include "textformcommands.h"

#include "config/configdocument.h"
#include "config/configfile.h"
#include "config/configjson.h"
#include "config/settingskeys.h"
#include "dialogs/filedialogs.h"
#include "dialogs/windowservices.h"

#include <QFileInfo>

const char TextFormCommands::kSuffix[] = ".json";

namespace {
const char *const kDefaultTextName = "/configuration.json";
} // namespace

TextFormCommands::TextFormCommands(ConfigDocument &document, WindowServices &window,
                                   QObject *parent)
    : QObject(parent)
    , document(document)
    , window(window)
{
    setObjectName(QStringLiteral("textFormCommands"));
}

// The log gets the headline and the details as two entries, while the message box joins them with
// a blank line between.
void TextFormCommands::refuse(const QString &title, const QString &logLine, const QString &details)
{
    window.appendLog(logLine);
    window.appendLog(details);
    window.scrollLogToEnd();
    window.message(QMessageBox::Warning, title, logLine + QStringLiteral("\n\n") + details);
}

bool TextFormCommands::exportText(const QString &path)
{
    QString reason;
    // The record is turned into text in full before the file is written, and the document itself
    // is not changed by an export.
    if (!ConfigFile::writeAtomically(path, ConfigJson::toJson(document.record()), &reason)) {
        refuse(tr("Export as text"), tr("Error writing file ") + path, reason);
        return false;
    }
    window.appendLog(tr("Text file %1 written").arg(path));
    window.scrollLogToEnd();
    return true;
}

bool TextFormCommands::importText(const QString &path)
{
    // Read into a copy: the configuration changes only once every value passed.
    ConfigRecord imported = document.record();
    ConfigJson::Error error;
    // A text that fails at its last value may have filled part of `imported` by then; only the
    // copy is affected, and it is dropped on return.
    if (!ConfigJson::readFile(path, imported, &error)) {
        refuse(tr("Import from text"), tr("Not imported: %1").arg(path), error.message);
        return false;
    }
    // The text is not a configuration file: saving asks for a name.
    document.replaceRecord(imported, QString(), tr("Import %1").arg(QFileInfo(path).fileName()),
                           false);
    window.appendLog(tr("Configuration imported from text file %1").arg(path));
    window.scrollLogToEnd();
    return true;
}

void TextFormCommands::exportWithDialog()
{
    const QString path = FileDialogs::saveFileName(
        window.dialogParent(), tr("Export the configuration as text"), SettingsKeys::kLastFolder,
        tr("Configuration texts (*.json)"),
        FileDialogs::proposedName(document.filePath(), QLatin1String(kSuffix),
                                  QString::fromLatin1(kDefaultTextName)));
    if (path.isEmpty())
        return;
    // The file is written under the name withSuffix() returns, while the folder is remembered from
    // the path as chosen, and only after a successful write.
    if (exportText(FileDialogs::withSuffix(path, QLatin1String(kSuffix))))
        FileDialogs::rememberFolder(SettingsKeys::kLastFolder, path);
}

void TextFormCommands::importWithDialog()
{
    const QString path
        = FileDialogs::openFileName(window.dialogParent(), tr("Import a configuration text"),
                                    SettingsKeys::kLastFolder, tr("Configuration texts (*.json)"));
    if (path.isEmpty())
        return;
    // A refused text leaves the remembered folder as it was.
    if (importText(path))
        FileDialogs::rememberFolder(SettingsKeys::kLastFolder, path);
}

/*
 * Carries out the file commands on the document: a path comes from a dialog, the bytes pass
 * through ConfigFile, and the outcome goes to the window's log. Loading by dialog and the two
 * built-in configurations call maybeSave() before they replace the record, while
 * openConfigurationFile() leaves that to its caller. A record is always read into a copy and
 * handed over with replaceRecord() only once it is complete. Only saving the configuration itself
 * clears the modified flag; the header and PDF exports leave it alone.
 */
#include "configfilecommands.h"

#include "config/configdocument.h"
#include "config/configfile.h"
#include "config/headerexport.h"
#include "config/settingskeys.h"
#include "dialogs/filedialogs.h"
#include "dialogs/windowservices.h"
#include "editor/pdfreport.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {
// The ":/" prefix makes QFile look these up in Qt's resource system instead of on disk.
const char *const kDefaultResource = ":/default.talox";
const char *const kEmptyResource = ":/empty.talox";
const char *const kHeaderProposedName = "/default_config.h";
const char *const kConfigurationSuffix = ".talox";
} // namespace

ConfigFileCommands::ConfigFileCommands(ConfigDocument &document, WindowServices &window,
                                       const QString &creator, QObject *parent)
    : QObject(parent)
    , document(document)
    , window(window)
    , creator(creator)
{
    setObjectName(QStringLiteral("configFileCommands"));
}

bool ConfigFileCommands::maybeSave()
{
    if (!document.isModified())
        return true;
    const auto answer = window.message(
        QMessageBox::Warning, tr("Save modifications ?"),
        tr("Actual configuration modifications are unsaved.\nDo you want to save now ?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    switch (answer) {
    case QMessageBox::Yes:
        // The save's own result is the answer: a failed save, or a file dialog left without a
        // name, gives false and so stops the command that asked.
        return saveConfiguration();
    case QMessageBox::No:
        return true;
    // Any answer but Yes and No counts as Cancel, so the open configuration stays.
    default:
        return false;
    }
}

void ConfigFileCommands::loadConfiguration()
{
    if (!maybeSave())
        return;
    const QString path = FileDialogs::openFileName(
        window.dialogParent(), tr("Please select the configuration file"),
        SettingsKeys::kLastFolder, tr("Configuration Files (*.talox *.TALOX)"));
    if (!path.isEmpty())
        openConfigurationFile(path);
    // openConfigurationFile() logs both success and failure but does not scroll, so the scrolling
    // is done here for either outcome.
    window.scrollLogToEnd();
}

bool ConfigFileCommands::openConfigurationFile(const QString &path)
{
    // A short file keeps the bytes it lacks from the configuration held now.
    ConfigRecord read = document.record();
    // Reading goes into the copy, so a refused file leaves the document, its name and its modified
    // state untouched.
    if (!ConfigFile::read(path, read)) {
        window.appendLog(tr("Error reading file ") + path);
        return false;
    }
    window.appendLog(tr("Configuration read from file ") + path);
    document.replaceRecord(read, path, tr("Open %1").arg(QFileInfo(path).fileName()), true);
    FileDialogs::rememberFolder(SettingsKeys::kLastFolder, path);
    return true;
}

void ConfigFileCommands::reportSaveFailure(const QString &path, const QString &reason)
{
    // The file on disk is as it was and the configuration stays open and
    // modified; the log and a message box say why.
    window.appendLog(tr("Error writing file ") + path);
    window.appendLog(tr("Not saved: %1. The file on disk is unchanged.").arg(reason));
    // Scrolled before the message box, which waits for an answer, so that the log already shows
    // the two lines behind it.
    window.scrollLogToEnd();
    window.message(QMessageBox::Warning, tr("Configuration not saved"),
                   tr("The configuration could not be saved to %1:\n%2\n\n"
                      "The file on disk is unchanged; your changes are still open in the editor.")
                       .arg(path, reason));
}

bool ConfigFileCommands::saveConfiguration()
{
    const QString path = document.filePath();
    // Without a name this goes to saveAsConfiguration(), which sets one and calls back here. The
    // path is no longer empty then, so the two do not call each other again.
    if (path.isEmpty())
        return saveAsConfiguration();
    QString reason;
    if (!ConfigFile::write(path, document.record(), &reason)) {
        reportSaveFailure(path, reason);
        return false;
    }
    window.appendLog(tr("Configuration file ") + path + tr(" written"));
    FileDialogs::rememberFolder(SettingsKeys::kLastFolder, path);
    // Reached only after a successful write; clearing the flag earlier would let maybeSave() pass
    // over changes that never got to disk.
    document.setModified(false);
    window.scrollLogToEnd();
    return true;
}

bool ConfigFileCommands::saveAsConfiguration()
{
    // With Ctrl and Shift both held, the command exports a C header instead. That branch changes
    // neither the document's file name nor its modified flag.
    const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
    if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier)) {
        const QString path = FileDialogs::saveFileName(
            window.dialogParent(), tr("Please select the .h file"), SettingsKeys::kLastHFolder,
            tr("Header Files (*.h)"),
            FileDialogs::proposedName(document.filePath(), QStringLiteral(".h"),
                                      QString::fromLatin1(kHeaderProposedName)));
        if (path.isEmpty())
            return false;
        return saveConfigurationAsHeader(path);
    }
    QString path = FileDialogs::saveFileName(
        window.dialogParent(), tr("Please select the configuration file"),
        SettingsKeys::kLastFolder, tr("Configuration Files (*.talox *.TALOX)"));
    if (path.isEmpty())
        return false;
    // The final path is settled before the document gets it, so the name it holds is the name of
    // the file written.
    path = FileDialogs::withSuffix(path, QLatin1String(kConfigurationSuffix));
    // A failed save keeps the name the configuration had.
    const QString previousPath = document.filePath();
    // Set before saving because saveConfiguration() takes its target from the document, not from
    // an argument.
    document.setFilePath(path);
    if (saveConfiguration())
        return true;
    document.setFilePath(previousPath);
    return false;
}

bool ConfigFileCommands::saveConfigurationAsHeader(const QString &path)
{
    if (!ConfigFile::writeAtomically(path, configurationHeaderText(document.record()))) {
        window.appendLog(tr("Error writing file ") + path);
        window.scrollLogToEnd();
        return false;
    }
    window.appendLog(tr("Header file ") + path + tr(" written"));
    FileDialogs::rememberFolder(SettingsKeys::kLastHFolder, path);
    return true;
}

bool ConfigFileCommands::loadBuiltinConfiguration(const QString &resource, const QString &logLine,
                                                  ConfigRecord &record)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reads at most one image's length, so anything beyond it in the resource is ignored;
    // loadImage() decides whether the bytes are accepted.
    if (!record.loadImage(file.read(ConfigLayout::kImageSize)))
        return false;
    // Logged only after the image is loaded, so a caller that falls back or gives up leaves no
    // line claiming success.
    window.appendLog(logLine);
    return true;
}

void ConfigFileCommands::createDefaultConfig()
{
    if (!maybeSave())
        return;
    ConfigRecord loaded = document.record();
    // When the resource cannot be used, the record's own fallback takes its place, so this command
    // always ends with a new configuration unless the prompt stopped it.
    if (!loadBuiltinConfiguration(QString::fromLatin1(kDefaultResource), tr("Defaulted config"),
                                  loaded))
        loaded.loadFallbackDefault();
    // The empty path leaves the configuration without a file: the next save asks for a name
    // instead of writing over the file that was open before.
    document.replaceRecord(loaded, QString(), tr("New configuration"), true);
}

void ConfigFileCommands::createEmptyConfig()
{
    if (!maybeSave())
        return;
    ConfigRecord loaded = document.record();
    // There is no fallback here, unlike the default configuration: on failure the document simply
    // stays as it is.
    if (!loadBuiltinConfiguration(QString::fromLatin1(kEmptyResource), tr("Emptied config"),
                                  loaded))
        return;
    document.replaceRecord(loaded, QString(), tr("Empty configuration"), true);
}

bool ConfigFileCommands::writePdfReport(const QString &path) const
{
    return PdfReport::ofRecord(document.record(), document.filePath(), creator).write(path);
}

void ConfigFileCommands::generatePdf()
{
    // No unsaved-changes prompt is needed, as nothing is replaced; the report is made from the
    // record in memory, unsaved edits included.
    const QString path = FileDialogs::saveFileName(
        window.dialogParent(), tr("Print to PDF"), SettingsKeys::kLastFolder,
        tr("PDF Files (*.pdf)"),
        FileDialogs::proposedName(document.filePath(), QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;

    window.pushWaitCursor();
    const bool written = writePdfReport(path);
    // Taken back before the result is looked at, so that both the failure return and the success
    // path leave the normal cursor.
    window.popWaitCursor();
    if (!written) {
        window.appendLog(tr("PDF generation failed : ") + path);
        window.scrollLogToEnd();
        return;
    }
    window.appendLog(tr("PDF generated : ") + path);
    window.scrollLogToEnd();
    // Only a report that was written is opened, in whatever application the desktop uses for it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

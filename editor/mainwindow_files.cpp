// Configuration file commands: the unsaved-changes prompt, saving, the header
// export and the built-in configurations.

#include "app/mainwindow.h"

#include "app/settingskeys.h"
#include "config/configfile.h"
#include "config/headerexport.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {
// Moves the configuration between the editor, files on disk and built-in resources. The commands
// that replace the open configuration call maybeSave first and stop when it returns false.
// Afterwards the record is shown with ShowConfig, and the modified flag and currentFilePath are
// brought into line with it. An empty currentFilePath means the configuration has no file yet, so
// the next save asks for a name.
const char *const kDefaultResource = ":/default.talox";
const char *const kEmptyResource = ":/empty.talox";
const char *const kHeaderProposedName = "/default_config.h";

// A save that failed: the file on disk is as it was and the configuration
// stays open and modified; the log and a message box say why.
void reportSaveFailure(MainWindow &window, const QString &path, const QString &reason)
{
    window.appendLog(QStringLiteral("Error writing file ") + path);
    window.appendLog(QStringLiteral("Not saved: ") + reason
                     + QStringLiteral(". The file on disk is unchanged."));
    window.scrollLogToEnd();
    QMessageBox::warning(&window, MainWindow::tr("Configuration not saved"),
                         MainWindow::tr("The configuration could not be saved to %1:\n%2\n\n"
                                        "The file on disk is unchanged; your changes are still "
                                        "open in the editor.")
                             .arg(path, reason));
}
} // namespace

// Returns true when the caller may go on and replace the configuration. Yes counts only if the
// save succeeds: a failed write or a cancelled file dialog returns false, just as Cancel does, so
// the changes stay open.
bool MainWindow::maybeSave()
{
    if (!modified)
        return true;
    const auto answer = QMessageBox::warning(
        this, QStringLiteral("Save modifications ?"),
        QStringLiteral(
            "Actual configuration modifications are unsaved.\nDo you want to save now ?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    switch (answer) {
    case QMessageBox::Yes:
        return saveConfiguration();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::loadConfiguration()
{
    if (!maybeSave())
        return;
    const QString path
        = QFileDialog::getOpenFileName(this, tr("Please select the configuration file"),
                                       settingsStore.value(SettingsKeys::kLastFolder).toString(),
                                       tr("Configuration Files (*.talox)"));
    // A cancelled dialog gives an empty path and leaves the open configuration alone.
    if (!path.isEmpty())
        openConfigurationFile(path);
    scrollLogToEnd();
}

// Does not ask about unsaved changes; the caller does that first, as loadConfiguration does with
// maybeSave. After a failed read the path, the title and the modified flag keep their values.
bool MainWindow::openConfigurationFile(const QString &path)
{
    if (!ConfigFile::read(path, config)) {
        appendLog(QStringLiteral("Error reading file ") + path);
        return false;
    }
    appendLog(QStringLiteral("Configuration read from file ") + path);
    // Has to come before the modified flag is cleared: filling the page count and CC channel lists
    // can run their slots, which set the flag again.
    ShowConfig(-1);
    settingsStore.setValue(SettingsKeys::kLastFolder, QFileInfo(path).absolutePath());
    currentFilePath = path;
    modified = false;
    setWindowTitle();
    return true;
}

bool MainWindow::saveConfiguration()
{
    // Without a name the work goes to saveAsConfiguration, which sets currentFilePath and calls
    // back here. The path is not empty then, so the two do not call each other a second time.
    if (currentFilePath.isEmpty())
        return saveAsConfiguration();
    QString reason;
    if (!ConfigFile::write(currentFilePath, config, &reason)) {
        reportSaveFailure(*this, currentFilePath, reason);
        return false;
    }
    appendLog(QStringLiteral("Configuration file ") + currentFilePath + QStringLiteral(" written"));
    settingsStore.setValue(SettingsKeys::kLastFolder, QFileInfo(currentFilePath).absolutePath());
    modified = false;
    setWindowTitle();
    scrollLogToEnd();
    return true;
}

// Ctrl and Shift held together when the command runs turn it into a header export. The export
// changes neither currentFilePath nor the modified flag, and it remembers its folder under a key
// of its own.
bool MainWindow::saveAsConfiguration()
{
    const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers();
    if ((mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier)) {
        const QString path = QFileDialog::getSaveFileName(
            this, tr("Please select the .h file"),
            settingsStore.value(SettingsKeys::kLastHFolder).toString()
                + QString::fromLatin1(kHeaderProposedName),
            tr("Header Files (*.h)"));
        if (path.isEmpty())
            return false;
        return saveConfigurationAsHeader(path);
    }
    const QString path
        = QFileDialog::getSaveFileName(this, tr("Please select the configuration file"),
                                       settingsStore.value(SettingsKeys::kLastFolder).toString(),
                                       tr("Configuration Files (*.talox)"));
    if (path.isEmpty())
        return false;
    // A failed save keeps the name the configuration had.
    const QString previousPath = currentFilePath;
    // saveConfiguration writes to currentFilePath, so the new name must be in place before the
    // call.
    currentFilePath = path;
    if (saveConfiguration())
        return true;
    currentFilePath = previousPath;
    return false;
}

bool MainWindow::saveConfigurationAsHeader(const QString &path)
{
    if (!ConfigFile::writeAtomically(path, configurationHeaderText(config))) {
        appendLog(QStringLiteral("Error writing file ") + path);
        scrollLogToEnd();
        return false;
    }
    appendLog(QStringLiteral("Header file ") + path + QStringLiteral(" written"));
    settingsStore.setValue(SettingsKeys::kLastHFolder, QFileInfo(path).absolutePath());
    return true;
}

// False covers both a resource that does not open and an image that loadImage refuses. The callers
// differ in what they do then: the default configuration has a fallback, the empty one gives up.
bool MainWindow::loadBuiltinConfiguration(const QString &resource, const QString &logLine)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!config.loadImage(file.read(ConfigLayout::kImageSize)))
        return false;
    appendLog(logLine);
    return true;
}

void MainWindow::createDefaultConfig()
{
    if (!maybeSave())
        return;
    if (!loadBuiltinConfiguration(QString::fromLatin1(kDefaultResource),
                                  QStringLiteral("Defaulted config")))
        config.loadFallbackDefault();
    ShowConfig(-1);
    modified = false;
    // Without a path the next save asks for a name, so the built-in configuration does not
    // overwrite the file that was open before.
    currentFilePath.clear();
}

void MainWindow::createEmptyConfig()
{
    if (!maybeSave())
        return;
    // On failure the command ends here, leaving the display, the modified flag and the file name
    // as they were.
    if (!loadBuiltinConfiguration(QString::fromLatin1(kEmptyResource),
                                  QStringLiteral("Emptied config")))
        return;
    ShowConfig(-1);
    modified = false;
    currentFilePath.clear();
}

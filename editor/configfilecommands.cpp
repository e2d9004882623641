#include "configfilecommands.h"

#include "config/configdocument.h"
#include "config/configfile.h"
#include "config/headerexport.h"
#include "config/settingskeys.h"
#include "dialogs/filedialogs.h"
#include "dialogs/resourcepictures.h"
#include "dialogs/windowservices.h"
#include "editor/pageeditor.h"
#include "editor/pagewidgets.h"
#include "editor/pdfreport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>

namespace {
const char *const kDefaultResource = ":/default.talox";
const char *const kEmptyResource = ":/empty.talox";
const char *const kHeaderProposedName = "/default_config.h";
const char *const kConfigurationSuffix = ".talox";

PdfReport::Cell cellOf(const QWidget *widget)
{
    PdfReport::Cell cell;
    if (!widget)
        return cell; // grey
    if (auto *list = qobject_cast<const QComboBox *>(widget)) {
        cell.kind = PdfReport::Cell::Text;
        cell.text = list->currentText();
        return cell;
    }
    cell.kind = PdfReport::Cell::Ticks;
    for (const QCheckBox *box :
         widget->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly))
        if (box->isChecked())
            ++cell.checked;
    return cell;
}
} // namespace

ConfigFileCommands::ConfigFileCommands(ConfigDocument &document, PageEditor &editor,
                                       WindowServices &window, const QString &creator,
                                       QObject *parent)
    : QObject(parent)
    , document(document)
    , editor(editor)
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
        return saveConfiguration();
    case QMessageBox::No:
        return true;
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
    window.scrollLogToEnd();
}

bool ConfigFileCommands::openConfigurationFile(const QString &path)
{
    if (!ConfigFile::read(path, document.record())) {
        window.appendLog(tr("Error reading file ") + path);
        return false;
    }
    window.appendLog(tr("Configuration read from file ") + path);
    editor.showConfigCurrentPageFirst();
    FileDialogs::rememberFolder(SettingsKeys::kLastFolder, path);
    document.setFilePath(path);
    document.commitEdit(tr("Open %1").arg(QFileInfo(path).fileName()));
    document.setModified(false);
    emit titleChanged();
    return true;
}

void ConfigFileCommands::reportSaveFailure(const QString &path, const QString &reason)
{
    // The file on disk is as it was and the configuration stays open and
    // modified; the log and a message box say why.
    window.appendLog(tr("Error writing file ") + path);
    window.appendLog(tr("Not saved: %1. The file on disk is unchanged.").arg(reason));
    window.scrollLogToEnd();
    window.message(QMessageBox::Warning, tr("Configuration not saved"),
                   tr("The configuration could not be saved to %1:\n%2\n\n"
                      "The file on disk is unchanged; your changes are still open in the editor.")
                       .arg(path, reason));
}

bool ConfigFileCommands::saveConfiguration()
{
    const QString path = document.filePath();
    if (path.isEmpty())
        return saveAsConfiguration();
    QString reason;
    if (!ConfigFile::write(path, document.record(), &reason)) {
        reportSaveFailure(path, reason);
        return false;
    }
    window.appendLog(tr("Configuration file ") + path + tr(" written"));
    FileDialogs::rememberFolder(SettingsKeys::kLastFolder, path);
    document.setModified(false);
    emit titleChanged();
    window.scrollLogToEnd();
    return true;
}

bool ConfigFileCommands::saveAsConfiguration()
{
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
    path = FileDialogs::withSuffix(path, QLatin1String(kConfigurationSuffix));
    // A failed save keeps the name the configuration had.
    const QString previousPath = document.filePath();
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

bool ConfigFileCommands::loadBuiltinConfiguration(const QString &resource, const QString &logLine)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!document.record().loadImage(file.read(ConfigLayout::kImageSize)))
        return false;
    window.appendLog(logLine);
    return true;
}

void ConfigFileCommands::createDefaultConfig()
{
    if (!maybeSave())
        return;
    if (!loadBuiltinConfiguration(QString::fromLatin1(kDefaultResource), tr("Defaulted config")))
        document.record().loadFallbackDefault();
    editor.showConfig(-1);
    document.setFilePath(QString());
    document.commitEdit(tr("New configuration"));
    document.setModified(false);
}

void ConfigFileCommands::createEmptyConfig()
{
    if (!maybeSave())
        return;
    if (!loadBuiltinConfiguration(QString::fromLatin1(kEmptyResource), tr("Emptied config")))
        return;
    editor.showConfig(-1);
    document.setFilePath(QString());
    document.commitEdit(tr("Empty configuration"));
    document.setModified(false);
}

bool ConfigFileCommands::writePdfReport(const QString &path) const
{
    PdfReport report;
    report.creator = creator;
    report.currentFilePath = document.filePath();
    report.generatedAt = QDateTime::currentDateTime();
    report.columnLabels = editor.columnLabels();
    report.rowLabels = editor.rowLabels();
    report.facade = ResourcePictures::image(QString::fromLatin1(ResourcePictures::kFacade));
    report.tick = ResourcePictures::image(QString::fromLatin1(ResourcePictures::kTick));
    for (int j = 0; j < ConfigLayout::kPageCount; ++j) {
        const PageWidgets &w = editor.page(j);
        PdfReport::Page page;
        page.title = editor.tabWidget()->tabText(j);
        for (int r = 0; r < w.grid->rowCount(); ++r) {
            QVector<PdfReport::Cell> row;
            for (int c = 0; c < w.grid->columnCount(); ++c)
                row << cellOf(w.grid->cellWidget(r, c));
            page.rows << row;
        }
        report.pages << page;
    }
    return report.write(path);
}

void ConfigFileCommands::generatePdf()
{
    const QString path = FileDialogs::saveFileName(
        window.dialogParent(), tr("Print to PDF"), SettingsKeys::kLastFolder,
        tr("PDF Files (*.pdf)"),
        FileDialogs::proposedName(document.filePath(), QStringLiteral(".pdf")));
    if (path.isEmpty())
        return;

    window.pushWaitCursor();
    const bool written = writePdfReport(path);
    window.popWaitCursor();
    if (!written) {
        window.appendLog(tr("PDF generation failed : ") + path);
        window.scrollLogToEnd();
        return;
    }
    window.appendLog(tr("PDF generated : ") + path);
    window.scrollLogToEnd();
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

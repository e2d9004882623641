#pragma once

// The editor's one window: it builds the form, the menus and the toolbar,
// creates one object per feature and connects the menu entries and widgets
// straight to them. The features own their state and reach the window
// through WindowServices (WindowPane):
//   editor/     EditorFeatures (the page tabs and what edits and files them)
//   controller/ ControllerLink, ControllerCommands, BackupCommands
//   firmware/   FirmwareUpgrade, UpdateCheck
//   midi/       HarvestCommand

#include "app/editorenvironment.h"
#include "app/editorfeatures.h"
#include "app/useroptions.h"
#include "app/windowpane.h"

#include <QMainWindow>
#include <QSettings>

#include <memory>

class BackupCommands;
class ConfigDocument;
class ControllerBackups;
class ControllerSyncStatus;
class RecoveryKeeper;
class ControllerCommands;
class ControllerLink;
class FirmwareUpgrade;
class HarvestCommand;
class LanguageMenu;
class ActivityReport;
class WindowReport;
class StatusArea;
class ToolBarRows;
class UpdateCheck;
namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, public WindowPane
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    // The same window in the given surroundings (ports, update server, ...).
    explicit MainWindow(const EditorEnvironment &environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Reads a configuration file into the record and shows it (no prompt, no
    // dialog); false, with the log line, when the file is refused.
    bool openConfigurationFile(const QString &path);
    // The unsaved-changes prompt: true when the configuration may be replaced.
    bool maybeSave();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The names screen readers give the log and the pages.
    void nameForReaders();
    void createFeatures();
    void connectActions();
    // The texts the window sets outside its form, again in the language
    // now shown.
    void retranslate();
    UserOptions::Entries userOptionEntries() const;
    // The title: controller, file name and the star of unsaved changes.
    void showTitle();

    std::unique_ptr<Ui::MainWindow> ui;
    EditorEnvironment environment;
    QSettings settingsStore;
    QString baseTitle;
    // What the parts without a window report, and its window side.
    ActivityReport *activity = nullptr;
    WindowReport *windowReport = nullptr;
    // The editor's features; `document` is theirs.
    EditorFeatures editor;
    ConfigDocument *document = nullptr;
    ControllerLink *link = nullptr;
    ControllerCommands *controllerCommands = nullptr;
    FirmwareUpgrade *firmwareUpgrade = nullptr;
    UpdateCheck *updateCheck = nullptr;
    HarvestCommand *harvestCommand = nullptr;
    ToolBarRows *toolBarRows = nullptr;
    StatusArea *statusArea = nullptr;
    ControllerBackups *controllerBackups = nullptr;
    BackupCommands *backupCommands = nullptr;
    RecoveryKeeper *recoveryKeeper = nullptr;
    ControllerSyncStatus *syncStatus = nullptr;
    LanguageMenu *languageMenu = nullptr;
};

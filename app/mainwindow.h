#pragma once

// The editor's one window: it builds the form, the menus and the toolbar,
// creates one object per feature and connects them. The features own their
// state and reach the window through WindowServices:
//   editor/     PageEditor, PageCommands, ConfigFileCommands, SettingsCommands
//   controller/ ControllerLink, ControllerCommands
//   firmware/   FirmwareUpgrade, UpdateCheck
//   midi/       HarvestCommand
// The slots below keep the names the rest of the editor knows them by and
// forward to the features.

#include "app/editorenvironment.h"
#include "app/useroptions.h"
#include "dialogs/windowservices.h"

#include <QMainWindow>
#include <QSettings>
#include <QStringList>

#include <memory>

class BackupCommands;
class ConfigDocument;
class ControllerBackups;
class ControllerSyncStatus;
class RecoveryKeeper;
class ConfigFileCommands;
class ControllerCommands;
class ControllerLink;
class FirmwareUpgrade;
class HarvestCommand;
class LanguageMenu;
class PageCommands;
class ConfigHistory;
class ControlCopyPaste;
class TextFormCommands;
class PageEditor;
class PageSettingsBar;
class RecordOptionActions;
class QNetworkReply;
class ActivityReport;
class SettingsCommands;
class WindowReport;
class StatusArea;
class ToolBarRows;
class UpdateCheck;
class UpdateDownload;
namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, public WindowServices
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

    // WindowServices: the log, status bar, progress, wait cursor and message
    // boxes that the features use.
    QWidget *dialogParent() override { return this; }
    void appendLog(const QString &line) override;
    void scrollLogToEnd() override;
    void showStatus(const QString &text) override;
    void clearStatus() override;
    void setProgress(int percent) override;
    void showProgress() override;
    void hideProgress() override;
    void showQueueNote(const QString &text) override;
    void pushWaitCursor() override;
    void popWaitCursor() override;
    QMessageBox::StandardButton message(QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;

public slots:
    void flashFirmware();
    void flashFirmwareFromFile();
    void flashFinished(int exitCode);
    void resetTALOX();
    void getConfiguration();
    void setConfiguration();
    bool saveConfiguration();
    bool saveAsConfiguration();
    void setLight(int level);
    void loadConfiguration();
    void tabBarDoubleClicked(int index);
    void contextMenuOnTabWidget(const QPoint &pos);
    void tabMoved(int from, int to);
    void createDefaultConfig();
    void createEmptyConfig();
    void onLinkClicked();
    void onPreserveConfChanged(bool on);
    void checkConnexion();
    void checkUpdate();
    void ApplyCurrentState();
    void setWindowTitle();
    void ShowConfig(int indexOnly = -1);
    void IdentifyTALOX();
    bool saveConfigurationAsHeader(const QString &path);
    void setSPIDivider(int divider);
    void setPageColor(int page);
    void setTimeouts();
    void setColors();
    void seeReleaseNotes();
    void GeneratePDF();
    void showLog();
    void showControllerBackups();
    void updatedefsDownloaded(QNetworkReply *reply);
    void updateDownloaded(UpdateDownload *download);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyLook();
    // Names for screen readers, the order of Tab, the focus frame.
    // The names screen readers give the log and the pages.
    void nameForReaders();
    void setUpKeyboardAndReaders();
    void createFeatures();
    void connectActions();
    // The texts the window sets outside its form, again in the language
    // now shown.
    void retranslate();
    UserOptions::Entries userOptionEntries() const;
    void restoreWindowLayout();
    // Offers the unsaved changes that an editor which ended badly left.
    void offerRecovery();

    std::unique_ptr<Ui::MainWindow> ui;
    EditorEnvironment environment;
    QSettings settingsStore;
    QString baseTitle;
    // What the parts without a window report, and its window side.
    ActivityReport *activity = nullptr;
    WindowReport *windowReport = nullptr;
    ConfigDocument *document = nullptr;
    PageEditor *pageEditor = nullptr;
    PageSettingsBar *pageSettings = nullptr;
    RecordOptionActions *recordOptions = nullptr;
    PageCommands *pageCommands = nullptr;
    ConfigFileCommands *fileCommands = nullptr;
    SettingsCommands *settingsCommands = nullptr;
    ConfigHistory *history = nullptr;
    ControlCopyPaste *controlCopyPaste = nullptr;
    TextFormCommands *textFormCommands = nullptr;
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

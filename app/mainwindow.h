#pragma once

// The editor's one window: it owns the configuration record, the serial link
// to the controller, the settings store, the timers and every command. The
// commands' implementations are split by concern across the folders:
//   app/       construction, look, title, close, menus and options
//   editor/    page editor, configuration files
//   controller/ serial session, transfer and controller commands
//   firmware/  flashing and the update check
//   midi/      parameter harvest

#include "app/editorenvironment.h"
#include "config/configrecord.h"
#include "controller/linkstate.h"

#include <QMainWindow>
#include <QPixmap>
#include <QSerialPort>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <QHash>

#include <array>
#include <memory>

class QClickLabel;
class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QSlider;
class QSplashScreen;
class QTextEdit;
class QNetworkAccessManager;
class MyWidgetAction;
class CatalogueModels;
class FlashOverlay;
class FlashProcess;
class QTemporaryDir;
class QNetworkReply;
class UpdateDownload;
class ConfigTransfer;
class ControllerSession;
class SerialPortLister;
struct PageWidgets;
namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    // The same window in the given surroundings (ports, update server, ...).
    explicit MainWindow(const EditorEnvironment &environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The title that the form sets ("TALOXEdit 1.5.4"), captured after the form is built.
    const QString &baseTitleText() const { return baseTitle; }
    // Texts shown on the splash screen during start-up, in order.
    const QStringList &splashMessages() const { return splashHistory; }

    // Access for the page editor, the commands and their tests.
    Ui::MainWindow *form() const { return ui.get(); }
    ConfigRecord &record() { return config; }
    const ConfigRecord &record() const { return config; }
    bool isModified() const { return modified; }
    void setModified(bool on) { modified = on; }
    const QString &currentFile() const { return currentFilePath; }
    LinkState currentLinkState() const { return linkState; }
    const QString &controllerPort() const { return controllerPortName; }
    const QString &controllerVersionText() const { return controllerVersion; }
    bool isLightChanged() const { return lightChanged; }
    bool isFlashing() const { return flashProcess != nullptr; }
    const QStringList &temporaryFileList() const { return temporaryFiles; }
    QSlider *lightControl() const { return lightSlider; }
    MyWidgetAction *spiDividerAction() const { return spiDividerRow; }
    QProgressBar *progress() const { return progressBar; }
    QTextEdit *logView() const;
    QTimer *connectionCheckTimer() const { return connectionTimer; }
    QTimer *updateCheckTimer() const { return updateTimer; }
    bool areHandlersArmed() const { return handlersArmed; }
    // The widgets of the page at tab position `index` (0..15).
    PageWidgets &pageWidgets(int index) const { return *pages[std::size_t(index)]; }
    QCheckBox *pageMappingCheckBox() const { return pageMappingCheck; }
    QPushButton *editMappingPushButton() const { return editMappingButton; }
    QComboBox *ccChannelList() const { return ccChannelCombo; }
    QComboBox *pageCountList() const { return pageCountCombo; }

    void appendLog(const QString &line);
    void scrollLogToEnd();

    // Prints the configuration as the page tabs show it; false when the file
    // cannot be written.
    bool writePdfReport(const QString &path) const;

    // Reads a configuration file into the record and shows it (no prompt, no
    // dialog); false, with the log line, when the file is refused.
    bool openConfigurationFile(const QString &path);

    // The unsaved-changes prompt: true when the configuration may be replaced.
    bool maybeSave();

public slots:
    void flashFirmware();
    void flashFirmwareFromFile();
    void flashFinished(int exitCode);
    void resetTALOX();
    bool getConfiguration();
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
    void comboBlocksIndexChanged(int index);
    void comboParamsIndexChanged(int index);
    void comboActionsIndexChanged(int index);
    void onCheckToggled(bool checked);
    void onCheckMappingToggled(bool checked);
    void onCheckClickExit(bool on);
    void onPreserveConfChanged(bool on);
    void checkConnexion();
    void checkUpdate();
    void ApplyCurrentState();
    void setWindowTitle();
    void ShowConfig(int indexOnly = -1);
    void IdentifyTALOX();
    bool saveConfigurationAsHeader(const QString &path);
    void onNumberPagesChanged();
    void onCCChannelChanged(int index);
    void onPageCountChanged(int index);
    void setSPIDivider(int divider);
    void onOfflineAtStartup(bool on);
    void onAutomaticInstance(bool on);
    void setPageColor(int page);
    void setTimeouts();
    void setColors();
    void editMapping();
    void seeReleaseNotes();
    void GeneratePDF();
    void showLog();
    void updatedefsDownloaded(QNetworkReply *reply);
    void updateDownloaded(UpdateDownload *download);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void onScreenSaverWhenOffline(bool on);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Start-up (app/mainwindow.cpp).
    void showSplashMessage(QSplashScreen *splash, const QString &text);
    void applyLook();
    void connectActions();
    void buildToolbarLightRow();
    void buildHiddenMenu();
    void restorePersistentOptions();
    void storePersistentOptions();
    void restoreWindowLayout();

    // Firmware flashing (firmware/mainwindow_flash.cpp).
    QString embeddedFirmwareVersion() const;
    bool startupFirmwareCheck();
    void flashFirmwareImage(const QString &imagePath);
    void finishFlash(bool aborted);
    QTemporaryDir *flashFolder();
    void removeTemporaryFiles();

    // Page editor (editor/mainwindow_pages.cpp).
    void buildPages(QSplashScreen *splash);
    void buildCornerWidgets();
    void registerPageWidgets(PageWidgets &widgets);
    void showColumn(int page, int column);
    void fillParameterList(QComboBox *list, uint8_t block, int selectParam);
    void setListEnabled(QWidget *list, bool enabled);
    void refreshPageTitles();
    QString pageTitle(int page) const;
    int pageIndexOf(const PageWidgets *widgets) const;
    // Where a grid widget sits: its page's widgets, its row and its column.
    struct GridLocation
    {
        PageWidgets *widgets = nullptr;
        int row = -1;
        int column = -1;
    };
    GridLocation locateGridSender(const char *expectedClass) const;
    // The assignment that a block or parameter list of the grid edits.
    struct AssignmentTarget
    {
        PageWidgets *widgets = nullptr;
        QComboBox *list = nullptr;
        ControlAssignment *entry = nullptr; // null: not a list of the grid
        int column = -1;
        bool knob = false;
        bool global = false;
    };
    AssignmentTarget assignmentOfSender(int knobRow);
    // Page operations (editor/mainwindow_pageoperations.cpp).
    void renamePage(int index);
    void copyPageTo(int source, int target);
    void resetPageColors();

    // Link (controller/).
    bool findControllerPort(QString *portName) const;
    bool connectController();
    void closeControllerPort();
    void showPageOnController(int pageIndex);
    bool readControllerConfiguration(bool *retryOffered);
    void showTransferProgress(const QString &message);
    void hideTransferProgress();

    // Built-in configurations (editor/).
    bool loadBuiltinConfiguration(const QString &resource, const QString &logLine);

    std::unique_ptr<Ui::MainWindow> ui;
    LinkState linkState = NoController;
    QSerialPort *serialPort = nullptr;
    EditorEnvironment environment;
    ControllerSession *session = nullptr;
    std::unique_ptr<ConfigTransfer> transfer;
    QSettings settingsStore;
    QString controllerPortName;
    QString controllerVersion;
    QStringList temporaryFiles;
    QSlider *lightSlider = nullptr;
    bool lightChanged = false;
    QPixmap facadePicture;
    std::array<QClickLabel *, ConfigLayout::kPageCount> facadeLabels{};
    std::array<std::unique_ptr<PageWidgets>, ConfigLayout::kPageCount> pages;
    CatalogueModels *catalogueModels = nullptr;
    QHash<const QObject *, GridLocation> gridLocations;
    QTimer *connectionTimer = nullptr;
    QTimer *updateTimer = nullptr;
    QCheckBox *pageMappingCheck = nullptr;
    QPushButton *editMappingButton = nullptr;
    QComboBox *ccChannelCombo = nullptr;
    QComboBox *pageCountCombo = nullptr;
    QProgressBar *progressBar = nullptr;
    MyWidgetAction *spiDividerRow = nullptr;
    bool handlersArmed = true;
    bool updateAfterFlash = false;
    FlashOverlay *flashOverlay = nullptr;
    FlashProcess *flashProcess = nullptr;
    std::unique_ptr<QTemporaryDir> flashTemporaryFolder;
    bool flashCursorShown = false;
    ConfigRecord config;
    QString currentFilePath;
    bool modified = false;
    QStringList columnLabels;
    QStringList rowLabels;
    QNetworkAccessManager *networkManager = nullptr;

    QString baseTitle;
    QStringList splashHistory;
};

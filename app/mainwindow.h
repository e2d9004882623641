#pragma once

// The editor's one window: it builds the form, the menus and the toolbar,
// creates one object per feature and connects the menu entries and widgets
// straight to them. The features own their state and reach the window
// through WindowServices (WindowPane):
//   editor/     EditorFeatures (the page tabs and what edits and files them)
//   app/        DeviceFeatures (the controller, its copies, the recovery,
//               flashing, the update check and the harvest; they speak
//               through ActivityReport, whose questions WindowReport shows)

#include "app/devicefeatures.h"
#include "app/editorenvironment.h"
#include "app/editorfeatures.h"
#include "app/useroptions.h"
#include "app/windowpane.h"

#include <QMainWindow>
#include <QSettings>

#include <memory>

class ConfigDocument;
class ControllerSyncStatus;
class ControllerCommands;
class ControllerLink;
class LanguageMenu;
class ActivityReport;
class WindowReport;
class StartupSplash;
class StatusArea;
class ToolBarRows;
namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, public WindowPane
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    // The same window in the given surroundings (ports, update server, ...).
    // The start goes on from the event loop once the controller has been
    // looked for (and its configuration read): the window shows itself and
    // started() follows.
    explicit MainWindow(const EditorEnvironment &environment, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start is over: the window is shown and its timers run.
    bool isStarted() const { return startFinished; }

    // Reads a configuration file into the record and shows it (no prompt, no
    // dialog); false, with the log line, when the file is refused.
    bool openConfigurationFile(const QString &path);
    // The unsaved-changes prompt: true when the configuration may be replaced.
    bool maybeSave();

signals:
    // Once, when the start is over (see isStarted()).
    void started();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Steps 10 to 16 of the start, once the controller's part is over.
    void finishStart(bool configurationRead);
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
    // The controller, flashing, updates and the harvest; `link` and
    // `controllerCommands` are theirs.
    DeviceFeatures device;
    ControllerLink *link = nullptr;
    ControllerCommands *controllerCommands = nullptr;
    ToolBarRows *toolBarRows = nullptr;
    StatusArea *statusArea = nullptr;
    ControllerSyncStatus *syncStatus = nullptr;
    LanguageMenu *languageMenu = nullptr;
    // The start: its splash until the window shows, then whether it is over.
    std::unique_ptr<StartupSplash> splash;
    bool startFinished = false;
};

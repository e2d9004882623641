#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "app/afterfirstframe.h"
#include "app/applook.h"
#include "app/controllerentries.h"
#include "app/controllerstartup.h"
#include "app/devicefeatures.h"
#include "app/controllersyncstatus.h"
#include "app/firstframereport.h"
#include "app/focusframe.h"
#include "app/keyboardaccess.h"
#include "app/languagemenu.h"
#include "app/windowsizing.h"
#include "app/prefetchedportlister.h"
#include "app/resourceinit.h"
#include "app/startupsplash.h"
#include "app/statusarea.h"
#include "app/toolbarrows.h"
#include "app/useroptions.h"
#include "app/windowtitle.h"
#include "config/activityreport.h"
#include "config/configdocument.h"
#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"
#include "dialogs/windowreport.h"
#include "dialogs/mywidgetaction.h"
#include "editor/configfilecommands.h"
#include "editor/pagecommands.h"
#include "editor/pageeditor.h"
#include "editor/settingscommands.h"
#include "firmware/firmwareupgrade.h"
#include "firmware/programinstaller.h"
#include "firmware/updatecheck.h"
#include "firmware/versiontext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

namespace {
// Lines of the log pane shown on a first start.
constexpr int kLogLines = 6;
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : MainWindow(EditorEnvironment::system(), parent)
{ }

MainWindow::MainWindow(const EditorEnvironment &environment, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , environment(environment)
{
    initEditorResources();
    // Work that can wait for the first frame is started from there.
    AfterFirstFrame::watch(this);
    FirstFrameReport::installIfRequested(this);
    // The system's serial ports are listed while the window is built.
    if (std::dynamic_pointer_cast<SystemSerialPortLister>(this->environment.ports))
        this->environment.ports
            = std::make_shared<PrefetchedPortLister>(std::move(this->environment.ports));

    // 1-2. The form; it also connects "Quit" to close().
    ui->setupUi(this);
    attachPane(this, ui->Logger);
    baseTitle = QMainWindow::windowTitle();
    createFeatures();

    // 3. Splash screen, shown at once.
    splash
        = std::make_unique<StartupSplash>(baseTitle, environment.clock, environment.splashObserver);

    // 4. Look.
    AppLook::applyToWindow(*this, {ui->menuTALOXEdit_0_1, ui->menuEdit, ui->menuOptions},
                           ui->tabWidget);

    // 5. Actions, toolbar light row, hidden menu row.
    connectActions();
    toolBarRows = new ToolBarRows(this, ui->mainToolBar, ui->menuBar, ui->hiddenMenu);
    connect(toolBarRows->spiDividerRow(), &MyWidgetAction::DividerChanged, controllerCommands,
            &ControllerCommands::setSpiDivider);

    // 6. The pages, built with the handlers disarmed: the tabs at once, the
    // grids of the pages not shown when they are first needed.
    editor.pageEditor->buildPages([&](int page) {
        splash->message(tr("creating page %1").arg(page), StartupSplash::Paint::WhenDue);
    });

    // 7. Progress bar in the status bar; light slider drives the backlight.
    statusArea = new StatusArea(ui->mystatusBar, this, this);
    attachStatus(statusArea);
    new ControllerEntries(*ui, *link, toolBarRows->lightSlider(), *editor.pageEditor,
                          *editor.pageCommands, this);
    syncStatus = new ControllerSyncStatus(*document, *controllerCommands, *statusArea, this);
    connect(ui->tabWidget->tabBar(), &QTabBar::tabMoved, editor.pageCommands,
            &PageCommands::tabMoved);
    connect(ui->tabWidget, &QTabWidget::tabBarDoubleClicked, editor.pageCommands,
            &PageCommands::renamePage);
    connect(ui->tabWidget, &QWidget::customContextMenuRequested, editor.pageCommands,
            &PageCommands::contextMenu);
    connect(toolBarRows->lightSlider(), &QSlider::valueChanged, controllerCommands,
            &ControllerCommands::setLight);
    // Tab goes top to bottom, left to right: the toolbar's light, the page
    // area, the log.
    nameForReaders();
    KeyboardAccess::setReadingOrder(
        QList<QWidget *>{toolBarRows->lightSlider()} + editor.readingOrder(*ui) << ui->Logger);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        FocusFrame::follow(*app, this);

    // 8. Per-user options; only then the warning of "Preserve configuration".
    UserOptions::restore(userOptionEntries(), settingsStore);
    connect(ui->actionPreserve_configuration_on_upgrade, &QAction::toggled, this, [this](bool on) {
        if (!on)
            message(QMessageBox::Warning, tr("Warning"),
                    tr("Disabling this option, your configuration will be lost on upgrade, and "
                       "replaced by a default one"),
                    QMessageBox::Ok, QMessageBox::NoButton);
    });

    // 9. Controller, then its configuration: a job on the link's queue;
    // the start goes on when it is over. The window is not shown yet, so
    // nothing else asks for an exchange meanwhile.
    splash->message(tr("Looking for a connected TALOX"));
    auto *controllerStartup = new ControllerStartup(*link, *controllerCommands, this);
    connect(controllerStartup, &ControllerStartup::finished, this,
            [this, controllerStartup](bool configurationRead) {
                controllerStartup->deleteLater();
                finishStart(configurationRead);
            });
    controllerStartup->start(ui->actionRead_configuration_on_startup->isChecked(),
                             [this] { splash->message(tr("Reading TALOX configuration")); });
}

void MainWindow::finishStart(bool configurationRead)
{
    // 10. Without the controller's configuration, the default one.
    if (!configurationRead)
        editor.fileCommands->createDefaultConfig();

    // 11. Timers run from now on; the handlers are armed.
    link->presenceTimer()->start();
    device.updateCheck->start();
    // What start-up loaded is where the history begins, unmodified.
    editor.startEditing();
    // A configuration an earlier upgrade could not put back is offered to
    // the controller now there.
    device.firmware->resumePendingRestore();

    // 12. Window geometry and toolbar state of the last run.
    // The log pane, when not remembered: a few lines under the pages.
    WindowSizing::restoreLayout(*this, *ui->splitter, settingsStore,
                                kLogLines * ui->Logger->fontMetrics().lineSpacing());
    toolBarRows->adaptToWidth(width());

    // 13-14. Hide the splash screen and show the window.
    splash->hide();
    show();

    // Unsaved changes left by an editor that ended badly are offered once
    // the window is on screen.
    AfterFirstFrame::call(this, [this] { device.offerRecovery(*document); });

    // 15. An outdated controller is upgraded at once; the update check then
    // runs when the flash is over.
    // 16. Otherwise look for a newer editor, once the window has been
    // painted: the request (and its name look-up) need not delay the first
    // frame.
    if (!device.firmware->startupFirmwareCheck() && isEnabled()) {
        splash->message(tr("Checking for an update"));
        // The first start after an update shows what the new program brings
        // at once (the check below then finds no old program to remove).
        if (ProgramInstaller(environment.programPath).removeOldProgram())
            editor.settingsCommands->seeReleaseNotes();
        AfterFirstFrame::call(this, [this] { device.updateCheck->checkUpdate(); });
    }
    splash.reset();
    startFinished = true;
    emit started();
}

MainWindow::~MainWindow()
{
    // 1. Files left in the temporary folder by a flash.
    device.firmware->removeTemporaryFiles();
    // 2-3. Save the backlight level if it changed, then close the port.
    link->close();
    // 4. Per-user options.
    UserOptions::store(userOptionEntries(), settingsStore);
}

void MainWindow::createFeatures()
{
    Ui::MainWindow &f = *ui;
    activity = new ActivityReport(this);
    windowReport = new WindowReport(*activity, *this, this);
    editor = EditorFeatures::create(*this, f, *this, baseTitle);
    document = editor.document;

    device = DeviceFeatures::create(*this, f, *this, *activity, *document, environment,
                                    versionOfTitle(baseTitle), [this] { return maybeSave(); });
    link = device.link;
    controllerCommands = device.commands;
    languageMenu = new LanguageMenu(f.menuLanguage, settingsStore, this);

    // The title's star and file name follow every change, undo and save.
    connect(document, &ConfigDocument::modifiedChanged, this, &MainWindow::showTitle);
    connect(document, &ConfigDocument::filePathChanged, this, &MainWindow::showTitle);
    connect(link, &ControllerLink::stateChanged, this, &MainWindow::showTitle);
    connect(link, &ControllerLink::titleChanged, this, &MainWindow::showTitle);
    connect(link, &ControllerLink::lightLevelRead, this,
            [this](int level) { toolBarRows->lightSlider()->setValue(level); });
}

void MainWindow::connectActions()
{
    Ui::MainWindow &f = *ui;
    // Before the connections: a new text notifies changed().
    f.actionQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    KeyboardAccess::assignMnemonics(f.menuBar);
    device.connectEntries(*this, f, editor);
    editor.connectEntries(f);
    KeyboardAccess::installPageSwitching(f.tabWidget, this);
}

UserOptions::Entries MainWindow::userOptionEntries() const
{
    return {ui->actionPreserve_configuration_on_upgrade, ui->actionRead_configuration_on_startup,
            ui->actionDisplay_offset_1, ui->actionVerify_firmware_when_flashing};
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    toolBarRows->adaptToWidth(width());
}

void MainWindow::showTitle()
{
    QMainWindow::setWindowTitle(composeWindowTitle(baseTitle, link->state(), link->version(),
                                                   document->filePath(), document->isModified()));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!isEnabled() || !maybeSave()) {
        event->ignore();
        return;
    }
    WindowSizing::rememberLayout(*this, *ui->splitter, settingsStore);
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslate();
    }
}

void MainWindow::nameForReaders()
{
    Ui::MainWindow &f = *ui;
    f.Logger->setAccessibleName(tr("Log"));
    f.Logger->setAccessibleDescription(tr("What the editor did, the newest line last"));
    f.tabWidget->setAccessibleName(tr("Pages"));
    f.tabWidget->tabBar()->setAccessibleName(tr("Pages"));
}

void MainWindow::retranslate()
{
    // Not before the window is complete.
    if (!statusArea)
        return;
    languageMenu->retranslate();
    KeyboardAccess::assignMnemonics(ui->menuBar);
    editor.retranslate();
    statusArea->retranslate();
    toolBarRows->retranslate();
    nameForReaders();
    syncStatus->refresh();
    // The form set its own title again.
    showTitle();
}

// clang-format off
bool MainWindow::openConfigurationFile(const QString &path) { return editor.fileCommands->openConfigurationFile(path); }
bool MainWindow::maybeSave() { return editor.fileCommands->maybeSave(); }
// clang-format on

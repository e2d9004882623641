#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "app/applook.h"
#include "app/resourceinit.h"
#include "app/settingskeys.h"
#include "app/windowtitle.h"
#include "controller/configtransfer.h"
#include "controller/controllersession.h"
#include "controller/serialportlister.h"
#include "dialogs/qclicklabel.h"
#include "editor/pagewidgets.h"
#include "firmware/flashoverlay.h"
#include "firmware/flashprocess.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QSlider>
#include <QSplashScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextCursor>

namespace {
const char *const kFacadePicture = ":/facade.png";
const char *const kSplashPicture = ":/splash.png";
constexpr int kSplashFontPointSize = 7;
constexpr int kConnectionCheckIntervalMs = 1000;
constexpr int kUpdateCheckIntervalMs = 3600000;
constexpr int kProgressMinimum = 0;
constexpr int kProgressMaximum = 100;
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : MainWindow(EditorEnvironment::system(), parent)
{ }

MainWindow::MainWindow(const EditorEnvironment &environment, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , serialPort(new QSerialPort(this))
    , environment(environment)
    , session(new ControllerSession(serialPort, this))
    , transfer(std::make_unique<ConfigTransfer>(session))
{
    initEditorResources();

    // 1. Members.
    facadePicture = QPixmap(QString::fromLatin1(kFacadePicture));
    for (auto &label : facadeLabels)
        label = new QClickLabel(this);
    connectionTimer = new QTimer(this);
    updateTimer = new QTimer(this);
    handlersArmed = true;
    config.makeBlank();
    modified = false;
    currentFilePath.clear();

    // 2. The form; it also connects "Quit" to close().
    ui->setupUi(this);
    baseTitle = QMainWindow::windowTitle();

    // 3. Splash screen, shown at once.
    QSplashScreen splash(QPixmap(QString::fromLatin1(kSplashPicture)),
                         Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    QFont splashFont = splash.font();
    splashFont.setPointSize(kSplashFontPointSize);
    splash.setFont(splashFont);
    splash.show();
    showSplashMessage(&splash, QString());

    // 4. Look.
    applyLook();

    // 5. Actions, toolbar light row, hidden menu row, labels.
    connectActions();
    buildToolbarLightRow();
    buildHiddenMenu();
    buildCornerWidgets();
    columnLabels
        = QStringList{QStringLiteral("Drive"),  QStringLiteral("Bass"),  QStringLiteral("Mid"),
                      QStringLiteral("Treble"), QStringLiteral("Pres"),  QStringLiteral("Depth"),
                      QStringLiteral("M.V."),   QStringLiteral("Level"), QStringLiteral("1"),
                      QStringLiteral("2"),      QStringLiteral("3"),     QStringLiteral("4")};
    rowLabels = QStringList{QStringLiteral("Global Knob"),
                            QStringLiteral("Knob block"),
                            QStringLiteral("Knob param"),
                            QString(),
                            QStringLiteral("Global Switch"),
                            QStringLiteral("Switch clicked"),
                            QStringLiteral("Switch block"),
                            QStringLiteral("Switch param"),
                            QString(),
                            QStringLiteral("Switch long press"),
                            QStringLiteral("Switch double click")};

    // 6. The pages, built with the handlers disarmed.
    handlersArmed = false;
    buildPages(&splash);

    // 7. Progress bar in the status bar; light slider drives the backlight.
    progressBar = new QProgressBar(this);
    progressBar->setRange(kProgressMinimum, kProgressMaximum);
    progressBar->setValue(kProgressMinimum);
    ui->mystatusBar->addPermanentWidget(progressBar);
    progressBar->hide();
    connect(ui->tabWidget->tabBar(), &QTabBar::tabMoved, this, &MainWindow::tabMoved);
    connect(ui->tabWidget, &QTabWidget::tabBarDoubleClicked, this,
            &MainWindow::tabBarDoubleClicked);
    connect(ui->tabWidget, &QWidget::customContextMenuRequested, this,
            &MainWindow::contextMenuOnTabWidget);
    connect(lightSlider, &QSlider::valueChanged, this, &MainWindow::setLight);

    // 8. Per-user options; only then the warning of "Preserve configuration".
    restorePersistentOptions();
    connect(ui->actionPreserve_configuration_on_upgrade, &QAction::toggled, this,
            &MainWindow::onPreserveConfChanged);

    // 9. Timers.
    connect(connectionTimer, &QTimer::timeout, this, &MainWindow::checkConnexion);
    connectionTimer->setInterval(kConnectionCheckIntervalMs);
    updateTimer->setInterval(kUpdateCheckIntervalMs);

    // 10. Controller, then the configuration.
    showSplashMessage(&splash, QStringLiteral("Looking for a connected TALOX"));
    bool configurationRead = false;
    if (connectController() && ui->actionRead_configuration_on_startup->isChecked()) {
        showSplashMessage(&splash, QStringLiteral("Reading TALOX configuration"));
        configurationRead = getConfiguration();
    }
    if (!configurationRead)
        createDefaultConfig();

    // 11. Timers run from now on; the handlers are armed.
    connectionTimer->start();
    updateTimer->start();
    modified = false;
    handlersArmed = true;

    // 12. Window geometry and toolbar state of the last run.
    restoreWindowLayout();

    // 13. Network replies.
    networkManager = new QNetworkAccessManager(this);

    // 14. Hide the splash screen and show the window.
    splash.hide();
    show();

    // 15. An outdated controller is upgraded at once; the update check then
    // runs when the flash is over.
    if (startupFirmwareCheck())
        return;
    // 16. Otherwise look for a newer editor.
    if (isEnabled()) {
        showSplashMessage(&splash, QStringLiteral("Checking for an update"));
        checkUpdate();
    }
}

MainWindow::~MainWindow()
{
    // 1. Files left in the temporary folder by a flash.
    removeTemporaryFiles();
    // 2-3. Save the backlight level if it changed, then close the port.
    closeControllerPort();
    // 4. Per-user options.
    storePersistentOptions();
}

QTextEdit *MainWindow::logView() const
{
    return ui->Logger;
}

void MainWindow::showSplashMessage(QSplashScreen *splash, const QString &text)
{
    const QString message = text.isEmpty()
        ? baseTitle + QStringLiteral("\n")
        : baseTitle + QStringLiteral(" - ") + text + QStringLiteral("\n");
    splashHistory << message;
    splash->showMessage(message, Qt::AlignHCenter | Qt::AlignBottom, Qt::white);
    QCoreApplication::processEvents();
}

void MainWindow::applyLook()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        AppLook::applyToApplication(*app);
    ui->menuTALOXEdit_0_1->setStyleSheet(AppLook::menuStyleSheet());
    ui->menuOptions->setStyleSheet(AppLook::menuStyleSheet());
    ui->tabWidget->setStyleSheet(AppLook::tabStyleSheet());
}

void MainWindow::restoreWindowLayout()
{
    const QVariant geometry = settingsStore.value(SettingsKeys::kGeometry);
    if (geometry.isValid())
        restoreGeometry(geometry.toByteArray());
    const QVariant state = settingsStore.value(SettingsKeys::kWindowState);
    if (state.isValid())
        restoreState(state.toByteArray(), SettingsKeys::kWindowStateVersion);
}

void MainWindow::appendLog(const QString &line)
{
    ui->Logger->append(line);
}

void MainWindow::scrollLogToEnd()
{
    QTextCursor cursor = ui->Logger->textCursor();
    cursor.movePosition(QTextCursor::End);
    ui->Logger->setTextCursor(cursor);
}

void MainWindow::setWindowTitle()
{
    QMainWindow::setWindowTitle(
        composeWindowTitle(baseTitle, linkState, controllerVersion, currentFilePath, modified));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    if (!maybeSave()) {
        event->ignore();
        return;
    }
    settingsStore.setValue(SettingsKeys::kGeometry, saveGeometry());
    settingsStore.setValue(SettingsKeys::kWindowState,
                           saveState(SettingsKeys::kWindowStateVersion));
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

// The main window shell: start-up sequence, look, title, options, settings
// store and the close sequence.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/configdocument.h"
#include "config/settingskeys.h"
#include "app/windowtitle.h"
#include "dialogs/mywidgetaction.h"
#include "editor/controlcopypaste.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>
#include <QWidgetAction>
#include <QtTest>

#include <memory>

namespace {
using TestSupport::kBaseTitle;

// A text without its mnemonic mark.
QString plain(QString text)
{
    // The parameter is a copy, so the caller's text keeps its marks. Every ampersand goes,
    // wherever it stands: "Save &as" becomes "Save as".
    return text.remove(QLatin1Char('&'));
}

// Flattens a menu or toolbar into strings so that its content and its order are checked in one
// comparison. A separator becomes "|", and an action with no text gives an empty string, which is
// how a menu without a title shows up in the menu bar's list.
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *a : actions)
        texts << (a->isSeparator() ? QStringLiteral("|") : plain(a->text()));
    return texts;
}
} // namespace

// Tests that change a window build their own, so no state passes between them. The rows of
// actions() only read, so they share one window. Each test that looks at a window waits for
// start-up first, because its assertions describe the finished state, then reaches the internals
// through probe().
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Ends the shared window inside the test run instead of leaving it to the test object's
    // destructor. Resetting an empty pointer does nothing, so this also holds when actions() was
    // not among the tests selected.
    void cleanupTestCase() { sharedWindow.reset(); }

    void startupWithoutController();
    void lookIsDark();
    void formLayout();
    void windowTitle_data();
    void windowTitle();
    void actions_data();
    void actions();
    void menusAndToolbar();
    void commandsFollowLinkState();
    void settingsDefaults();
    void settingsRestoredAndWrittenAtExit();
    void preserveOptionWarning();
    void optionSlots_data();
    void optionSlots();
    void numberPagesOption();
    void spiDividerRow();
    void closeWithUnsavedChanges_data();
    void closeWithUnsavedChanges();
    void closeRefusedWhileDisabled();
    void geometryRestored();
    void copyAndPasteKeysFollowFocus();
    void operationTextStaysWhilePointerHovers();

private:
    // Filled by the first row of actions() that runs, and empty until then.
    std::unique_ptr<MainWindow> sharedWindow; // one window for the table of actions
};

// Qt Test runs this once before the other tests, so the settings are set apart before the first
// MainWindow or QSettings object exists.
void TestMainWindow::initTestCase()
{
    TestSupport::isolateSettings();
}

// Qt Test calls this before each test function and again before each data row. Without it the
// geometry stored by one closing window would be restored by the next, and the checks that a key
// is absent would depend on the order of the tests.
void TestMainWindow::init()
{
    TestSupport::clearSettings();
}

void TestMainWindow::startupWithoutController()
{
    QStringList splashMessages;
    // The environment is handed to the constructor, so the observer has to be in place before the
    // window is built or the first splash messages could be missed. The list it fills is declared
    // before the window and therefore outlives it.
    EditorEnvironment environment = EditorEnvironment::system();
    environment.splashObserver = [&](const QString &text) { splashMessages << text; };
    MainWindow w(environment);
    // Everything below is true only after start-up. A failed wait ends the test here rather than
    // in a misleading comparison further down.
    QVERIFY(TestSupport::waitStarted(w));
    QCOMPARE(splashMessages, TestSupport::startupSplashMessages());

    // The built-in default configuration is loaded and upgraded.
    QCOMPARE(probe(w).record().version, 8u);
    QCOMPARE(probe(w).record().pageName(0), QByteArray("AMP"));
    QCOMPARE(probe(w).record().screenSaverTimeout, 600000);
    // The cast gives both sides the same type, which the comparison template expects; a bare 16
    // would be an int.
    QCOMPARE(probe(w).record().pageCount(), uint8_t(16));
    QVERIFY(probe(w).logView()->toPlainText().contains(QStringLiteral("Defaulted config")));
    QVERIFY(!probe(w).isModified());
    QVERIFY(probe(w).currentFile().isEmpty());
    QCOMPARE(probe(w).currentLinkState(), NoController);
    // The qualified call reads the title kept by Qt itself, whatever MainWindow may declare under
    // the same name.
    QCOMPARE(w.QMainWindow::windowTitle(), kBaseTitle);
    QVERIFY(probe(w).areHandlersArmed());
    QVERIFY(w.isVisible());

    // Timers run once start-up is over.
    QVERIFY(probe(w).connectionCheckTimer()->isActive());
    // Timer intervals are in milliseconds: 1000 is one second, and the 3600000 below is 60 * 60 *
    // 1000, one hour.
    QCOMPARE(probe(w).connectionCheckTimer()->interval(), 1000);
    QVERIFY(probe(w).updateCheckTimer()->isActive());
    QCOMPARE(probe(w).updateCheckTimer()->interval(), 3600000);

    // The progress bar waits hidden in the status bar.
    QProgressBar *bar = probe(w).progress();
    QCOMPARE(bar->parentWidget(), static_cast<QWidget *>(w.statusBar()));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(bar->value(), 0);
    // isHidden() tells that the bar itself is hidden. A negated isVisible() would also pass if
    // only a parent were out of sight.
    QVERIFY(bar->isHidden());
}

void TestMainWindow::lookIsDark()
{
    {
        // The application style sheet wraps the style; look at the style
        // beneath while no window exists (changing the sheet re-polishes
        // every widget).
        MainWindow first;
        QVERIFY(TestSupport::waitStarted(first));
    }
    // The sheet belongs to the application, so it survives the window that set it. It is kept here
    // because the next line has to remove it to reach the style beneath.
    const QString sheet = qApp->styleSheet();
    qApp->setStyleSheet(QString());
    QCOMPARE(qApp->style()->objectName().toLower(), QStringLiteral("fusion"));
    // The sheet goes back before the second window is built, so that window starts from the state
    // the first one left behind.
    qApp->setStyleSheet(sheet);
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    const QPalette p = qApp->palette();
    QCOMPARE(p.color(QPalette::Window), QColor(53, 53, 53));
    QCOMPARE(p.color(QPalette::Base), QColor(53, 53, 53));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Button), QColor(53, 53, 53));
    QCOMPARE(p.color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(p.color(QPalette::BrightText), QColor(Qt::red));
    QCOMPARE(p.color(QPalette::Highlight), QColor(42, 130, 218));
    QCOMPARE(p.color(QPalette::Link), QColor(42, 130, 218));
    // Black text on black makes a disabled combo box look empty: its current entry is still set
    // but cannot be read.
    QVERIFY(qApp->styleSheet().contains(
        QStringLiteral("QComboBox[enabled=\"false\"] { background-color: black; color: black; }")));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("url(:/check.png)")));
    const QString menuSheet
        = QStringLiteral("background-color: #4d4d4d; selection-background-color: #2A82DA;");
    QCOMPARE(probe(w).form()->menuTALOXEdit_0_1->styleSheet(), menuSheet);
    QCOMPARE(probe(w).form()->menuOptions->styleSheet(), menuSheet);
    QVERIFY(probe(w).form()->tabWidget->styleSheet().contains(QStringLiteral("#FFFF50")));
    // The window really draws dark: sample the central area.
    const QImage shot = w.grab().toImage();
    // In a grab of 800 by 600 this is the pixel at (400, 560). Lightness runs from 0 to 255 and
    // the palette's (53, 53, 53) has 53, so the limit of 100 leaves room for shading while a light
    // background fails.
    const QColor sample = shot.pixelColor(shot.width() / 2, shot.height() - 40);
    QVERIFY2(sample.lightness() < 100, qPrintable(sample.name()));
}

void TestMainWindow::formLayout()
{
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    Ui::MainWindow *f = probe(w).form();
    // The same size is used for the narrow case below, so the toolbar is checked in the smallest
    // window a user can make.
    QCOMPARE(w.minimumSize(), QSize(800, 600));
    // Texts under the icons when they fit; icons only (every action still in
    // sight) when they do not.
    w.resize(4000, 900);
    // The style is read straight after the resize, without running the event loop, so the window
    // has to choose it while it handles the resize. Going from wide to narrow makes the second
    // check depend on a real switch.
    QCOMPARE(w.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    w.resize(800, 600);
    QCOMPARE(w.toolButtonStyle(), Qt::ToolButtonIconOnly);
    for (QAction *action : f->mainToolBar->actions()) {
        // The actions; the light row is a widget of its own.
        if (action->isSeparator() || qobject_cast<QWidgetAction *>(action))
            continue;
        // The button is a child of the toolbar, so its geometry is in the toolbar's coordinates
        // and can be compared with the toolbar's own rect. A button that did not fit would be
        // hidden or lie outside that rect.
        QWidget *button = f->mainToolBar->widgetForAction(action);
        QVERIFY(button);
        // The toolbar lays out again from the event loop.
        QTRY_VERIFY2(button->isVisible() && f->mainToolBar->rect().contains(button->geometry()),
                     qPrintable(action->text()));
    }
    QCOMPARE(w.locale().language(), QLocale::English);
    QCOMPARE(f->splitter->orientation(), Qt::Vertical);
    QCOMPARE(f->splitter->handleWidth(), 10);
    // Neither pane can be dragged down to nothing, so the tabs and the log both stay reachable.
    QVERIFY(!f->splitter->childrenCollapsible());
    QCOMPARE(f->splitter->widget(0), static_cast<QWidget *>(f->tabWidget));
    QCOMPARE(f->splitter->widget(1), static_cast<QWidget *>(f->Logger));
    QCOMPARE(f->tabWidget->tabPosition(), QTabWidget::South);
    QCOMPARE(f->tabWidget->tabShape(), QTabWidget::Triangular);
    QVERIFY(f->tabWidget->isMovable());
    // With this policy Qt shows no menu of its own and emits customContextMenuRequested instead,
    // leaving the tabs' menu to the program.
    QCOMPARE(f->tabWidget->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(f->Logger->isReadOnly());
    QCOMPARE(f->Logger->minimumHeight(), 30);
    // QWIDGETSIZE_MAX is Qt's value for no upper limit: the log can be dragged as high as the
    // splitter allows. The splitter is vertical, so the size at index 1, read next, is the log's
    // height, taken while the window is still 800 by 600.
    QCOMPARE(f->Logger->maximumHeight(), QWIDGETSIZE_MAX);
    // The log pane opens a few lines high, not two, even at the minimum size.
    QVERIFY2(f->splitter->sizes().value(1) >= 3 * f->Logger->fontMetrics().lineSpacing(),
             qPrintable(QString::number(f->splitter->sizes().value(1))));
    QVERIFY(!w.windowIcon().isNull());
}

// The expected titles follow one pattern: the base title, the link state in brackets if there is
// one, then " - " and the file. The change mark is "*" directly after a file name but " *" when
// there is none. So a connected controller, a file and a change give the base title, " [connected
// to TALOX™ version 1.5.4] - " and "/home/me/my rig.talox*".
void TestMainWindow::windowTitle_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("expected");
    // As received, with its line end; the title shows it trimmed.
    const QString v = QStringLiteral("1.5.4\r\n");
    const QString shown = QStringLiteral("1.5.4");
    const QString file = QStringLiteral("/home/me/my rig.talox");
    QTest::newRow("none") << int(NoController) << QString() << QString() << false << kBaseTitle;
    QTest::newRow("none modified")
        << int(NoController) << QString() << QString() << true << kBaseTitle + QStringLiteral(" *");
    QTest::newRow("none file modified")
        << int(NoController) << QString() << file << true << kBaseTitle + " - " + file + "*";
    QTest::newRow("no answer") << int(NoAnswer) << QString() << QString() << false
                               << kBaseTitle + QStringLiteral(" [TALOX™ did not answer]");
    QTest::newRow("no answer file")
        << int(NoAnswer) << QString() << file << false
        << kBaseTitle + QStringLiteral(" [TALOX™ did not answer] - ") + file;
    QTest::newRow("connected") << int(Connected) << v << QString() << false
                               << kBaseTitle + QStringLiteral(" [connected to TALOX™ version ")
            + shown + "]";
    QTest::newRow("connected file modified") << int(Connected) << v << file << true
                                             << kBaseTitle
            + QStringLiteral(" [connected to TALOX™ version ") + shown + "] - " + file + "*";
    QTest::newRow("connected modified no file")
        << int(Connected) << v << QString() << true
        << kBaseTitle + QStringLiteral(" [connected to TALOX™ version ") + shown + "] *";
    // The \x01 stands between digits, where trimming the ends would not reach it, so control
    // characters have to be dropped from the whole text. The escape ends at the dot, which is not
    // a hexadecimal digit: "1.5", \x01, ".4", \r becomes "1.5.4".
    QTest::newRow("control characters inside")
        << int(Connected) << QStringLiteral("1.5\x01.4\r") << QString() << false
        << kBaseTitle + QStringLiteral(" [connected to TALOX™ version 1.5.4]");
}

// The title is composed by a free function from plain values, so each combination is checked
// without a window or a controller.
void TestMainWindow::windowTitle()
{
    // The state travels through the table as an int, a type Qt's meta-object system knows already,
    // and is cast back for the call.
    QFETCH(int, state);
    QFETCH(QString, version);
    QFETCH(QString, file);
    QFETCH(bool, modified);
    QFETCH(QString, expected);
    QCOMPARE(composeWindowTitle(kBaseTitle, LinkState(state), version, file, modified), expected);
}

// An empty tool tip means that none was set and an empty shortcut means that there is no key;
// actions() treats both cases accordingly.
void TestMainWindow::actions_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("hasIcon");
    QTest::addColumn<bool>("checkable");
    // The object name is also the row name, so a failure names its action. Text and tool tip are
    // passed as QString because the trade mark sign has no place in Latin-1; object names and
    // shortcuts are plain ASCII.
    auto row = [](const char *object, const QString &text, const QString &tip, const char *sc,
                  bool icon, bool checkable) {
        QTest::newRow(object) << QString::fromLatin1(object) << text << tip
                              << QString::fromLatin1(sc) << icon << checkable;
    };
    row("actionUpgrade_firmware", "Upgrade firmware", "Upgrade TALOX™ firmware from embedded file",
        "Ctrl+U", true, false);
    row("actionUpgrade_from_file", "Upgrade from file", "Upgrade TALOX™ from a local file", "",
        true, false);
    row("actionGet_configuration", "Get configuration", "Get configuration from your TALOX™",
        "Ctrl+G", true, false);
    row("actionReset_configuration", "New configuration", "Load the default configuration",
        "Ctrl+N", true, false);
    row("actionSet_configuration", "Send configuration", "Send configuration to your TALOX™", "",
        true, false);
    row("actionReset_TALOX", "Reset TALOX™", "Resets your TALOX™", "", false, false);
    row("actionQuit", "Quit", "", "Ctrl+Q", false, false);
    row("actionLoad_configuration", "Load configuration", "Load configuration from a local file",
        "Ctrl+O", true, false);
    row("actionSave_configuration", "Save configuration", "Save configuration to a local file",
        "Ctrl+S", true, false);
    row("actionRead_configuration_on_startup", "Read configuration on startup",
        "Read TALOX™ configuration on startup", "", false, true);
    row("actionPreserve_configuration_on_upgrade", "Preserve configuration on upgrade",
        "Preserve TALOX™ configuration on upgrade", "", false, true);
    row("actionSaveAs_configuration", "Save configuration as...",
        "Save configuration to a local file", "Ctrl+Shift+S", true, false);
    row("actionRelease_Notes", "Release Notes", "See release notes", "", false, false);
    row("actionDisplay_offset_1", "Display offset 1", "Offset presets numbers by 1", "", false,
        true);
    row("actionNumber_pages", "Number pages", "", "", false, true);
    row("actionGenerate_PDF", "Generate PDF", "Generate a PDF file from actual configuration",
        "Ctrl+P", true, false);
    row("actionIdentify_connected_TALOX", "Identify connected TALOX™", "", "", false, false);
    row("actionVerify_firmware_when_flashing", "Verify firmware when flashing", "", "", false,
        true);
    row("actionCheck_for_updates", "Check for updates", "", "", false, false);
    row("actionSet_Timeouts", "Set Timeouts and Acceleration...",
        "Set Timeouts and maximum knob acceleration", "", false, false);
    row("actionExit_alt_knob_with_click", "Exit alt. knob with click", "", "", false, true);
    row("actionGet_log", "Get log", "", "Ctrl+L", false, false);
    row("actionSet_Colors", "Set Colors...", "set TALOX's display colors", "", false, false);
    row("actionEmpty_configuration", "Empty configuration", "Loads an empty configuration",
        "Ctrl+E", true, false);
    row("actionOffline_at_startup", "Offline at startup",
        "If checked, your TALOX will start in offline mode", "", false, true);
    row("actionAutomatic_instance_selection", "Automatic instance selection",
        "If checked, the TALOX will automatically select a block instance that is preset in the "
        "current preset (for example, if no AMP1 is present, the AMP2 block will be displayed in "
        "the AMP page)",
        "", false, true);
    row("actionScreenSaver_when_put_Offline", "ScreenSaver when put Offline", "", "", false, true);
}

// Looks up each action by its object name, so the names in the table must match those in the form
// exactly; a renamed action fails at the lookup.
void TestMainWindow::actions()
{
    QFETCH(QString, object);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, shortcut);
    QFETCH(bool, hasIcon);
    QFETCH(bool, checkable);

    // The window is built for the first row only, which saves a start-up per action. This is sound
    // as long as the checks below only read from it: a row that changed the window would affect
    // the rows after it.
    if (!sharedWindow)
        sharedWindow = TestSupport::started(std::make_unique<MainWindow>());
    auto *action = sharedWindow->findChild<QAction *>(object);
    QVERIFY(action);
    QCOMPARE(plain(action->text()), text);
    // An action without a tool tip of its own reports its text.
    QCOMPARE(action->toolTip(), toolTip.isEmpty() ? text : toolTip);
    // An empty string makes an empty key sequence, which equals that of an action without a
    // shortcut, so rows without a key also prove that none was added.
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    QCOMPARE(!action->icon().isNull(), hasIcon);
    QCOMPARE(action->isCheckable(), checkable);
    if (object == QLatin1String("actionQuit"))
        QCOMPARE(action->menuRole(), QAction::QuitRole);
    // On macOS Qt guesses from an action's text whether it belongs in the application menu, and a
    // text beginning with "Exit" is taken for the quit command. NoRole turns the guess off and
    // keeps this option in its own menu.
    if (object == QLatin1String("actionExit_alt_knob_with_click"))
        QCOMPARE(action->menuRole(), QAction::NoRole);
    // An icon made from a file name is not null even if the file cannot be loaded. Asking for a
    // pixmap, at the toolbar's icon size, shows that there is a picture behind it.
    if (hasIcon)
        QVERIFY(!action->icon().pixmap(QSize(64, 32)).isNull());
}

// Menu entries are compared as whole ordered lists, so an action that is added, dropped or moved
// fails here until the expected list is updated too.
void TestMainWindow::menusAndToolbar()
{
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    Ui::MainWindow *f = probe(w).form();
    QCOMPARE(plain(f->menuTALOXEdit_0_1->title()), QStringLiteral("TALOX™"));
    // Every entry of a menu has a mnemonic of its own.
    for (QMenu *menu : {f->menuTALOXEdit_0_1, f->menuEdit, f->menuOptions}) {
        // A new set for each menu: a mnemonic has to be unique only among the entries that are
        // open together, so two menus may use the same letter.
        QSet<QChar> keys;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            // For "&New" the mark is at 0 and the key is "n". A text without a mark gives -1, and
            // a mark at the very end has no letter after it; the next line refuses both before
            // at() is called.
            const int mark = a->text().indexOf(QLatin1Char('&'));
            QVERIFY2(mark >= 0 && mark + 1 < a->text().size(), qPrintable(a->text()));
            // Qt ignores case in mnemonics, so "S" and "s" would clash and are compared as one.
            const QChar key = a->text().at(mark + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(a->text()));
            keys.insert(key);
        }
    }
    QCOMPARE(actionTexts(f->menuTALOXEdit_0_1->actions()),
             (QStringList{"New configuration",
                          "Empty configuration",
                          "Load configuration",
                          "Save configuration",
                          "Save configuration as...",
                          "Generate PDF",
                          "Check for updates",
                          "|",
                          "Upgrade firmware",
                          "Upgrade from file",
                          "Release Notes",
                          "Get configuration",
                          "Send configuration",
                          "Controller backups...",
                          "|",
                          "Reset TALOX™",
                          "Identify connected TALOX™",
                          "Get log",
                          "|",
                          "Quit"}));
    QCOMPARE(plain(f->menuOptions->title()), QStringLiteral("Options"));
    QCOMPARE(actionTexts(f->menuOptions->actions()),
             (QStringList{"Read configuration on startup", "Preserve configuration on upgrade",
                          "Verify firmware when flashing", "Display offset 1", "|", "Number pages",
                          "Set Timeouts and Acceleration...", "Set Colors...",
                          "Exit alt. knob with click", "Offline at startup",
                          "ScreenSaver when put Offline", "Automatic instance selection", "|",
                          "Language"}));
    // The last entry is the hidden menu: it sits in the menu bar with an empty title, so there is
    // nothing to click on.
    QCOMPARE(actionTexts(f->menuBar->actions()),
             (QStringList{"TALOX™", "Edit", "Options", QString()}));
    // The Edit menu: history, copy and paste of a control, the text form.
    QCOMPARE(actionTexts(f->menuEdit->actions()),
             (QStringList{"Undo", "Redo", "|", "Copy control", "Paste control", "|",
                          "Export as text...", "Import from text..."}));
    QCOMPARE(f->actionUndo->shortcut(), QKeySequence(QKeySequence::Undo));
    // Undo follows the platform's standard key, while redo has two fixed ones, because the
    // standard redo key differs between platforms. The order counts: the first is the primary
    // shortcut, the one a menu displays.
    QCOMPARE(f->actionRedo->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                  QKeySequence(QStringLiteral("Ctrl+Y"))}));
    QCOMPARE(f->actionCopy_control->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(f->actionPaste_control->shortcut(), QKeySequence(QKeySequence::Paste));
    // Nothing to undo, redo or paste in a new window.
    QVERIFY(!f->actionUndo->isEnabled());
    QVERIFY(!f->actionRedo->isEnabled());
    QVERIFY(!f->actionPaste_control->isEnabled());
    // The cast brings the row to the base type stored in the menu, so two pointers of the same
    // type are compared.
    QCOMPARE(f->hiddenMenu->actions().size(), 1);
    QCOMPARE(f->hiddenMenu->actions().first(), static_cast<QAction *>(probe(w).spiDividerAction()));

    QToolBar *bar = f->mainToolBar;
    QVERIFY(!bar->isMovable());
    QCOMPARE(bar->allowedAreas(), Qt::TopToolBarArea);
    QCOMPARE(w.toolBarArea(bar), Qt::TopToolBarArea);
    w.resize(4000, 900); // room for the texts under the icons
    QCOMPARE(bar->iconSize(), QSize(64, 32));
    // A right click on the bar opens nothing. Otherwise it could reach the main window's own
    // popup, which lists the toolbars and lets the user hide them.
    QCOMPARE(bar->contextMenuPolicy(), Qt::PreventContextMenu);
    const QList<QAction *> items = bar->actions();
    // Indexes 0 to 10 hold the actions and separators that have a text to compare. The two left,
    // 11 and 12, are widgets and are checked one by one, after the size check has made sure that
    // they exist.
    QStringList texts = actionTexts(items.mid(0, 11));
    QCOMPARE(
        texts,
        (QStringList{"New configuration", "Empty configuration", "Load configuration",
                     "Save configuration", "Save configuration as...", "|", "Get configuration",
                     "Send configuration", "Upgrade firmware", "Upgrade from file", "|"}));
    // The light row: a label and the slider.
    QCOMPARE(items.size(), 13);
    auto *label = qobject_cast<QLabel *>(bar->widgetForAction(items.at(11)));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Light : "));
    QCOMPARE(bar->widgetForAction(items.at(12)), static_cast<QWidget *>(probe(w).lightControl()));
    QSlider *slider = probe(w).lightControl();
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 255);
    QCOMPARE(slider->value(), 255);
    // Equal limits mean a fixed width: the slider does not stretch with a wide window or shrink
    // with a narrow one.
    QCOMPARE(slider->minimumWidth(), slider->maximumWidth());
}

void TestMainWindow::commandsFollowLinkState()
{
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    Ui::MainWindow *f = probe(w).form();
    // The expectations below hold for this state only, so it is confirmed first.
    QCOMPARE(probe(w).currentLinkState(), NoController);
    // One message serves the whole loop, so it carries the object name to tell which action was
    // found enabled.
    for (QAction *a : {f->actionGet_configuration, f->actionSet_configuration, f->actionReset_TALOX,
                       f->actionIdentify_connected_TALOX, f->actionGet_log,
                       f->actionUpgrade_firmware, f->actionUpgrade_from_file})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    QVERIFY(!probe(w).lightControl()->isEnabled());
    // Commands that do not need the controller stay available.
    for (QAction *a :
         {f->actionReset_configuration, f->actionEmpty_configuration, f->actionLoad_configuration,
          f->actionSave_configuration, f->actionGenerate_PDF, f->actionQuit})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
}

// init() has emptied the store, so what the actions show here are the values used when a key is
// absent: two options on, two off.
void TestMainWindow::settingsDefaults()
{
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    Ui::MainWindow *f = probe(w).form();
    QVERIFY(f->actionPreserve_configuration_on_upgrade->isChecked());
    QVERIFY(f->actionRead_configuration_on_startup->isChecked());
    QVERIFY(!f->actionDisplay_offset_1->isChecked());
    QVERIFY(!f->actionVerify_firmware_when_flashing->isChecked());
}

void TestMainWindow::settingsRestoredAndWrittenAtExit()
{
    {
        // The block ends the QSettings object, and its destructor writes pending values out before
        // the window reads them. The four options restored are the opposite of the defaults, so a
        // window that ignored the store would fail.
        QSettings s;
        s.setValue(SettingsKeys::kPreserveConfOnUpgrade, false);
        s.setValue(SettingsKeys::kReadConfOnStartup, false);
        s.setValue(SettingsKeys::kDisplayOffset, true);
        s.setValue(SettingsKeys::kVerifyFirmware, true);
        s.setValue(SettingsKeys::kNumberPages, true);
    }
    {
        // Restoring "Preserve configuration" as off raises no warning: a
        // modal box here would hang the constructor, and none is answered.
        MainWindow w;
        QVERIFY(TestSupport::waitStarted(w));
        Ui::MainWindow *f = probe(w).form();
        QVERIFY(!f->actionPreserve_configuration_on_upgrade->isChecked());
        QVERIFY(!f->actionRead_configuration_on_startup->isChecked());
        QVERIFY(f->actionDisplay_offset_1->isChecked());
        QVERIFY(f->actionVerify_firmware_when_flashing->isChecked());
        // Each option is turned to the opposite of what was restored, so the values read at the
        // end cannot be leftovers from above. The window is not closed, only destroyed at the end
        // of the block, so the options have to be stored without the close sequence.
        f->actionRead_configuration_on_startup->setChecked(true);
        f->actionDisplay_offset_1->setChecked(false);
        f->actionPreserve_configuration_on_upgrade->setChecked(true);
        f->actionVerify_firmware_when_flashing->setChecked(false);
    }
    QSettings s;
    QCOMPARE(s.value(SettingsKeys::kPreserveConfOnUpgrade).toBool(), true);
    QCOMPARE(s.value(SettingsKeys::kReadConfOnStartup).toBool(), true);
    QCOMPARE(s.value(SettingsKeys::kDisplayOffset).toBool(), false);
    QCOMPARE(s.value(SettingsKeys::kVerifyFirmware).toBool(), false);
    // Page numbering is an option of the configuration record, as numberPagesOption() shows, not a
    // setting. The key planted above must be gone after the run.
    QVERIFY(!s.contains(SettingsKeys::kNumberPages));
}

void TestMainWindow::preserveOptionWarning()
{
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    QAction *preserve = probe(w).form()->actionPreserve_configuration_on_upgrade;
    QVERIFY(preserve->isChecked());

    QString shownText;
    int boxes = 0;
    // The answer has to be registered before the action is triggered, because a modal box keeps
    // trigger() from returning until it is closed. A failed check inside the lambda leaves only
    // the lambda, so the count and the text are carried out and compared afterwards.
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        ++boxes;
        QCOMPARE(box->windowTitle(), QStringLiteral("Warning"));
        shownText = box->text();
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        box->button(QMessageBox::Ok)->click();
    });
    preserve->trigger(); // unchecks: the warning
    QCOMPARE(boxes, 1);
    QCOMPARE(shownText,
             QStringLiteral("Disabling this option, your configuration will be lost on "
                            "upgrade, and replaced by a default one"));
    QVERIFY(!preserve->isChecked());

    // Checking it again shows nothing.
    preserve->trigger();
    QVERIFY(preserve->isChecked());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(boxes, 1);
}

// The bit is counted from the least significant one, starting at 0: bit 12 is the mask 0x00001000
// and bit 27 is 0x08000000.
void TestMainWindow::optionSlots_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("bit");
    QTest::newRow("exit alt knob") << "actionExit_alt_knob_with_click" << 12;
    QTest::newRow("offline at startup") << "actionOffline_at_startup" << 27;
    QTest::newRow("automatic instance") << "actionAutomatic_instance_selection" << 28;
    QTest::newRow("screen saver offline") << "actionScreenSaver_when_put_Offline" << 29;
}

// Checks both directions for one option: the action writes its bit into the record, and a record
// changed elsewhere moves the action without counting as an edit.
void TestMainWindow::optionSlots()
{
    QFETCH(QString, object);
    QFETCH(int, bit);
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    auto *action = w.findChild<QAction *>(object);
    QVERIFY(action);
    // A reference to the live record, not a snapshot: the comparisons after each step read the
    // current options through it.
    const ConfigRecord &r = probe(w).record();
    const bool initially = r.option(bit);
    // Starts with action and record in agreement. setChecked() emits nothing when the value is
    // unchanged, so without this the first toggle below might do nothing.
    action->setChecked(initially);
    probe(w).setModified(false);
    // The other 31 bits, which must stay as they are through every step. For bit 12 the mask is
    // 0xFFFFEFFF.
    const uint32_t others = r.options & ~(1u << bit);

    action->setChecked(!initially);
    QCOMPARE(r.option(bit), !initially);
    QCOMPARE(r.options & ~(1u << bit), others);
    QVERIFY(probe(w).isModified());

    action->setChecked(initially);
    QCOMPARE(r.option(bit), initially);
    QCOMPARE(r.options & ~(1u << bit), others);

    // The entry showing a record changed behind it writes nothing back.
    probe(w).setModified(false);
    // Counts edits reported by the document. If refreshing the action ran its slot as a user's
    // click does, the change would be written back and show up here or in the modified flag.
    QSignalSpy steps(&probe(w).document(), &ConfigDocument::edited);
    probe(w).changeRecord([bit, initially](ConfigRecord &r) { r.setOption(bit, !initially); });
    QCOMPARE(action->isChecked(), !initially);
    QCOMPARE(r.option(bit), !initially);
    QCOMPARE(r.options & ~(1u << bit), others);
    QVERIFY(!probe(w).isModified());
    QCOMPARE(steps.count(), 0);
}

void TestMainWindow::numberPagesOption()
{
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    const ConfigRecord &r = probe(w).record();
    // Sets every option except bit 26, giving 0xFBFFFFFF. With all the others on, a slot that
    // cleared a neighbour would be noticed. The action has to follow to unchecked, or the
    // setChecked(true) below would change nothing.
    probe(w).changeRecord([](ConfigRecord &r) { r.options = 0xFFFFFFFFu & ~(1u << 26); });
    probe(w).setModified(false);
    probe(w).form()->actionNumber_pages->setChecked(true);
    QVERIFY(r.numberPages());
    QVERIFY(probe(w).isModified());
    probe(w).form()->actionNumber_pages->setChecked(false);
    // The whole word is compared: switching the option on and off again must give back exactly the
    // starting value.
    QCOMPARE(r.options, 0xFFFFFFFFu & ~(1u << 26));
}

void TestMainWindow::spiDividerRow()
{
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    MyWidgetAction *row = probe(w).spiDividerAction();
    // The button and the label are found through the edit's parent, since all three sit in the one
    // widget that this row places in the menu.
    QLineEdit *edit = row->dividerEdit();
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("6"));
    QCOMPARE(edit->maxLength(), 2);
    auto *button = edit->parentWidget()->findChild<QPushButton *>();
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Set"));
    auto *label = edit->parentWidget()->findChild<QLabel *>();
    QCOMPARE(label->text(), QStringLiteral("SPI div : "));

    // A key opens the menu, which has no title to click on.
    w.activateWindow();
    // Qt delivers shortcuts only in the active window, so the key press has to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(),
                 static_cast<QWidget *>(probe(w).form()->hiddenMenu));
    probe(w).form()->hiddenMenu->close();

    // Each click sends the number then in the field: "6" gives 6, "12" gives 12. An empty field
    // still emits the signal, with 0, so whoever receives it has to expect that value.
    QSignalSpy spy(row, &MyWidgetAction::DividerChanged);
    button->click();
    edit->setText(QStringLiteral("12"));
    button->click();
    edit->clear();
    button->click();
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(0).at(0).toInt(), 6);
    QCOMPARE(spy.at(1).at(0).toInt(), 12);
    QCOMPARE(spy.at(2).at(0).toInt(), 0);
}

void TestMainWindow::closeWithUnsavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("cancel keeps the window") << int(QMessageBox::Cancel) << false;
    QTest::newRow("no closes without saving") << int(QMessageBox::No) << true;
}

// The question appears only for a modified configuration and is answered from inside close(), so
// the answer is registered first. With Cancel the close event is refused and close() returns
// false.
void TestMainWindow::closeWithUnsavedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    probe(w).setModified(true);
    QString title, text;
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    QCOMPARE(w.close(), closes);
    QCOMPARE(title, QStringLiteral("Save modifications ?"));
    QCOMPARE(text,
             QStringLiteral(
                 "Actual configuration modifications are unsaved.\nDo you want to save now ?"));
    QSettings s;
    // Geometry and window state are stored only by a close that goes through. init() left the
    // store empty, so a key found after Cancel could only come from the refused close.
    QCOMPARE(s.contains(SettingsKeys::kGeometry), closes);
    QCOMPARE(s.contains(SettingsKeys::kWindowState), closes);
}

void TestMainWindow::closeRefusedWhileDisabled()
{
    MainWindow w;
    QVERIFY(TestSupport::waitStarted(w));
    w.setEnabled(false);
    // Qt delivers a close event to a disabled widget too, so the refusal has to come from the
    // window itself. Nothing is modified, so no question is asked that could have caused it.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(!QSettings().contains(SettingsKeys::kGeometry));
    w.setEnabled(true);
    // The refusal lasts only as long as the window is disabled: once enabled, the same call
    // succeeds.
    QVERIFY(w.close());
}

void TestMainWindow::geometryRestored()
{
    {
        MainWindow w;
        QVERIFY(TestSupport::waitStarted(w));
        // Both sides are above the minimum of 800 by 600, so the size is not clamped. The close
        // stores it, and the block destroys this window before the second one reads it.
        w.resize(1000, 700);
        QVERIFY(w.close());
    }
    MainWindow again;
    QVERIFY(TestSupport::waitStarted(again));
    QCOMPARE(again.size(), QSize(1000, 700));
}

// Ctrl+C and Ctrl+V are shortcuts of the Edit menu and also the usual keys of text widgets. The
// focus decides which of the two gets the key, and this test tries a read-only log, a text field
// and the grid in turn.
void TestMainWindow::copyAndPasteKeysFollowFocus()
{
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    w.show();
    w.activateWindow();
    // Focus and key presses reach the widgets reliably only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    WindowProbe p(w);
    QTextEdit *log = p.logView();
    QClipboard *clipboard = QGuiApplication::clipboard();

    // The log view: Ctrl+C copies the selected text, nothing is said about
    // the grid and no control is taken.
    log->append(QStringLiteral("getConfiguration : OK"));
    log->setFocus();
    log->selectAll();
    // A known text goes in first, so a Ctrl+C that did nothing would leave "before" and fail the
    // comparison.
    clipboard->setText(QStringLiteral("before"));
    QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), log->toPlainText());
    QVERIFY(!p.copyPaste().hasClip());
    // A copy in the grid announces itself in the status bar, so an empty message shows that the
    // menu command did not run.
    QVERIFY(w.statusBar()->currentMessage().isEmpty());

    // A text field outside the pages: Ctrl+V pastes the text into it.
    auto *field = new QLineEdit(w.statusBar());
    w.statusBar()->addWidget(field);
    field->show();
    field->setFocus();
    clipboard->setText(QStringLiteral("pasted text"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("pasted text"));
    QVERIFY(w.statusBar()->currentMessage().isEmpty());
    // Ctrl+C there copies its selection.
    field->selectAll();
    // Emptied because the clipboard still holds the very text expected next; without this a copy
    // that failed would go unnoticed.
    clipboard->clear();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("pasted text"));
    QVERIFY(!p.copyPaste().hasClip());

    // In the grid the same keys copy and paste a control, and leave the
    // clipboard's text alone.
    p.form()->tabWidget->setCurrentIndex(2);
    p.pageWidgets(2).knobBlock[4]->setFocus();
    QTest::keyClick(p.pageWidgets(2).knobBlock[4], Qt::Key_C, Qt::ControlModifier);
    QVERIFY(p.copyPaste().hasClip());
    QCOMPARE(p.copyPaste().clip().kind, ControlClip::Kind::Knob);
    // Indexes start at 0 and the message counts from 1: knobBlock[4] on page index 2 is knob 5 of
    // page 3.
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Copied knob 5 of page 3"));
    QCOMPARE(clipboard->text(), QStringLiteral("pasted text"));

    // The menu entries still name their keys.
    QCOMPARE(p.form()->actionCopy_control->shortcut(), QKeySequence(QKeySequence::Copy));
    QCOMPARE(p.form()->actionPaste_control->shortcut(), QKeySequence(QKeySequence::Paste));
}

void TestMainWindow::operationTextStaysWhilePointerHovers()
{
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    WindowProbe p(w);
    QWidget *gridList = p.pageWidgets(0).knobBlock[0];
    // Sends the status tip that Qt would send as the pointer enters a widget. An empty tip stands
    // for the pointer leaving, which normally clears the status bar.
    const auto hover
        = [gridList](const QString &tip) { TestSupport::hoverStatusTip(gridList, tip); };

    // With nothing running, the tips show as usual.
    hover(QStringLiteral("Block/Param"));
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Block/Param"));
    hover(QString());
    QVERIFY(w.statusBar()->currentMessage().isEmpty());

    // A download (or a transfer, or a flash) keeps its text and progress.
    w.startProgress(QStringLiteral("Downloading update..."));
    w.setProgress(40);
    hover(QStringLiteral("Block/Param"));
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Downloading update..."));
    hover(QString());
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Downloading update..."));
    QVERIFY(p.progress()->isVisible());
    // The bar runs from 0 to 100, so 40 is the value set above, untouched by the two hovers.
    QCOMPARE(p.progress()->value(), 40);

    // Once it is over, the tips come back.
    w.endProgress();
    hover(QStringLiteral("Block/Param"));
    QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Block/Param"));
}

// Creates the QApplication that the windows need and runs the private slots in the order of their
// declaration. The class with Q_OBJECT is defined in this source file, so the output of moc is
// included after it.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

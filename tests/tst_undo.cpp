// The configuration's undo history in the window: every kind of change is one
// step whose undo and redo give back the record's exact bytes and the widgets
// that show them; the modified flag and the title follow the saved step; a
// refresh of the widgets is never a step. Copy and paste of a control and the
// text form's import are steps too.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/catalogue.h"
#include "config/configdocument.h"
#include "config/configfile.h"
#include "config/configjson.h"
#include "dialogs/mappingdialog.h"
#include "dialogs/qcolorbutton.h"
#include "editor/confighistory.h"
#include "editor/controlcopypaste.h"
#include "editor/pagecommands.h"
#include "editor/pageeditor.h"
#include "editor/pagegridmodel.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "editor/settingscommands.h"
#include "editor/textformcommands.h"
#include "editor/configfilecommands.h"
#include "testsupport.h"
#include "windowfixture.h"
#include "windowprobe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QColor>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

namespace {
// Both sizes bound the loops of shownState(), which counts from 0, while the texts the window
// shows count from 1: index 2 is "knob 3", index 15 is page 16.
constexpr int kPages = 16;
constexpr int kColumns = 12;
// The column and page every case edits: "knob 3" / "switch 3", page 3.
constexpr int kColumn = 2;
constexpr int kPage = 2;
// Given to page index 5 before the cases that reset or replace page colours, so that there is a
// page of its own colour for them to change.
constexpr uint16_t kOddColor = 0x1234;

// Chooses an entry by its data, as a user would by its text. The entry must exist and must not be
// the current one: setCurrentIndex() with the current index emits no change signal, so no step
// would follow. A failed QVERIFY here returns from this helper alone; the calling test runs on,
// already marked as failed.
void selectData(QComboBox *list, int value)
{
    const int index = list->findData(value);
    QVERIFY2(index >= 0, qPrintable(QString::number(value)));
    QVERIFY(index != list->currentIndex());
    list->setCurrentIndex(index);
}

// Everything the grids and the window show of the record, as text. The
// grids are read as they paint themselves, from their models: opening every
// cell's editor for this would make some 1,700 widgets per window.
QStringList shownState(MainWindow &w)
{
    QStringList state;
    Ui::MainWindow *f = probe(w).form();
    for (int p = 0; p < kPages; ++p) {
        // The tab's text colour is part of the entry, so a page colour that an undo restores in
        // the record but not on its tab makes the comparison fail.
        state << f->tabWidget->tabText(p) + QLatin1Char('|')
                + f->tabWidget->tabBar()->tabTextColor(p).name();
        const QAbstractItemModel *model = probe(w).pageEditor().page(p).model;
        for (int c = 0; c < kColumns; ++c) {
            for (int row :
                 {PageWidgets::RowKnobBlock, PageWidgets::RowKnobParam, PageWidgets::RowClickAction,
                  PageWidgets::RowSwitchBlock, PageWidgets::RowSwitchParam,
                  PageWidgets::RowLongPress, PageWidgets::RowDoubleClick}) {
                const QModelIndex cell = model->index(row, c);
                // The usable flag goes in beside the text, since a cell may show the same words
                // while it changes between usable and not.
                state << cell.data(Qt::DisplayRole).toString() + QLatin1Char('|')
                        + QString::number(cell.data(PageGridModel::UsableRole).toBool());
            }
            const auto checked = [&](int row) {
                return model->index(row, c).data(Qt::CheckStateRole).toInt() == Qt::Checked;
            };
            // Two digits in one entry, the knob's box first: "10" means that the knob is global
            // and the switch is not.
            state << QString::number(checked(PageWidgets::RowKnobGlobal))
                    + QString::number(checked(PageWidgets::RowSwitchGlobal));
        }
    }
    // These five widgets belong to the window and not to a page, so they are read once, after the
    // grids.
    state << probe(w).pageCountList()->currentText() << probe(w).ccChannelList()->currentText()
          << QString::number(probe(w).pageMappingCheckBox()->isChecked())
          << QString::number(f->actionNumber_pages->isChecked())
          << QString::number(f->actionExit_alt_knob_with_click->isChecked());
    return state;
}

// Reads the star straight from the title's text, where it has to be the last character. A title
// that used Qt's "[*]" placeholder would not match, because windowTitle() returns the placeholder
// as it was set.
bool titleShowsModified(MainWindow &w)
{
    return w.windowTitle().endsWith(QLatin1Char('*'));
}
} // namespace

// Qt Test calls init() and cleanup() around each test function and, for the data-driven one,
// around each of its rows. So a case starts from the record openWindow() prepares and an empty
// history, and cases do not depend on their order. The temporary folder is shared by the whole
// run, which is why the tests use file names of their own.
class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachChangeIsOneStep_data();
    void eachChangeIsOneStep();
    void savedStepIsClean();
    void refreshIsNoStep();
    void severalStepsAndKeys();
    void copyPasteByMenu();
    void copyPasteByKeys();
    void textExportAndImport();
    void textImportRefused();

private:
    // A window whose record holds known assignments at kPage / kColumn, with
    // every page built and the history started there.
    void openWindow();
    QUndoStack *stack() const;

    WindowFixture fixture;
    QTemporaryDir folder;
};

void TestUndo::initTestCase()
{
    fixture.setUp(WindowFixture::Window::PerTest);
    QVERIFY(folder.isValid());
}

// A check that fails in openWindow() counts as a failure of init(), and Qt Test then skips the
// test function instead of running it on a half-prepared window.
void TestUndo::init()
{
    TestSupport::clearSettings();
    openWindow();
}

void TestUndo::cleanup()
{
    fixture.tearDown();
}

// Brings the window to the state the cases count on: the values are written past the history, then
// the history is restarted so that they become its clean beginning. The checks at the end hold
// this as the precondition of the tests.
void TestUndo::openWindow()
{
    fixture.rebuild();
    MainWindow &w = fixture.window();
    // These starting values must differ from what the cases choose later, or selectData() would
    // find its entry already current. The knob's parameter goes from 5 to 20, the switch's from 7
    // to 30, the page count from 16 to 5 and the channel from 1 to 9. The options start off
    // because the cases click or trigger them once and expect them on.
    probe(w).changeRecord([](ConfigRecord &r) {
        ControlAssignment &knob = r.pages[kPage].controls[kColumn];
        knob.block = Catalogue::kMidiCcBlock;
        knob.param = 5;
        // Knobs and switches share one array of controls per page, the switches beginning at
        // kSwitchEntryBase. Both get the same block here but different parameters, 5 and 7, so a
        // copy that took the wrong one of the two shows up in the paste tests.
        ControlAssignment &sw = r.pages[kPage].controls[ConfigLayout::kSwitchEntryBase + kColumn];
        sw.block = Catalogue::kMidiCcBlock;
        sw.param = 7;
        // The three switch actions are indexed by column alone, so unlike block and parameter they
        // hold for that switch on all pages.
        r.clickActions[kColumn] = Catalogue::kBlockParamAction;
        r.longPressActions[kColumn] = 0;
        r.doubleClickActions[kColumn] = 0;
        r.setOption(OptionBits::kGlobalKnobBase + kColumn, false);
        r.setOption(OptionBits::kGlobalSwitchBase + kColumn, false);
        r.setOption(OptionBits::kPageMappingEnabled, false);
        r.setOption(OptionBits::kExitAltKnobWithClick, false);
        r.setNumberPages(false);
        r.setPageCount(16);
        r.setCcChannel(1);
    });
    // Every page built (its grid, not an editor for each of its cells).
    for (int p = 0; p < kPages; ++p)
        probe(w).pageEditor().page(p);
    // Comes last, after the record is filled and the pages are built, so that nothing done in the
    // preparation is left behind as a step.
    probe(w).history().restart();
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!probe(w).isModified());
}

// Asks the current window for its stack at each call. A pointer kept in the class would belong to
// the window of an earlier case, since openWindow() rebuilds the window.
QUndoStack *TestUndo::stack() const
{
    return probe(fixture.window()).history().stack();
}

// The first column is the key into the map of actions in eachChangeIsOneStep() and has to match it
// letter for letter, because map::at() throws on an unknown key. The second is the step's text
// without the leading "Undo " or "Redo ". Numbers in it are one higher than the indexes in the
// code: copyPageTo(2, 7) is "Copy page 3 to page 8".
void TestUndo::eachChangeIsOneStep_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("description");
    // File-level replacements are marked saved: their step is the clean one.
    QTest::addColumn<bool>("savedAfter");

    QTest::newRow("knob block") << "knob block"
                                << "Set knob 3 block" << false;
    QTest::newRow("knob parameter") << "knob parameter"
                                    << "Set knob 3 parameter" << false;
    QTest::newRow("switch block") << "switch block"
                                  << "Set switch 3 block" << false;
    QTest::newRow("switch parameter") << "switch parameter"
                                      << "Set switch 3 parameter" << false;
    QTest::newRow("click action") << "click action"
                                  << "Set switch 3 click action" << false;
    QTest::newRow("long press") << "long press"
                                << "Set switch 3 long press action" << false;
    QTest::newRow("double click") << "double click"
                                  << "Set switch 3 double click action" << false;
    QTest::newRow("knob global") << "knob global"
                                 << "Make knob 3 global" << false;
    QTest::newRow("switch global") << "switch global"
                                   << "Make switch 3 global" << false;
    QTest::newRow("page mapping") << "page mapping"
                                  << "Turn page mapping on" << false;
    QTest::newRow("page count") << "page count"
                                << "Set page count to 5" << false;
    QTest::newRow("CC channel") << "CC channel"
                                << "Set CC channel to 9" << false;
    QTest::newRow("option") << "option"
                            << "Turn on Exit alt. knob with click" << false;
    QTest::newRow("number pages") << "number pages"
                                  << "Number the pages" << false;
    QTest::newRow("rename page") << "rename page"
                                 << "Rename page 4" << false;
    QTest::newRow("page color") << "page color"
                                << "Set page 3 color" << false;
    QTest::newRow("reset page colors") << "reset page colors"
                                       << "Reset page colors" << false;
    QTest::newRow("page drag") << "page drag"
                               << "Move page 2 to position 5" << false;
    QTest::newRow("copy page") << "copy page"
                               << "Copy page 3 to page 8" << false;
    QTest::newRow("paste control") << "paste control"
                                   << "Paste onto knob 6 of page 10" << false;
    QTest::newRow("timeouts dialog") << "timeouts dialog"
                                     << "Set timeouts" << false;
    QTest::newRow("colors dialog") << "colors dialog"
                                   << "Set colors" << false;
    // The row's name and its key differ here; the key is what the map is searched for.
    QTest::newRow("colors dialog, pages recoloured") << "colors dialog, page color"
                                                     << "Set colors" << false;
    QTest::newRow("mapping dialog") << "mapping dialog"
                                    << "Edit page mapping" << false;
    QTest::newRow("empty configuration") << "empty configuration"
                                         << "Empty configuration" << true;
    QTest::newRow("new configuration") << "new configuration"
                                       << "New configuration" << true;
    QTest::newRow("open file") << "open file"
                               << "Open other.talox" << true;
    QTest::newRow("import text") << "import text"
                                 << "Import other.json" << false;
}

// Runs one change and follows it through a full round: do, undo, redo. Bytes, widgets, file name,
// modified flag and title are compared at each station with what was noted before and after the
// change. A new kind of change needs a row in the data function and an entry of the same key in
// the map.
void TestUndo::eachChangeIsOneStep()
{
    QFETCH(QString, change);
    QFETCH(QString, description);
    QFETCH(bool, savedAfter);
    MainWindow &w = fixture.window();
    Ui::MainWindow *f = probe(w).form();
    // A reference to the window's own record, so each later r.image() gives the bytes of that
    // moment. What has to be kept for comparison is stored as a separate byte array.
    const ConfigRecord &r = probe(w).record();
    PageCells &page = probe(w).pageWidgets(kPage);

    if (change == "reset page colors" || change == "colors dialog, page color") {
        // A page of its own colour, as the starting point.
        probe(w).changeRecord([](ConfigRecord &r) { r.pageColors[5] = kOddColor; });
        // The colour above is preparation and must not count: the test expects exactly one step
        // and a clean start.
        probe(w).history().restart();
    }
    // A configuration that differs from the one shown, as a file and as text.
    ConfigRecord other = r;
    // Works on a copy, so the shown record stays as it is. The page count (7 against 16) is one
    // difference that opening or importing this configuration has to bring into the window.
    other.setPageCount(7);
    other.pages[4].controls[1].block = Catalogue::kTempoBlock;
    const QString otherFile = folder.filePath(QStringLiteral("other.talox"));
    QVERIFY(ConfigFile::write(otherFile, other));
    const QString otherText = folder.filePath(QStringLiteral("other.json"));
    {
        // The inner block ends the QFile's life, which flushes and closes it before the import
        // reads the same path.
        QFile text(otherText);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write(ConfigJson::toJson(other));
    }

    // Taken after the special starting point above and before the change, so these are the values
    // that undo must give back.
    const QByteArray before = r.image();
    const QStringList shownBefore = shownState(w);
    const QString fileBefore = probe(w).currentFile();
    QVERIFY(!titleShowsModified(w));

    // Building the map runs none of the actions; just the one looked up below is called. The
    // lambdas hold references to this function's locals, which is fine as they do not outlive it.
    // A QVERIFY inside a lambda leaves the lambda only, and the checks after the call still run.
    const std::map<QString, std::function<void()>> changes{
        {"knob block", [&] { selectData(page.knobBlock[kColumn], Catalogue::kTempoBlock); }},
        {"knob parameter", [&] { selectData(page.knobParam[kColumn], 20); }},
        {"switch block", [&] { selectData(page.switchBlock[kColumn], Catalogue::kTempoBlock); }},
        {"switch parameter", [&] { selectData(page.switchParam[kColumn], 30); }},
        {"click action", [&] { page.clickAction[kColumn]->setCurrentIndex(3); }},
        {"long press", [&] { page.longPress[kColumn]->setCurrentIndex(2); }},
        {"double click", [&] { page.doubleClick[kColumn]->setCurrentIndex(2); }},
        {"knob global", [&] { page.knobGlobal[kColumn]->click(); }},
        {"switch global", [&] { page.switchGlobal[kColumn]->click(); }},
        {"page mapping", [&] { probe(w).pageMappingCheckBox()->click(); }},
        {"page count", [&] { selectData(probe(w).pageCountList(), 5); }},
        {"CC channel", [&] { selectData(probe(w).ccChannelList(), 9); }},
        {"option", [&] { f->actionExit_alt_knob_with_click->trigger(); }},
        {"number pages", [&] { f->actionNumber_pages->trigger(); }},
        {"rename page",
         [&] {
             // The answer is arranged before the command is called, because a modal dialog keeps
             // the call from returning until it is answered. The other dialog cases follow the
             // same order.
             TestSupport::answerInputDialog(QStringLiteral("RIFF"));
             probe(w).pageCommands().renamePage(3);
         }},
        {"page color",
         [&] {
             // A colour that the record's 16 bits hold exactly.
             TestSupport::answerColorDialog(QColor(0, 252, 0));
             probe(w).pageCommands().setPageColor(2);
         }},
        {"reset page colors", [&] { probe(w).pageCommands().resetPageColors(); }},
        {"page drag", [&] { f->tabWidget->tabBar()->moveTab(1, 4); }},
        {"copy page", [&] { probe(w).pageCommands().copyPageTo(2, 7); }},
        {"paste control",
         [&] {
             // Copying must add nothing to the history: the paste that follows is expected to be
             // the one step. The target is page index 9, column index 5, hence "knob 6 of page
             // 10".
             probe(w).copyPaste().copy(ControlClip::Kind::Knob, kPage, kColumn);
             probe(w).copyPaste().paste(9, 5);
         }},
        {"timeouts dialog",
         [&] {
             TestSupport::answerNextModal([](QWidget *dialog) {
                 auto *knobTimeout = dialog->findChild<QSpinBox *>(QStringLiteral("KnobValue"));
                 QVERIFY(knobTimeout);
                 // Moves the value by one step of the spin box instead of to a fixed number, so
                 // the case does not depend on the preset timeout. A spin box limits setValue() to
                 // its range, so the starting value must lie below the maximum.
                 knobTimeout->setValue(knobTimeout->value() + knobTimeout->singleStep());
                 // Calls the slot by name, since the callback gets a plain QWidget and need not
                 // know the dialog's class.
                 QMetaObject::invokeMethod(dialog, "accept");
             });
             probe(w).settingsCommands().setTimeouts();
         }},
        {"colors dialog",
         [&] {
             TestSupport::answerNextModal([](QWidget *dialog) {
                 auto *button = dialog->findChild<QColorButton *>(QStringLiteral("btnParamNames1"));
                 QVERIFY(button);
                 button->setColor(QColor(252, 0, 0));
                 QMetaObject::invokeMethod(dialog, "accept");
             });
             probe(w).settingsCommands().setColors();
         }},
        {"colors dialog, page color",
         [&] {
             // A new default page colour, applied to every page after the
             // question: the colours and the pages are one step.
             TestSupport::answerNextModal([](QWidget *dialog) {
                 auto *button = dialog->findChild<QColorButton *>(QStringLiteral("btnPageName"));
                 QVERIFY(button);
                 button->setColor(QColor(0, 0, 248));
                 QMetaObject::invokeMethod(dialog, "accept");
                 // The answer to the question that follows the dialog is arranged here, inside the
                 // callback for the dialog itself, so it is ready by the time the question is
                 // asked.
                 TestSupport::clickMessageBoxButton(QMessageBox::Yes);
             });
             probe(w).settingsCommands().setColors();
             // Page 6 began with kOddColor. Being equal to page 1 now shows that the new default
             // really reached the pages; the step count below shows that this took no second step.
             QCOMPARE(r.pageColors[5], r.pageColors[0]);
         }},
        {"mapping dialog",
         [&] {
             TestSupport::answerNextModal([](QWidget *dialog) {
                 auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("m_tableWidget"));
                 QVERIFY(table);
                 // Sets the choice as data of the table's item, so no cell editor has to be
                 // opened.
                 table->item(10, 1)->setData(MappingDialog::kChoiceRole, 4);
                 QMetaObject::invokeMethod(dialog, "accept");
             });
             probe(w).settingsCommands().editMapping();
         }},
        {"empty configuration", [&] { probe(w).fileCommands().createEmptyConfig(); }},
        {"new configuration", [&] { probe(w).fileCommands().createDefaultConfig(); }},
        {"open file", [&] { QVERIFY(probe(w).fileCommands().openConfigurationFile(otherFile)); }},
        {"import text", [&] { QVERIFY(probe(w).textForm().importText(otherText)); }},
    };
    changes.at(change)();

    // One step, named after the change.
    const QByteArray after = r.image();
    // Guards the rest of the test: a change that did nothing would pass the comparisons after undo
    // and redo without proving anything.
    QVERIFY(after != before);
    QCOMPARE(stack()->count(), 1);
    QVERIFY(f->actionUndo->isEnabled());
    // The ampersand that marks a menu entry's shortcut letter is taken out before comparing, as it
    // may stand anywhere in the text.
    QCOMPARE(f->actionUndo->text().remove(QLatin1Char('&')), QStringLiteral("Undo ") + description);
    QVERIFY(!f->actionRedo->isEnabled());
    // An ordinary change leaves the record modified. For the rows with savedAfter the new state
    // itself counts as saved.
    QCOMPARE(probe(w).isModified(), !savedAfter);
    QCOMPARE(titleShowsModified(w), !savedAfter);
    const QStringList shownAfter = shownState(w);
    const QString fileAfter = probe(w).currentFile();

    // Undo: the bytes, the widgets and the file as they were.
    f->actionUndo->trigger();
    QCOMPARE(r.image(), before);
    QCOMPARE(shownState(w), shownBefore);
    QCOMPARE(probe(w).currentFile(), fileBefore);
    // The flag is the reverse of the one after the change. "knob block" goes clean, modified,
    // clean, modified through start, change, undo and redo; "open file" goes clean, clean,
    // modified, clean, because its clean point is the step itself and undoing moves away from it.
    QCOMPARE(probe(w).isModified(), savedAfter);
    QCOMPARE(titleShowsModified(w), savedAfter);
    // This catches a widget that makes a step of its own while undo refreshes it. The count could
    // not: QUndoStack drops the undone step when a new one is pushed, so it would still be 1, but
    // Undo would be enabled again.
    QVERIFY(!f->actionUndo->isEnabled());
    QCOMPARE(f->actionRedo->text().remove(QLatin1Char('&')), QStringLiteral("Redo ") + description);
    QCOMPARE(stack()->count(), 1);

    // Redo: the change again, nothing more.
    f->actionRedo->trigger();
    QCOMPARE(r.image(), after);
    QCOMPARE(shownState(w), shownAfter);
    QCOMPARE(probe(w).currentFile(), fileAfter);
    QCOMPARE(probe(w).isModified(), !savedAfter);
    QCOMPARE(stack()->count(), 1);
}

// Walks one parameter through the values 5, 20 (saved), 21, 20, 21, which makes four steps, and
// back again. The clean state has to follow the record's content as well as the position in the
// history.
void TestUndo::savedStepIsClean()
{
    MainWindow &w = fixture.window();
    Ui::MainWindow *f = probe(w).form();
    PageCells &page = probe(w).pageWidgets(kPage);
    const QString path = folder.filePath(QStringLiteral("saved.talox"));
    QFile::remove(path);

    selectData(page.knobParam[kColumn], 20);
    // Names the file on the document directly, so that saving has a path to write to. It happens
    // after the first edit, which matters further down: undoing that edit must leave the name
    // alone.
    probe(w).document().setFilePath(path);
    QVERIFY(probe(w).fileCommands().saveConfiguration());
    QVERIFY(!probe(w).isModified());
    QVERIFY(!titleShowsModified(w));
    // A copy of the bytes at the saved step, with the parameter at 20.
    const QByteArray saved = probe(w).record().image();

    selectData(page.knobParam[kColumn], 21);
    QVERIFY(probe(w).isModified());
    QVERIFY(titleShowsModified(w));

    // The saved value chosen again by hand: no star, though two steps can be
    // undone.
    selectData(page.knobParam[kColumn], 20);
    QCOMPARE(probe(w).record().image(), saved);
    QVERIFY(!probe(w).isModified());
    QVERIFY(!titleShowsModified(w));
    selectData(page.knobParam[kColumn], 21);
    QVERIFY(titleShowsModified(w));
    // From step 4 back to step 3. That is not the step that was saved, but its bytes are the saved
    // ones, so the record is clean.
    f->actionUndo->trigger();
    QVERIFY(!probe(w).isModified());
    // Step 2, with the parameter at 21 again; the next undo reaches step 1, the one that was
    // saved.
    f->actionUndo->trigger();

    // Back at the saved step: no star.
    f->actionUndo->trigger();
    QCOMPARE(probe(w).record().image(), saved);
    QVERIFY(!probe(w).isModified());
    QVERIFY(!titleShowsModified(w));
    // Before it: changed against the file again, which keeps its name (the
    // edit was made before the file was named, and undoing it is no rename).
    f->actionUndo->trigger();
    QVERIFY(probe(w).isModified());
    QVERIFY(titleShowsModified(w));
    QCOMPARE(probe(w).currentFile(), path);
    f->actionRedo->trigger();
    QVERIFY(!probe(w).isModified());

    // A new change after an undo drops the steps that were undone, the saved
    // one with them.
    f->actionUndo->trigger();
    selectData(page.knobParam[kColumn], 40);
    QCOMPARE(stack()->count(), 1);
    QVERIFY(!f->actionRedo->isEnabled());
    QVERIFY(probe(w).isModified());
}

// Setting a list or a box from code can emit the same signals as a user's choice. A refresh that
// let them through would push steps, or write an old widget value back into the record.
void TestUndo::refreshIsNoStep()
{
    MainWindow &w = fixture.window();
    const ConfigRecord &r = probe(w).record();
    // The record changed behind the widgets' back: every refreshing widget
    // (lists, check boxes, the number-pages entry) follows without a step.
    probe(w).changeRecord([](ConfigRecord &r) {
        r.setPageCount(3);
        r.setCcChannel(12);
        r.setNumberPages(true);
        r.setOption(OptionBits::kPageMappingEnabled, true);
        r.setOption(OptionBits::kGlobalKnobBase + kColumn, true);
        r.clickActions[kColumn] = 5;
    });
    const QByteArray changed = r.image();
    // The refresh is run both ways, with -1 and with a single column, as both may set widgets.
    probe(w).pageEditor().showConfig(-1);
    probe(w).pageEditor().showConfig(kColumn);
    QCOMPARE(stack()->count(), 0);
    // Had a list written its old value back, the bytes would differ here, for example with a page
    // count of 16 in place of 3.
    QCOMPARE(r.image(), changed);
    // The record no longer holds the values the history started with, yet no step was made, so it
    // does not count as modified.
    QVERIFY(!probe(w).isModified());

    // Opening a file whose settings differ in all of these is one step.
    ConfigRecord other = r;
    // Each of these four settings is the opposite of, or different from, what is shown now: 3
    // becomes 9, 12 becomes 2, and both switched-on settings go off. So the widgets really have to
    // change while the file opens, and still only the opening may be a step.
    other.setPageCount(9);
    other.setCcChannel(2);
    other.setNumberPages(false);
    other.setOption(OptionBits::kPageMappingEnabled, false);
    const QString path = folder.filePath(QStringLiteral("refresh.talox"));
    QVERIFY(ConfigFile::write(path, other));
    QVERIFY(probe(w).fileCommands().openConfigurationFile(path));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(stack()->text(0), QStringLiteral("Open refresh.talox"));
}

void TestUndo::severalStepsAndKeys()
{
    MainWindow &w = fixture.window();
    PageCells &page = probe(w).pageWidgets(kPage);
    const ConfigRecord &r = probe(w).record();
    // Key presses reach shortcuts only in an active window, so the window is shown and waited for.
    // The tests that trigger menu entries directly do without this.
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // images.at(n) holds the record after n steps, with the start at 0. The three changes come
    // from a list of the grid, a check box of the grid and a list of the window, so they share one
    // history.
    QList<QByteArray> images{r.image()};
    selectData(page.knobBlock[kColumn], Catalogue::kTempoBlock);
    images << r.image();
    page.switchGlobal[kColumn]->click();
    images << r.image();
    selectData(probe(w).pageCountList(), 4);
    images << r.image();
    QCOMPARE(stack()->count(), 3);

    // Ctrl+Z back to the start, Ctrl+Shift+Z and Ctrl+Y forward again, with
    // the focus on a list of the grid.
    page.knobParam[kColumn]->setFocus();
    // Step 3 is undone to images.at(2), then step 2 to images.at(1), then step 1 to images.at(0).
    for (int step = 3; step > 0; --step) {
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(r.image(), images.at(step - 1));
    }
    QVERIFY(!probe(w).isModified());
    // Ctrl+Shift+Z and Ctrl+Y must both redo, one step per press.
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(r.image(), images.at(1));
    QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(r.image(), images.at(2));
    QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(r.image(), images.at(3));
    QVERIFY(probe(w).isModified());
}

void TestUndo::copyPasteByMenu()
{
    MainWindow &w = fixture.window();
    const ConfigRecord &r = probe(w).record();
    // The values 4 and 6 differ from each other and from the 0 set in openWindow(), so it can be
    // told whether both actions came along with the pasted switch and whether they were mixed up.
    probe(w).changeRecord([](ConfigRecord &r) {
        r.longPressActions[kColumn] = 4;
        r.doubleClickActions[kColumn] = 6;
    });
    probe(w).history().restart();
    const QByteArray before = r.image();
    constexpr int kTargetPage = 11;
    constexpr int kTargetColumn = 9;
    PageCells &source = probe(w).pageWidgets(kPage);
    PageCells &target = probe(w).pageWidgets(kTargetPage);
    // The context menu signal carries a position and not a cell, so the cell is turned into the
    // middle of its rectangle in the grid.
    const auto cellCenter = [](PageCells &page, int row, int column) {
        return page.grid->visualRect(page.grid->model()->index(row, column)).center();
    };

    // Copy the switch of column 3 from its context menu (over its block list).
    QList<QStringList> shown;
    // The choice is arranged before the signal is emitted, since the menu opens while the signal
    // is handled. The texts of the menu's entries are collected in the list passed along.
    TestSupport::answerNextPopupMenu({QStringLiteral("Copy switch 3")}, &shown);
    emit source.grid->customContextMenuRequested(
        cellCenter(source, PageWidgets::RowSwitchBlock, kColumn));
    QTRY_VERIFY(probe(w).copyPaste().hasClip());
    // This menu was built before anything had been copied, so it offers no paste. The extra
    // brackets keep the macro from splitting the list at its commas.
    QCOMPARE(shown.value(0), (QStringList{"Copy knob 3", "Copy switch 3"}));
    QVERIFY(probe(w).form()->actionPaste_control->isEnabled());

    // Paste it onto column 10 of page 12, from that column's menu.
    shown.clear();
    // The menu is opened over a knob's row on purpose: what is pasted onto is a switch, because
    // the kind comes from the copied control and not from the row under the pointer.
    TestSupport::answerNextPopupMenu({QStringLiteral("Paste switch 3 of page 3 onto switch 10")},
                                     &shown);
    emit target.grid->customContextMenuRequested(
        cellCenter(target, PageWidgets::RowKnobParam, kTargetColumn));
    QTRY_COMPARE(stack()->count(), 1);
    QCOMPARE(shown.value(0),
             (QStringList{"Copy knob 10", "Copy switch 10", "|",
                          "Paste switch 3 of page 3 onto switch 10"}));
    QCOMPARE(stack()->text(0), QStringLiteral("Paste onto switch 10 of page 12"));

    // Block and parameter arrive on page 12 alone. The three actions compared below have no page
    // index, so the paste sets them for switch 10 throughout.
    const ControlAssignment &pasted
        = r.pages[kTargetPage].controls[ConfigLayout::kSwitchEntryBase + kTargetColumn];
    QCOMPARE(pasted.block, Catalogue::kMidiCcBlock);
    QCOMPARE(pasted.param, uint16_t(7));
    QCOMPARE(int(r.clickActions[kTargetColumn]), Catalogue::kBlockParamAction);
    QCOMPARE(int(r.longPressActions[kTargetColumn]), 4);
    QCOMPARE(int(r.doubleClickActions[kTargetColumn]), 6);
    QVERIFY(!r.option(OptionBits::kGlobalSwitchBase + kTargetColumn));
    // The target's lists show it.
    QCOMPARE(target.switchBlock[kTargetColumn]->currentData().toInt(),
             int(Catalogue::kMidiCcBlock));
    QCOMPARE(target.switchParam[kTargetColumn]->currentData().toInt(), 7);
    QCOMPARE(target.longPress[kTargetColumn]->currentData().toInt(), 4);

    // Saved and read back, the file holds the pasted control.
    const QString path = folder.filePath(QStringLiteral("pasted.talox"));
    probe(w).document().setFilePath(path);
    QVERIFY(probe(w).fileCommands().saveConfiguration());
    ConfigRecord reread;
    // Gives the record a defined content before the read, so that the comparison rests on what the
    // file holds.
    reread.makeBlank();
    QVERIFY(ConfigFile::read(path, reread));
    QCOMPARE(reread.image(), r.image());

    // One undo takes back the block, the parameter and the actions together, and having saved in
    // between does not end the history.
    probe(w).form()->actionUndo->trigger();
    QCOMPARE(r.image(), before);
}

void TestUndo::copyPasteByKeys()
{
    MainWindow &w = fixture.window();
    const ConfigRecord &r = probe(w).record();
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    Ui::MainWindow *f = probe(w).form();

    // Nothing focused in the grid: nothing copied.
    probe(w).logView()->setFocus();
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!probe(w).copyPaste().hasClip());
    QCOMPARE(stack()->count(), 0);

    // Ctrl+C on a knob's list of page 3 takes the knob.
    f->tabWidget->setCurrentIndex(kPage);
    PageCells &source = probe(w).pageWidgets(kPage);
    source.knobParam[kColumn]->setFocus();
    QTest::keyClick(&w, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(probe(w).copyPaste().hasClip());
    QCOMPARE(probe(w).copyPaste().clip().kind, ControlClip::Kind::Knob);

    // Ctrl+V on any row of column 1 of page 6 pastes onto that knob.
    f->tabWidget->setCurrentIndex(5);
    PageCells &target = probe(w).pageWidgets(5);
    // The focus is on a switch's row, yet the paste goes to the knob of that column, since a knob
    // was copied.
    target.doubleClick[0]->setFocus();
    QTest::keyClick(&w, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(r.pages[5].controls[0].block, Catalogue::kMidiCcBlock);
    QCOMPARE(r.pages[5].controls[0].param, uint16_t(5));
    QCOMPARE(target.knobParam[0]->currentData().toInt(), 5);
    // The switch of that column is untouched.
    f->actionUndo->trigger();
    // The index is the position in the history. The count would not show the undo, because the
    // undone step stays on the stack for redo.
    QCOMPARE(stack()->index(), 0);
}

void TestUndo::textExportAndImport()
{
    MainWindow &w = fixture.window();
    const ConfigRecord &r = probe(w).record();
    const QString path = folder.filePath(QStringLiteral("export.json"));
    QVERIFY(probe(w).textForm().exportText(path));
    QFile file(path);
    // Opened without the Text flag, so the bytes are compared as they stand in the file, line ends
    // included.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QCOMPARE(text, ConfigJson::toJson(r));
    QVERIFY(probe(w).logView()->toPlainText().contains(
        QStringLiteral("Text file %1 written").arg(path)));
    // Exporting changes nothing.
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!probe(w).isModified());

    // The same text imported over another configuration gives the same bytes.
    const QByteArray exported = r.image();
    // Replaces the record by another one, so that getting the exported bytes back can only be the
    // work of the import. This is the first step in the history and the import is the second.
    probe(w).fileCommands().createEmptyConfig();
    QVERIFY(r.image() != exported);
    QVERIFY(probe(w).textForm().importText(path));
    QCOMPARE(r.image(), exported);
    // Unlike opening a configuration file, an import leaves the record modified and does not take
    // the text file's name as the current file.
    QVERIFY(probe(w).isModified());
    QVERIFY(probe(w).currentFile().isEmpty());
    QCOMPARE(stack()->count(), 2);
    QCOMPARE(stack()->text(1), QStringLiteral("Import export.json"));
}

void TestUndo::textImportRefused()
{
    MainWindow &w = fixture.window();
    const ConfigRecord &r = probe(w).record();
    QByteArray text = ConfigJson::toJson(r);
    // A CC channel out of range, on a line of its own.
    QVERIFY(text.contains("\"ccChannel\": 1,"));
    // The search text relies on the channel 1 set in openWindow(). The check before it is needed
    // because replace() does nothing when the text is not found, and the import would then get a
    // valid file.
    text.replace("\"ccChannel\": 1,", "\"ccChannel\": 17,");
    const QString path = folder.filePath(QStringLiteral("bad.json"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const QByteArray before = r.image();
    QString shownMessage;
    // Both strings read later come from this callback, so the message is stored in a variable that
    // outlives the box. The text is read as a Qt property, which needs no cast to the box's class.
    TestSupport::answerNextModal([&](QWidget *box) {
        shownMessage = box->property("text").toString();
        QMetaObject::invokeMethod(box, "accept");
    });
    // A refused import must leave no trace in the record, the history or the modified flag. The
    // message has to name the line and the setting, so that the user can find the mistake in the
    // text.
    QVERIFY(!probe(w).textForm().importText(path));
    QCOMPARE(r.image(), before);
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!probe(w).isModified());
    QVERIFY2(shownMessage.contains(QStringLiteral("line "), Qt::CaseInsensitive),
             qPrintable(shownMessage));
    QVERIFY2(shownMessage.contains(QStringLiteral("settings.ccChannel")), qPrintable(shownMessage));
    QVERIFY(probe(w).logView()->toPlainText().contains(QStringLiteral("Not imported: ") + path));
}

// Supplies main() with the application object that widgets need. The moc output is included below
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"

// The page editor: the 16 page tabs with their grids, the refresh that shows
// the record, every writing slot, and the corner widgets. All tests drive the
// real widgets of one MainWindow (offscreen) and compare the record's bytes.

#include "editor/configfilecommands.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/builtinconfigs.h"
#include "config/catalogue.h"
#include "config/configdocument.h"
#include "config/controlclip.h"
#include "config/pageoperations.h"
#include "config/rgb565.h"
#include "editor/pageeditor.h"
#include "editor/pagegridmodel.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "testsupport.h"
#include "windowfixture.h"
#include "windowprobe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>

#include <cstring>
#include <functional>
#include <memory>

namespace {
// Bits of the record's options word and its fixed offsets, as the controller
// defines them.
constexpr int kFirstSwitchGlobalBit = 14;
// Within the options word, bits 0 to 11 mark the global knob columns and bits 14 to 25 the global
// switch columns. Page mapping (13) and page numbers (26) therefore lie just outside both ranges,
// and a loop over the twelve columns leaves them alone.
constexpr int kPageMappingBit = 13;
constexpr int kNumberPagesBit = 26;
// A page's controls array holds the twelve knob entries first and the twelve switch entries after
// them, so the switch of column 1 is entry 13.
constexpr int kSwitchEntryBase = 12;
// Byte positions inside the raw image of the record, used to patch one expected byte without going
// through the record's own setters.
constexpr int kPageCountOffset = 117;
constexpr int kCcChannelOffset = 21;
constexpr int kPages = 16;
constexpr int kColumns = 12;
// Ids that the block lists offer beside the named blocks. TEMPO and MIDI CC have their own
// handling of the parameter list, and 255 means that nothing is assigned.
constexpr uint8_t kTempo = 98;
constexpr uint8_t kMidiCc = 99;
constexpr uint8_t kNothing = 255;
// The click action that lets a switch work its assigned block and parameter. With another click
// action, the block and parameter lists of that switch are disabled on every page.
constexpr int kBlockParam = 1;
constexpr int kBlockListSize = 74; // empty, TEMPO, MIDI CC and 71 names

// The order matters: gridStructure() loops from KnobBlock to DoubleClick, so a new kind must go
// between these two to be covered. The data tables store the values as int because their column
// has that type.
enum Cell { KnobBlock, KnobParam, ClickAction, SwitchBlock, SwitchParam, LongPress, DoubleClick };

// An unlisted kind falls through to the double click list, and the column is not checked, so
// callers must pass 0 to 11.
QComboBox *cell(PageCells &w, int kind, int column)
{
    switch (kind) {
    case KnobBlock:
        return w.knobBlock[column];
    case KnobParam:
        return w.knobParam[column];
    case ClickAction:
        return w.clickAction[column];
    case SwitchBlock:
        return w.switchBlock[column];
    case SwitchParam:
        return w.switchParam[column];
    case LongPress:
        return w.longPress[column];
    default:
        return w.doubleClick[column];
    }
}

// Selects the item carrying `data`, as a user picking it does.
bool choose(QComboBox *list, int data)
{
    // A value that is not offered returns false and leaves the list as it was, which lets a test
    // tell "not in the list" from "picked, but not written". Picking the item that is already
    // current changes no index, so tests choose a value that differs from the one shown.
    const int index = list->findData(data, Qt::UserRole, Qt::MatchExactly);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}

// -1 stands for "nothing selected". It cannot be mistaken for a block id or a parameter number, as
// these are unsigned, and it keeps an empty selection apart from parameter 0.
int shownData(const QComboBox *list)
{
    return list->currentIndex() < 0 ? -1 : list->currentData(Qt::UserRole).toInt();
}

bool bit(const ConfigRecord &r, int n)
{
    // The shift brings bit n down to bit 0 and the mask drops the rest; n must stay below the
    // width of the options word.
    return (r.options >> n) & 1u;
}

// The function a column has on a page: page 1's entry when the column is
// global, the page's own otherwise.
ControlAssignment effective(const ConfigRecord &r, int page, int column, bool knob)
{
    // Knob column 3 is looked up in bit 3 and switch column 3 in bit 17. If that switch is global,
    // page 9 resolves to entry 15 of page 1; if not, to entry 15 of page 9 itself.
    const bool global = bit(r, knob ? column : kFirstSwitchGlobalBit + column);
    return r.pages[global ? 0 : page].controls[knob ? column : kSwitchEntryBase + column];
}

bool hasParameterTable(uint8_t block)
{
    // The two further arguments are null because the yes or no answer is all that is used here.
    return paramNameTable(block, nullptr, nullptr);
}

bool blockHasParameterList(uint8_t block)
{
    // TEMPO counts as having a parameter list although that list holds no items: it is expected to
    // be empty but enabled, unlike the list of a block without parameters, which is empty and
    // disabled.
    return block == kTempo || block == kMidiCc || hasParameterTable(block);
}

QByteArray image(const ConfigRecord &r)
{
    // The bytes are copied, so an image taken before an edit keeps its contents while the live
    // record changes. Because it spans the whole record, comparing two images also reveals a stray
    // write to a field the test did not think of.
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof(r)));
}

// Compares one block/parameter pair of lists with the assignment it must show.
QString checkAssignment(const QComboBox *blockList, const QComboBox *paramList,
                        const ControlAssignment &a, bool parameterUsable, const QString &where)
{
    // For an id the list does not offer, findData() gives -1, which is also the current index of a
    // list with nothing selected. Unknown ids thus pass through the same comparison and must show
    // as an empty selection.
    const int blockIndex = blockList->findData(a.block, Qt::UserRole, Qt::MatchExactly);
    if (blockList->currentIndex() != blockIndex)
        return where
            + QStringLiteral(": block list at %1, expected %2 (block %3)")
                  .arg(blockList->currentIndex())
                  .arg(blockIndex)
                  .arg(a.block);
    // Block 106 has a parameter table and is checked by its parameter, and TEMPO comes here too,
    // where -1 is compared with -1 in its empty list. Blocks 255, 97 and 136 go to the other
    // branch, which wants a list without items.
    if (a.block >= kTempo && a.block != kNothing && blockHasParameterList(a.block)) {
        const int paramIndex = paramList->findData(a.param, Qt::UserRole, Qt::MatchExactly);
        if (paramList->currentIndex() != paramIndex)
            return where
                + QStringLiteral(": parameter list at %1, expected %2 (param %3)")
                      .arg(paramList->currentIndex())
                      .arg(paramIndex)
                      .arg(a.param);
        // Knobs pass true here, while switches pass whether their click action is "Block/Param".
        // The enabled state does not depend on the parameter being known: a parameter missing from
        // the table leaves the list enabled with nothing selected.
        if (paramList->isEnabled() != parameterUsable)
            return where
                + QStringLiteral(": parameter list enabled %1").arg(paramList->isEnabled());
    } else {
        // Both conditions must hold, since leftover items from the previous block would be as
        // misleading as a list that can be opened with nothing to choose.
        if (paramList->count() != 0 || paramList->isEnabled())
            return where
                + QStringLiteral(": parameter list of block %1 not empty and disabled")
                      .arg(a.block);
    }
    // An empty string means a match; callers test it with isEmpty() and print the text otherwise.
    return QString();
}

// Every widget of the page at tab position `p` (its widgets `pw`, read as
// they are) against the record; the first mismatch found.
QString pageMismatch(const ConfigRecord &r, int p, const PageCells &pw)
{
    // The widgets come in as an argument instead of being fetched here, so that a test can inspect
    // a hidden page in its present state. Fetching them through the editor may bring the page up
    // to date first and hide a missed refresh.
    for (int c = 0; c < kColumns; ++c) {
        const QString where = QStringLiteral("page %1 column %2").arg(p + 1).arg(c);
        if (pw.knobGlobal[c]->isChecked() != bit(r, c))
            return where + QStringLiteral(": knob global check box");
        if (pw.switchGlobal[c]->isChecked() != bit(r, kFirstSwitchGlobalBit + c))
            return where + QStringLiteral(": switch global check box");
        QString m = checkAssignment(pw.knobBlock[c], pw.knobParam[c], effective(r, p, c, true),
                                    true, where + " knob");
        if (!m.isEmpty())
            return m;
        // The click action belongs to the column and not to a page, so a switch's lists are
        // enabled or disabled alike on all pages. The block that is shown still depends on the
        // page unless the switch is global.
        const bool clickDrives = r.clickActions[c] == kBlockParam;
        m = checkAssignment(pw.switchBlock[c], pw.switchParam[c], effective(r, p, c, false),
                            clickDrives, where + " switch");
        if (!m.isEmpty())
            return m;
        if (pw.switchBlock[c]->isEnabled() != clickDrives)
            return where + QStringLiteral(": switch block list enabled state");
        // The record keeps these actions once per column, so page p plays no part in the expected
        // values. An action that a list does not offer is expected as index -1, as for blocks.
        const struct
        {
            QComboBox *list;
            int data;
            const char *name;
        } actions[] = {{pw.clickAction[c], r.clickActions[c], "click"},
                       {pw.longPress[c], r.longPressActions[c], "long press"},
                       {pw.doubleClick[c], r.doubleClickActions[c], "double click"}};
        for (const auto &a : actions)
            if (a.list->currentIndex() != a.list->findData(a.data, Qt::UserRole, Qt::MatchExactly))
                return where + QStringLiteral(": %1 list").arg(QLatin1String(a.name));
        // No click action or global flag may disable a knob's block list, in contrast to the
        // switch lists above.
        if (!pw.knobBlock[c]->isEnabled())
            return where + QStringLiteral(": knob block list disabled");
    }
    return QString();
}

// Every widget of every page against the record; the first mismatch found.
QString gridMismatch(MainWindow &w)
{
    const ConfigRecord &r = probe(w).record();
    for (int p = 0; p < kPages; ++p) {
        // Asking for a page's widgets also brings a hidden page up to date, so a match here tells
        // that every page is right once it is asked for, not that it was already right while
        // hidden. openedFileReachesHiddenPages() covers that difference.
        const QString m = pageMismatch(r, p, probe(w).pageWidgets(p));
        if (!m.isEmpty())
            return m;
    }
    return QString();
}

// Black text on light headers, white on dark ones (by relative luminance).
QColor readableOn(const QColor &c)
{
    // Undoes the sRGB transfer curve, turning a channel value of 0 to 255 into linear light from 0
    // to 1. The weights below are valid for linear values, not for the stored ones.
    const auto linear = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    const double l
        = 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    // At a luminance of 0.179, black and white text have the same contrast: 1.05 / 0.229 and 0.229
    // / 0.05 both give about 4.6. Red 0xF800 becomes 248, 0, 0 with a luminance near 0.20 and gets
    // black text; blue 0x001F comes to about 0.07 and gets white.
    return l > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

// The angle is in eighths of a degree, so 120 is one notch of a common wheel, and a negative value
// turns it towards the user. sendEvent() delivers the event before it returns, so the caller can
// check the result on its next line without running the event loop.
void sendWheel(QWidget *target, int angle)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}
} // namespace

// Runs all tests on one shared window: the fixture builds it once before the first test, resets it
// before each one and tears it down after the last. A test may therefore leave edits behind, but
// not connections or pointers that refer to its own local variables.
class TestPageEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { fixture.tearDown(); }

    void gridStructure();
    void separatorRowsAreEightPixelsHigh();
    void defaultConfigurationShown_data();
    void defaultConfigurationShown();
    void wholeGridFollowsRecord_data();
    void wholeGridFollowsRecord();
    void editCell_data();
    void editCell();
    void globalKnobColumn();
    void globalKnobParameter();
    void globalSwitchColumn();
    void columnRefreshUpdatesWindowParts();
    void clickActionMakesSwitchGlobal_data();
    void clickActionMakesSwitchGlobal();
    void openedFileReachesHiddenPages_data();
    void openedFileReachesHiddenPages();
    void refreshNeverWrites_data();
    void refreshOfWindowPartsNeverWrites_data();
    void refreshOfWindowPartsNeverWrites();
    void refreshNeverWrites();
    void unknownIdsShowNothing_data();
    void unknownIdsShowNothing();
    void blockListOrder_data();
    void blockListOrder();
    void pagesBeyondCountStayEditable();
    void pageCountAndChannelLists_data();
    void pageCountAndChannelLists();
    void listsFollowRecord();
    void numberPages();
    void pageMappingCheckBox();
    void headerColours_data();
    void headerColours();
    void disabledListIsRepolished();
    void wheelChangesNothing();
    void documentChangesAreShown_data();
    void documentChangesAreShown();
    void gridEditIsToldOnce();
    void gridRefreshesOnlyWhatChanged_data();
    void gridRefreshesOnlyWhatChanged();

private:
    MainWindow &w() { return fixture.window(); }
    WindowFixture fixture;
};

void TestPageEditor::initTestCase()
{
    fixture.setUp();
}

// Qt Test calls this before every data row as well as before every plain test, so rows do not
// build on each other's edits.
void TestPageEditor::init()
{
    // Every test starts from the built-in default configuration, unmodified.
    fixture.reset();
    // A precondition for what follows: the tests of user edits expect the widgets to react, and
    // several tests check the same state again after a refresh.
    QVERIFY(probe(w()).areHandlersArmed());
}

void TestPageEditor::gridStructure()
{
    QTabWidget *tabs = probe(w()).form()->tabWidget;
    QCOMPARE(tabs->count(), kPages);
    const QStringList columns{"Drive", "Bass",  "Mid", "Treble", "Pres", "Depth",
                              "M.V.",  "Level", "1",   "2",      "3",    "4"};
    // Eleven rows, of which 3 and 8 have an empty title: they are the separators between the knob,
    // switch and action groups, and separatorRowsAreEightPixelsHigh() relies on the same two
    // numbers.
    const QStringList rows{
        "Global Knob",        "Knob block",   "Knob param",   "", "Global Switch",
        "Switch clicked",     "Switch block", "Switch param", "", "Switch long press",
        "Switch double click"};
    for (int p = 0; p < kPages; ++p) {
        PageCells &pw = probe(w()).pageWidgets(p);
        // Ties tab position and page index together; the other tests use one number for both.
        QCOMPARE(tabs->widget(p), pw.page);
        QCOMPARE(tabs->tabToolTip(p),
                 QStringLiteral("You can reorder pages by drag'n drop\nDouble-click a page name "
                                "to rename it.\nContext-menu is available on page labels."));
        QCOMPARE(pw.grid->model()->rowCount(), rows.size());
        QCOMPARE(pw.grid->model()->columnCount(), kColumns);
        for (int c = 0; c < kColumns; ++c)
            QCOMPARE(pw.headerItem(Qt::Horizontal, c)->text(), columns.at(c));
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(pw.headerItem(Qt::Vertical, r)->text(), rows.at(r));
        // The grid takes the keyboard focus: its cells are reached with the
        // arrow keys and Tab, and opened from the keyboard.
        QCOMPARE(pw.grid->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(pw.grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < kColumns; ++c) {
            QCOMPARE(pw.knobGlobal[c]->toolTip(),
                     QStringLiteral("If checked, the knob will have the same function across "
                                    "every page"));
            QCOMPARE(pw.switchGlobal[c]->toolTip(),
                     QStringLiteral("If checked, the switch will have the same function across "
                                    "every page"));
            // The lists must be of this class and not plain combo boxes, because
            // wheelChangesNothing() expects them to ignore the wheel while a plain QComboBox with
            // the same items reacts to it.
            for (int kind = KnobBlock; kind <= DoubleClick; ++kind)
                QVERIFY(qobject_cast<QMyComboBox *>(cell(pw, kind, c)));
        }
    }
    QCOMPARE(probe(w()).pageMappingCheckBox()->text(), QStringLiteral("Page mapping  "));
    QCOMPARE(probe(w()).editMappingPushButton()->text(), QStringLiteral("Edit mapping"));
    for (QComboBox *list : {probe(w()).pageCountList(), probe(w()).ccChannelList()}) {
        QCOMPARE(list->count(), 16);
        for (int i = 0; i < 16; ++i) {
            QCOMPARE(list->itemText(i), QString::number(i + 1));
            // The item data is the number the user sees, 1 to 16. For the channel this differs
            // from the stored byte, which is one lower, so the conversion must happen between list
            // and record.
            QCOMPARE(list->itemData(i).toInt(), i + 1);
        }
    }
}

void TestPageEditor::separatorRowsAreEightPixelsHigh()
{
    // The header's minimum section size must not keep these rows as high
    // as the others once the stretched layout runs.
    for (int p : {0, 15}) {
        PageGridView *grid = probe(w()).pageWidgets(p).grid;
        // The two separator rows, those with an empty header title. The first and the last page
        // are enough to notice a layout that was applied to one page but not to the others.
        for (int row : {3, 8}) {
            QCOMPARE(grid->verticalHeader()->sectionResizeMode(row), QHeaderView::Fixed);
            QCOMPARE(grid->rowHeight(row), 8);
        }
    }
}

void TestPageEditor::defaultConfigurationShown_data()
{
    QTest::addColumn<int>("page"); // 1-based
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("AMP knob block Drive") << 1 << int(KnobBlock) << 0 << "Amp 1" << true;
    QTest::newRow("AMP knob param Drive") << 1 << int(KnobParam) << 0 << "Drive" << true;
    QTest::newRow("AMP knob param Pres") << 1 << int(KnobParam) << 4 << "Pres" << true;
    QTest::newRow("AMP knob param Depth") << 1 << int(KnobParam) << 5 << "Depth" << true;
    QTest::newRow("AMP switch block 1") << 1 << int(SwitchBlock) << 0 << "Amp 1" << true;
    QTest::newRow("AMP switch param 1") << 1 << int(SwitchParam) << 0 << "Sat" << true;
    QTest::newRow("AMP switch param 2") << 1 << int(SwitchParam) << 1 << "Cut" << true;
    QTest::newRow("AMP switch param Pres") << 1 << int(SwitchParam) << 4 << "Type" << true;
    // Having no block does not disable the block list: the click action of this switch is
    // "Block/Param", so a block can still be picked. Its parameter list is disabled because there
    // is nothing to choose from.
    QTest::newRow("AMP switch block Depth empty") << 1 << int(SwitchBlock) << 5 << "" << true;
    QTest::newRow("AMP switch param Depth none") << 1 << int(SwitchParam) << 5 << "" << false;
    QTest::newRow("AMP click Drive") << 1 << int(ClickAction) << 0 << "Block/Param" << true;
    QTest::newRow("AMP long press Drive") << 1 << int(LongPress) << 0 << "Show switch" << true;
    QTest::newRow("AMP double click Drive") << 1 << int(DoubleClick) << 0 << "Preset down" << true;
    QTest::newRow("AMP click 1") << 1 << int(ClickAction) << 8 << "Page down" << true;
    // Column 8 carries the header "1" and its click action is "Page down", as the row above shows.
    // That is why both lists of the switch are disabled here while column 5, equally empty, keeps
    // its block list enabled.
    QTest::newRow("AMP switch block 1 disabled") << 1 << int(SwitchBlock) << 8 << "" << false;
    QTest::newRow("AMP switch param 1 disabled") << 1 << int(SwitchParam) << 8 << "" << false;
    QTest::newRow("AMP long press 1") << 1 << int(LongPress) << 8 << "Page Navig" << true;
    QTest::newRow("AMP double click 1") << 1 << int(DoubleClick) << 8 << "Offline" << true;
    // Actions are kept per column, so these rows read them on the last page to show that they
    // reach it and not just page 1.
    QTest::newRow("MISC click Level") << 16 << int(ClickAction) << 7 << "Next Inst" << true;
    QTest::newRow("MISC long press Level") << 16 << int(LongPress) << 7 << "Store" << true;
    QTest::newRow("MISC double click 4") << 16 << int(DoubleClick) << 11 << "Default" << true;
    QTest::newRow("WAH knob Depth nothing") << 6 << int(KnobBlock) << 5 << "" << true;
    QTest::newRow("WAH knob param Depth none") << 6 << int(KnobParam) << 5 << "" << false;
    QTest::newRow("IN/ENH/OUT knob Level") << 7 << int(KnobBlock) << 7 << "Out" << true;
    QTest::newRow("IN/ENH/OUT param Main") << 7 << int(KnobParam) << 7 << "Main" << true;
    QTest::newRow("DRIVE switch block") << 3 << int(SwitchBlock) << 0 << "Drive 1" << true;
}

void TestPageEditor::defaultConfigurationShown()
{
    QFETCH(int, page);
    QFETCH(int, kind);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    // The data table counts pages from 1, as the tabs do; the widgets are indexed from 0.
    QComboBox *list = cell(probe(w()).pageWidgets(page - 1), kind, column);
    QCOMPARE(list->currentText(), text);
    QCOMPARE(list->isEnabled(), enabled);

    // The titles are the page names, in the default page colour.
    const QStringList names{"AMP",        "AMP ADV", "DRIVE",  "CAB",     "REVERB", "WAH",
                            "IN/ENH/OUT", "COMP",    "CHORUS", "FLANGER", "DELAY",  "PEQ",
                            "GEQ",        "FILTER",  "PHASER", "MISC"};
    QTabBar *bar = probe(w()).form()->tabWidget->tabBar();
    for (int p = 0; p < kPages; ++p) {
        QCOMPARE(bar->tabText(p), names.at(p));
        // RGB565 keeps 5, 6 and 5 bits, which are moved to the top of each channel without filling
        // the low bits. Full yellow, 0xFFE0, thus becomes 248, 252, 0 and not 255, 255, 0.
        QCOMPARE(bar->tabTextColor(p), QColor(248, 252, 0));
    }
}

void TestPageEditor::wholeGridFollowsRecord_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::newRow("default") << "default";
    QTest::newRow("empty") << "empty";
    QTest::newRow("every column global") << "global";
    QTest::newRow("own actions everywhere") << "actions";
}

void TestPageEditor::wholeGridFollowsRecord()
{
    QFETCH(QString, configuration);
    if (configuration == "empty") {
        probe(w()).fileCommands().createEmptyConfig();
    } else if (configuration == "global") {
        // changeRecord() alters the record directly, past the widgets, and does not mark the
        // configuration as modified. The grid has to pick up the new contents without a user edit.
        probe(w()).changeRecord([](ConfigRecord &r) {
            // Sets bits 0 to 11 and 14 to 25. Bits 12 and 13 lie between the two ranges and stay
            // as they are, so page mapping is not switched on by accident.
            for (int c = 0; c < kColumns; ++c) {
                r.options |= 1u << c;
                r.options |= 1u << (kFirstSwitchGlobalBit + c);
            }
        });
    } else if (configuration == "actions") {
        probe(w()).changeRecord([](ConfigRecord &r) {
            // Gives each column its own actions: clicks 2 to 13, long presses 46 down to 35,
            // double clicks 30 to 41. No click action is 1, so all switch lists must be disabled.
            // The global bits are not touched, so a switch that is not global must still show its
            // own page's entry.
            for (int c = 0; c < kColumns; ++c) {
                r.clickActions[c] = uint8_t(2 + c);
                r.longPressActions[c] = uint8_t(46 - c);
                r.doubleClickActions[c] = uint8_t(30 + c);
            }
        });
    }
    const QString mismatch = gridMismatch(w());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestPageEditor::editCell_data()
{
    QTest::addColumn<int>("page"); // 1-based
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("data");
    QTest::addColumn<QString>("paramShown"); // parameter list text after a block change
    QTest::addColumn<int>("paramCount"); // -1: not checked
    QTest::addColumn<bool>("paramEnabled");

    // Block 107 offers 102 parameters. A block change sets the parameter to 0, which this table
    // shows as "Type", whatever parameter was selected before.
    QTest::newRow("knob block Amp 2 resets to Type")
        << 4 << 2 << int(KnobBlock) << 107 << "Type" << 102 << true;
    QTest::newRow("switch block Reverb 1")
        << 1 << 5 << int(SwitchBlock) << 110 << "Type" << -1 << true;
    // The list ends up without items yet enabled. Compare the rows for "nothing" and "Loop", where
    // it is empty and disabled.
    QTest::newRow("knob block TEMPO") << 9 << 0 << int(KnobBlock) << int(kTempo) << "" << 0 << true;
    // MIDI CC has no named parameters; its list holds the controller numbers 0 to 127, each shown
    // as its own number.
    QTest::newRow("knob block MIDI CC")
        << 12 << 6 << int(KnobBlock) << int(kMidiCc) << "0" << 128 << true;
    QTest::newRow("switch block MIDI CC")
        << 2 << 3 << int(SwitchBlock) << int(kMidiCc) << "0" << 128 << true;
    QTest::newRow("knob block nothing")
        << 3 << 1 << int(KnobBlock) << int(kNothing) << "" << 0 << false;
    QTest::newRow("knob block Loop") << 16 << 4 << int(KnobBlock) << 136 << "" << 0 << false;
    QTest::newRow("knob param Pres") << 2 << 3 << int(KnobParam) << 20 << "Pres" << -1 << true;
    QTest::newRow("switch param Harmonics")
        << 1 << 0 << int(SwitchParam) << 33 << "Harmonics" << -1 << true;
    // For action and parameter rows, the last three columns are placeholders: the test reads them
    // after a block change and not otherwise.
    QTest::newRow("click Tuner") << 5 << 3 << int(ClickAction) << 46 << "" << -1 << false;
    QTest::newRow("long press Tuner") << 8 << 3 << int(LongPress) << 46 << "" << -1 << false;
    QTest::newRow("long press none") << 1 << 0 << int(LongPress) << 0 << "" << -1 << false;
    QTest::newRow("double click Scene 8")
        << 16 << 11 << int(DoubleClick) << 23 << "" << -1 << false;
    QTest::newRow("double click none") << 1 << 1 << int(DoubleClick) << 0 << "" << -1 << false;
}

void TestPageEditor::editCell()
{
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(int, kind);
    QFETCH(int, data);
    QFETCH(QString, paramShown);
    QFETCH(int, paramCount);
    QFETCH(bool, paramEnabled);
    const int p = page - 1;
    // A reference to the live record, not a copy, so comparing it after the edit sees the new
    // contents. The expected record is a separate copy and has to be changed by hand below.
    const ConfigRecord &r = probe(w()).record();
    PageCells &pw = probe(w()).pageWidgets(p);

    // What the edit must do to the record, written field by field.
    ConfigRecord expected = r;
    const bool knob = kind == KnobBlock || kind == KnobParam;
    // Expects the write on the edited page itself. This holds for columns that are not global; for
    // a global one the edit would land in page 1's entry, which the global column tests cover.
    ControlAssignment &entry
        = expected.pages[p].controls[knob ? column : kSwitchEntryBase + column];
    switch (kind) {
    case KnobBlock:
    case SwitchBlock:
        entry.block = uint8_t(data);
        // The old parameter number has no meaning for the new block, so it goes back to 0 in the
        // same edit.
        entry.param = 0;
        break;
    case KnobParam:
    case SwitchParam:
        entry.param = uint16_t(data);
        break;
    case ClickAction:
        expected.clickActions[column] = uint8_t(data);
        // An action other than "Block/Param" is the same on every page, so choosing one also makes
        // the switch global. For column 3 this sets bit 17.
        expected.options |= 1u << (kFirstSwitchGlobalBit + column);
        break;
    case LongPress:
        expected.longPressActions[column] = uint8_t(data);
        break;
    case DoubleClick:
        expected.doubleClickActions[column] = uint8_t(data);
        break;
    }

    QComboBox *list = cell(pw, kind, column);
    // choose() sets the index from code and would work on a disabled list too, so the state a user
    // depends on is checked separately.
    QVERIFY(list->isEnabled());
    QVERIFY2(choose(list, data), "item offered");
    // Compares all bytes, which proves both that the edit was written and that it touched nothing
    // else.
    QCOMPARE(image(r), image(expected));
    QVERIFY(probe(w()).isModified());
    QCOMPARE(shownData(list), data);

    if (kind == KnobBlock || kind == SwitchBlock) {
        QComboBox *params = knob ? pw.knobParam[column] : pw.switchParam[column];
        QCOMPARE(params->currentText(), paramShown);
        // With TEMPO, "nothing" or "Loop" the list has no items, so no entry with data 0 could be
        // current and shownData() would give -1.
        if (params->count() > 0)
            QCOMPARE(shownData(params), 0);
        if (paramCount >= 0)
            QCOMPARE(params->count(), paramCount);
        QCOMPARE(params->isEnabled(), paramEnabled);
        if (data == kMidiCc)
            for (int i = 0; i < params->count(); ++i) {
                QCOMPARE(params->itemText(i), QString::number(i));
                QCOMPARE(params->itemData(i).toInt(), i);
            }
    }
    // Actions are the same on every page, and the whole grid still agrees.
    const QString mismatch = gridMismatch(w());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestPageEditor::globalKnobColumn()
{
    const ConfigRecord &r = probe(w()).record();
    const int column = 3;
    const int page9 = 8;
    const ControlAssignment ownPage9 = r.pages[page9].controls[column]; // CHORUS 116/5
    // Makes sure that page 9 really differs from page 1, whose entry is 106/4. With equal entries,
    // the checks below could not tell which of the two a page shows.
    QCOMPARE(int(ownPage9.block), 116);

    // Checking the box on page 9 makes the column global on every tab.
    probe(w()).pageWidgets(page9).knobGlobal[column]->click();
    QVERIFY(bit(r, column));
    QVERIFY(probe(w()).isModified());
    for (int p = 0; p < kPages; ++p) {
        QVERIFY(probe(w()).pageWidgets(p).knobGlobal[column]->isChecked());
        QCOMPARE(shownData(probe(w()).pageWidgets(p).knobBlock[column]), 106);
        QCOMPARE(shownData(probe(w()).pageWidgets(p).knobParam[column]), 4);
    }

    // Changing the block on page 9 writes page 1's entry.
    ConfigRecord expected = r;
    // Expects the write in page 1's entry although the choice is made on page 9, because a global
    // column is read from page 1 on every page.
    expected.pages[0].controls[column].block = 110;
    expected.pages[0].controls[column].param = 0;
    // The click above already set the flag; clearing it makes the later check speak for the block
    // change alone.
    probe(w()).setModified(false);
    QVERIFY(choose(probe(w()).pageWidgets(page9).knobBlock[column], 110));
    QCOMPARE(image(r), image(expected));
    QVERIFY(probe(w()).isModified());
    for (int p = 0; p < kPages; ++p) {
        QCOMPARE(probe(w()).pageWidgets(p).knobBlock[column]->currentText(),
                 QStringLiteral("Reverb 1"));
        QCOMPARE(shownData(probe(w()).pageWidgets(p).knobParam[column]), 0);
    }
    QString mismatch = gridMismatch(w());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

    // Clearing it (from another page) copies nothing: page 9 shows its own again.
    probe(w()).setModified(false);
    // The box is cleared on page 13 and not on page 9, where it was set, as the flag belongs to
    // the column and any page may change it.
    probe(w()).pageWidgets(12).knobGlobal[column]->click();
    QVERIFY(!bit(r, column));
    QVERIFY(probe(w()).isModified());
    // Page 9's own 116/5 must have survived the time the column was global: its entry was hidden,
    // not overwritten. Copying page 1's function into each page on clearing would fail here.
    QCOMPARE(r.pages[page9].controls[column].block, ownPage9.block);
    QCOMPARE(r.pages[page9].controls[column].param, ownPage9.param);
    QCOMPARE(shownData(probe(w()).pageWidgets(page9).knobBlock[column]), 116);
    QCOMPARE(shownData(probe(w()).pageWidgets(page9).knobParam[column]), 5);
    // Page 1 has no other entry to return to, so it keeps the block that was chosen on page 9.
    QCOMPARE(shownData(probe(w()).pageWidgets(0).knobBlock[column]), 110);
    for (int p = 0; p < kPages; ++p)
        QVERIFY(!probe(w()).pageWidgets(p).knobGlobal[column]->isChecked());
    mismatch = gridMismatch(w());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestPageEditor::globalKnobParameter()
{
    const ConfigRecord &r = probe(w()).record();
    const int column = 0;
    // The column is made global on page 5 and edited on page 11, and the value must arrive on page
    // 1. The expected record is copied after this click, so it already contains the global bit.
    probe(w()).pageWidgets(4).knobGlobal[column]->click();
    ConfigRecord expected = r;
    expected.pages[0].controls[column].param = 21; // "Level" of the amp
    probe(w()).setModified(false);
    QVERIFY(choose(probe(w()).pageWidgets(10).knobParam[column], 21));
    QCOMPARE(image(r), image(expected));
    QVERIFY(probe(w()).isModified());
    for (int p = 0; p < kPages; ++p)
        QCOMPARE(probe(w()).pageWidgets(p).knobParam[column]->currentText(),
                 QStringLiteral("Level"));
}

void TestPageEditor::globalSwitchColumn()
{
    const ConfigRecord &r = probe(w()).record();
    const int column = 1;
    const int page7 = 6;
    const ControlAssignment own = r.pages[page7].controls[kSwitchEntryBase + column]; // 139/4
    // A precondition: with another click action the switch lists would be disabled and the edits
    // below would not be possible for a user.
    QCOMPARE(int(r.clickActions[column]), kBlockParam);

    // Checking the switch's global box changes no action.
    probe(w()).pageWidgets(4).switchGlobal[column]->click();
    QVERIFY(bit(r, kFirstSwitchGlobalBit + column));
    // The dependency runs one way here. Choosing another click action makes the switch global, but
    // making it global leaves the action alone, so its lists stay enabled.
    QCOMPARE(int(r.clickActions[column]), kBlockParam);
    QVERIFY(probe(w()).isModified());
    for (int p = 0; p < kPages; ++p) {
        PageCells &pw = probe(w()).pageWidgets(p);
        QVERIFY(pw.switchGlobal[column]->isChecked());
        QVERIFY(pw.switchBlock[column]->isEnabled());
        QCOMPARE(pw.switchParam[column]->currentText(), QStringLiteral("Cut")); // page 1: 106/45
    }

    // Editing the switch on page 7 writes page 1's entry.
    ConfigRecord expected = r;
    expected.pages[0].controls[kSwitchEntryBase + column].block = 124;
    expected.pages[0].controls[kSwitchEntryBase + column].param = 0;
    // The block is chosen on page 7 and the parameter on page 14, and both must land in the same
    // entry of page 1. The expected record carries on from one step to the next: first 124/0, then
    // 124/11.
    QVERIFY(choose(probe(w()).pageWidgets(page7).switchBlock[column], 124));
    QCOMPARE(image(r), image(expected));
    expected.pages[0].controls[kSwitchEntryBase + column].param = 11;
    QVERIFY(choose(probe(w()).pageWidgets(13).switchParam[column], 11));
    QCOMPARE(image(r), image(expected));
    for (int p = 0; p < kPages; ++p) {
        QCOMPARE(probe(w()).pageWidgets(p).switchBlock[column]->currentText(),
                 QStringLiteral("Wah 1"));
        QCOMPARE(probe(w()).pageWidgets(p).switchParam[column]->currentText(),
                 QStringLiteral("Taper"));
    }

    // Cleared: every page shows its own switch function again.
    probe(w()).pageWidgets(page7).switchGlobal[column]->click();
    QVERIFY(!bit(r, kFirstSwitchGlobalBit + column));
    QCOMPARE(int(r.clickActions[column]), kBlockParam);
    // Page 7 shows the entry it had before the column became global, which proves that neither the
    // edits nor the clearing touched it.
    QCOMPARE(shownData(probe(w()).pageWidgets(page7).switchBlock[column]), int(own.block));
    QCOMPARE(shownData(probe(w()).pageWidgets(page7).switchParam[column]), int(own.param));
    const QString mismatch = gridMismatch(w());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestPageEditor::columnRefreshUpdatesWindowParts()
{
    // A one-column refresh still refreshes the window-level parts and all
    // 16 titles.
    probe(w()).changeRecord([](ConfigRecord &r) {
        // Copies seven letters and the terminator, eight bytes in all, so nothing of the previous
        // name is left behind the new one.
        std::memcpy(r.pages[12].name, "NEWNAME\0", 8);
        r.pageColors[12] = 0x001F;
        r.options |= 1u << kPageMappingBit;
        // Lies in the column that is refreshed below, while the other changes are on the window
        // level. This separates what a one-column refresh does to the grid from what it does
        // around it.
        r.pages[2].controls[4].block = 110; // column 4 of page 3
        r.pages[2].controls[4].param = 1;
    });
    probe(w()).pageEditor().showConfig(4);
    QTabBar *bar = probe(w()).form()->tabWidget->tabBar();
    QCOMPARE(bar->tabText(12), QStringLiteral("NEWNAME"));
    // 0x001F has all five blue bits set; moved up by three they give 248.
    QCOMPARE(bar->tabTextColor(12), QColor(0, 0, 248));
    QVERIFY(probe(w()).pageMappingCheckBox()->isChecked());
    // isHidden() reports whether the widget itself was hidden, while isVisible() would also depend
    // on its parents being shown.
    QVERIFY(!probe(w()).editMappingPushButton()->isHidden());
    QCOMPARE(probe(w()).pageWidgets(2).knobBlock[4]->currentText(), QStringLiteral("Reverb 1"));
    QCOMPARE(shownData(probe(w()).pageWidgets(2).knobParam[4]), 1);
    // Neither the direct change of the record nor the refresh counts as an edit by the user.
    QVERIFY(!probe(w()).isModified());
}

void TestPageEditor::clickActionMakesSwitchGlobal_data()
{
    QTest::addColumn<int>("page"); // 1-based
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("uncheckOnPage");
    QTest::newRow("Page up on column 2") << 6 << 2 << 14 << "Page up" << 9;
    QTest::newRow("Tuner on column 0, page 1") << 1 << 0 << 46 << "Tuner" << 1;
    // The "4" in the row name is the column title; the index is 11. The test first puts this
    // column's click action back to "Block/Param" so that the new action is a real change on a
    // switch that is global from the start.
    QTest::newRow("Scene 1 on global column 4") << 16 << 11 << 16 << "Scene 1" << 3;
}

void TestPageEditor::clickActionMakesSwitchGlobal()
{
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(int, action);
    QFETCH(QString, text);
    QFETCH(int, uncheckOnPage);
    const ConfigRecord &r = probe(w()).record();
    const int switchBit = kFirstSwitchGlobalBit + column;
    if (column == 11) {
        // Start from "Block/Param" on a column that is already global.
        probe(w()).changeRecord(
            [column](ConfigRecord &r) { r.clickActions[column] = kBlockParam; });
    }
    // A full copy taken after the preparation above, so the later comparison contains just the
    // effect of the choice.
    const ConfigRecord before = r;

    QVERIFY(choose(probe(w()).pageWidgets(page - 1).clickAction[column], action));
    QCOMPARE(int(r.clickActions[column]), action);
    QVERIFY(bit(r, switchBit));
    QVERIFY(probe(w()).isModified());
    for (int p = 0; p < kPages; ++p) {
        PageCells &pw = probe(w()).pageWidgets(p);
        QCOMPARE(pw.clickAction[column]->currentText(), text);
        QVERIFY(pw.switchGlobal[column]->isChecked());
        // The click action now replaces the switch's block and parameter, so both lists are
        // disabled, on all pages and not just on the one where the action was chosen.
        QVERIFY(!pw.switchBlock[column]->isEnabled());
        QVERIFY(!pw.switchParam[column]->isEnabled());
        // Page 1's switch function is the one shown (and used) everywhere.
        QCOMPARE(shownData(pw.switchBlock[column]),
                 pw.switchBlock[column]->findData(before.pages[0].controls[12 + column].block) < 0
                     ? -1
                     : int(before.pages[0].controls[12 + column].block));
    }
    // Nothing but the action and the global bit changed.
    ConfigRecord expected = before;
    expected.clickActions[column] = uint8_t(action);
    expected.options |= 1u << switchBit;
    QCOMPARE(image(r), image(expected));

    // Unchecking the switch's global box puts "Block/Param" back.
    probe(w()).setModified(false);
    // Clears the box on a page that may differ from the one where the action was chosen. A switch
    // with its own function per page makes sense with "Block/Param" alone, so the editor must
    // restore that action together with clearing the bit.
    probe(w()).pageWidgets(uncheckOnPage - 1).switchGlobal[column]->click();
    QVERIFY(!bit(r, switchBit));
    QCOMPARE(int(r.clickActions[column]), kBlockParam);
    QVERIFY(probe(w()).isModified());
    // Both changes are expected from one click. For column 11 the global bit was set before the
    // test began, so the result differs from the starting record in that bit.
    expected.clickActions[column] = kBlockParam;
    expected.options &= ~(1u << switchBit);
    QCOMPARE(image(r), image(expected));
    for (int p = 0; p < kPages; ++p) {
        PageCells &pw = probe(w()).pageWidgets(p);
        QCOMPARE(pw.clickAction[column]->currentText(), QStringLiteral("Block/Param"));
        QVERIFY(!pw.switchGlobal[column]->isChecked());
        QVERIFY(pw.switchBlock[column]->isEnabled());
    }
    const QString mismatch = gridMismatch(w());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestPageEditor::openedFileReachesHiddenPages_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("shown by its tab") << "tab";
    QTest::newRow("asked for by page()") << "page";
    QTest::newRow("column refresh, then shown by its tab") << "column";
    QTest::newRow("full refresh") << "all";
}

void TestPageEditor::openedFileReachesHiddenPages()
{
    QFETCH(QString, then);
    const int hiddenPage = 9;
    // Every grid built, page 1 shown: the widgets of a hidden page are read
    // as they are, not through the editor.
    for (int p = 0; p < kPages; ++p)
        probe(w()).pageWidgets(p);
    // Keeps a reference to the widgets of page 10 so that they can be read later without asking
    // the editor, since asking is itself one of the ways to bring the page up to date.
    const PageCells &hidden = probe(w()).pageWidgets(hiddenPage);
    // Confirms that the page was right before the file is opened, so a later mismatch can be put
    // down to the opening.
    QVERIFY(pageMismatch(probe(w()).record(), hiddenPage, hidden).isEmpty());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("empty.talox"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray empty = BuiltinConfigs::emptyImage();
    QCOMPARE(file.write(empty), qint64(empty.size()));
    // Closing writes out the buffered bytes before the window reads the file by its path.
    file.close();
    QVERIFY(w().openConfigurationFile(path));
    const ConfigRecord &r = probe(w()).record();
    // The shown page follows at once.
    QVERIFY2(pageMismatch(r, 0, probe(w()).pageWidgets(0)).isEmpty(),
             qPrintable(pageMismatch(r, 0, probe(w()).pageWidgets(0))));

    QTabWidget *tabs = probe(w()).form()->tabWidget;
    if (then == "tab") {
        tabs->setCurrentIndex(hiddenPage);
    } else if (then == "page") {
        // The call is the step under test: it must update the page. Comparing the addresses also
        // shows that the same widgets are reused, so references held elsewhere stay valid.
        QCOMPARE(&probe(w()).pageWidgets(hiddenPage), &hidden);
    } else if (then == "column") {
        // Refreshes column 3 alone while page 10 is hidden. The page must not count as up to date
        // afterwards, since its other eleven columns still have to be filled when the tab is
        // shown.
        probe(w()).pageEditor().showConfig(3);
        tabs->setCurrentIndex(hiddenPage);
    } else {
        probe(w()).pageEditor().showConfig(-1);
    }
    const QString mismatch = pageMismatch(r, hiddenPage, hidden);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Opening a file and showing its pages is not an edit, so there must be nothing to save.
    QVERIFY(!probe(w()).isModified());
    QVERIFY(probe(w()).areHandlersArmed());
    const QString all = gridMismatch(w());
    QVERIFY2(all.isEmpty(), qPrintable(all));
}

void TestPageEditor::refreshNeverWrites_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::newRow("default") << "default";
    QTest::newRow("empty") << "empty";
    QTest::newRow("globals and own actions") << "globals";
    QTest::newRow("ids the catalogue does not know") << "unknown";
}

void TestPageEditor::refreshNeverWrites()
{
    QFETCH(QString, configuration);
    const ConfigRecord &r = probe(w()).record();
    if (configuration == "empty")
        probe(w()).fileCommands().createEmptyConfig();
    // Grid contents differ from what the widgets show now; the corner lists
    // and "Number pages" keep their values.
    if (configuration == "globals") {
        probe(w()).changeRecord([](ConfigRecord &r) {
            // The mask has the odd bits 1 to 23, without 13 for page mapping. That makes knob
            // columns 1, 3, 5, 7, 9 and 11 global, and through bits 15 to 23 the switch columns 1,
            // 3, 5, 7 and 9.
            r.options |= 0x00AAAAAAu & ~(1u << kPageMappingBit);
            for (int c = 0; c < kColumns; ++c)
                r.clickActions[c] = uint8_t(c % 2 ? 1 : 30 + c);
            // Exchanges knob column 1 of each page with knob column 2 of the page five further on,
            // wrapping after page 16. The entries remain valid ones but move to other places, so
            // the refresh has real changes to show.
            for (int p = 0; p < kPages; ++p)
                std::swap(r.pages[p].controls[1], r.pages[(p + 5) % kPages].controls[2]);
        });
    } else if (configuration == "unknown") {
        probe(w()).changeRecord([](ConfigRecord &r) {
            r.pages[3].controls[2].block = 171;
            r.pages[0].controls[1].param = 18; // a gap of the amp table
            r.pages[0].controls[2].param = 500; // beyond the table
            // Entry 13 is the switch of column 1, so the MIDI CC list is tested on the switch side
            // as well.
            r.pages[9].controls[13].block = 99;
            r.pages[9].controls[13].param = 200; // no such MIDI CC
            r.clickActions[5] = 47; // no such action
            r.longPressActions[6] = 1; // not offered for long presses
            r.doubleClickActions[7] = 200;
        });
    }
    // Taken after the record was changed, so it marks the state that the refreshes must leave
    // untouched.
    const QByteArray before = image(r);
    probe(w()).setModified(false);
    // Begins with -1, the refresh of everything, and then takes each column by itself. Filling a
    // list moves its current index, and if that were treated as a user's choice, it would write to
    // the record or set the modified flag.
    for (int column = -1; column < kColumns; ++column) {
        probe(w()).pageEditor().showConfig(column);
        QVERIFY2(!probe(w()).isModified(),
                 qPrintable(QStringLiteral("ShowConfig(%1)").arg(column)));
        QCOMPARE(image(r), before);
        QVERIFY(probe(w()).areHandlersArmed());
    }
    // Holds with unknown ids too, because these are expected to show as an empty selection.
    const QString mismatch = gridMismatch(w());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

void TestPageEditor::refreshOfWindowPartsNeverWrites_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("ccChannel");
    QTest::addColumn<bool>("numberPages");
    QTest::newRow("page count") << 5 << 1 << false;
    QTest::newRow("CC channel") << 16 << 9 << false;
    QTest::newRow("Number pages") << 16 << 1 << true;
    QTest::newRow("all three") << 3 << 14 << true;
}

void TestPageEditor::refreshOfWindowPartsNeverWrites()
{
    QFETCH(int, pageCount);
    QFETCH(int, ccChannel);
    QFETCH(bool, numberPages);
    const ConfigRecord &r = probe(w()).record();
    // Pins the starting values, so that the rows are known to move the lists and the menu action
    // away from them.
    QCOMPARE(int(r.pageCount()), 16);
    QCOMPARE(r.ccChannel(), 1);
    QVERIFY(!r.numberPages());
    probe(w()).changeRecord([&](ConfigRecord &r) {
        r.setPageCount(uint8_t(pageCount));
        r.setCcChannel(ccChannel);
        r.setNumberPages(numberPages);
    });
    const QByteArray before = image(r);
    // Counts each change of the flag. A flag that was set during the refresh and cleared again
    // would escape the plain isModified() check at the end.
    QSignalSpy modified(&probe(w()).document(), &ConfigDocument::modifiedChanged);

    probe(w()).pageEditor().showConfig(-1);
    QCOMPARE(probe(w()).pageCountList()->currentText(), QString::number(pageCount));
    QCOMPARE(probe(w()).ccChannelList()->currentText(), QString::number(ccChannel));
    QCOMPARE(probe(w()).form()->actionNumber_pages->isChecked(), numberPages);
    QCOMPARE(probe(w()).form()->tabWidget->tabText(1).startsWith(QStringLiteral("2-")),
             numberPages);
    QCOMPARE(modified.count(), 0);
    QVERIFY(!probe(w()).isModified());
    QCOMPARE(image(r), before);
    QVERIFY(probe(w()).areHandlersArmed());

    // The user's choice in the same lists is still written (a channel that
    // neither the record nor the saved configuration holds, so the
    // configuration differs from the saved one).
    const int chosen = ccChannel == 2 ? 3 : 2;
    // Shows that the refresh did not leave the list cut off from the record: the handlers still
    // react to a choice after it.
    QVERIFY(choose(probe(w()).ccChannelList(), chosen));
    QVERIFY(probe(w()).isModified());
    QCOMPARE(r.ccChannel(), chosen);
}

void TestPageEditor::unknownIdsShowNothing_data()
{
    QTest::addColumn<int>("page"); // 1-based
    // An index into the page's controls, not a column: 0 to 11 are knobs and 12 to 23 are
    // switches.
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("blockShown");
    QTest::addColumn<bool>("paramShown");
    QTest::newRow("block 171") << 4 << 2 << 171 << 0 << false << false;
    QTest::newRow("amp parameter gap 17") << 1 << 1 << 106 << 17 << true << false;
    QTest::newRow("amp parameter beyond table") << 2 << 5 << 106 << 117 << true << false;
    QTest::newRow("wah gap 15") << 6 << 0 << 124 << 15 << true << false;
    // One past the last controller number, 127, so the block is known but its parameter is not.
    QTest::newRow("MIDI CC 128") << 10 << 3 << 99 << 128 << true << false;
    QTest::newRow("switch amp parameter gap 103") << 1 << 12 << 106 << 103 << true << false;
    QTest::newRow("block 97") << 5 << 4 << 97 << 0 << false << false;
}

void TestPageEditor::unknownIdsShowNothing()
{
    QFETCH(int, page);
    QFETCH(int, entry);
    QFETCH(int, block);
    QFETCH(int, param);
    QFETCH(bool, blockShown);
    QFETCH(bool, paramShown);
    const ConfigRecord &r = probe(w()).record();
    // Refers to the live entry, so the checks at the end read its present contents.
    const ControlAssignment &a = r.pages[page - 1].controls[entry];
    probe(w()).changeRecord([&](ConfigRecord &r) {
        r.pages[page - 1].controls[entry].block = uint8_t(block);
        r.pages[page - 1].controls[entry].param = uint16_t(param);
    });
    QVERIFY(!probe(w()).isModified());

    PageCells &pw = probe(w()).pageWidgets(page - 1);
    // Turns the entry back into a list and a column: entry 3 is knob column 3, and entry 12 is
    // switch column 0.
    const bool knob = entry < kSwitchEntryBase;
    const int column = knob ? entry : entry - kSwitchEntryBase;
    QComboBox *blockList = knob ? pw.knobBlock[column] : pw.switchBlock[column];
    QComboBox *paramList = knob ? pw.knobParam[column] : pw.switchParam[column];
    QCOMPARE(blockList->currentIndex() >= 0, blockShown);
    if (blockShown)
        QCOMPARE(shownData(blockList), block);
    QCOMPARE(paramList->currentIndex() >= 0, paramShown);
    QCOMPARE(paramList->currentText(), QString());

    // Editing the other columns and refreshing never writes the unknown ids back.
    ConfigRecord expected = r;
    // The remainder keeps the neighbour within 0 to 11, so column 11 is followed by column 0.
    // Together with the offset of 2 below, the edits stay clear of the column that holds the
    // unknown ids.
    const int otherColumn = (column + 1) % kColumns;
    expected.pages[page - 1].controls[otherColumn].block = 112;
    expected.pages[page - 1].controls[otherColumn].param = 0;
    QVERIFY(choose(pw.knobBlock[otherColumn], 112));
    probe(w()).pageWidgets(0).knobGlobal[(column + 2) % kColumns]->click();
    // The second click undoes the first. Both cause a refresh of the pages, and as neither copies
    // assignments, the record must come out as expected.
    probe(w()).pageWidgets(0).knobGlobal[(column + 2) % kColumns]->click();
    probe(w()).pageEditor().showConfig(column);
    probe(w()).pageEditor().showConfig(-1);
    QCOMPARE(int(a.block), block);
    QCOMPARE(int(a.param), param);
    QCOMPARE(image(r), image(expected));
}

void TestPageEditor::blockListOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("first");
    QTest::newRow("first selector: page 1 knob Drive") << 1 << int(KnobBlock) << 0 << true;
    QTest::newRow("page 1 switch Drive") << 1 << int(SwitchBlock) << 0 << false;
    QTest::newRow("page 1 knob Bass") << 1 << int(KnobBlock) << 1 << false;
    QTest::newRow("page 2 knob Drive") << 2 << int(KnobBlock) << 0 << false;
    QTest::newRow("page 16 switch 4") << 16 << int(SwitchBlock) << 11 << false;
}

void TestPageEditor::blockListOrder()
{
    QFETCH(int, page);
    QFETCH(int, kind);
    QFETCH(int, column);
    QFETCH(bool, first);
    QComboBox *list = cell(probe(w()).pageWidgets(page - 1), kind, column);
    QCOMPARE(list->count(), kBlockListSize);
    // The knob list of page 1's first column has its three leading items in another order than the
    // other lists. Code that relied on positions instead of item data would pick the wrong block
    // in one of the two layouts.
    const QList<int> leading = first ? QList<int>{99, 98, 255} : QList<int>{255, 98, 99};
    const QStringList leadingTexts
        = first ? QStringList{"MIDI CC", "TEMPO", ""} : QStringList{"", "TEMPO", "MIDI CC"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(list->itemData(i).toInt(), leading.at(i));
        QCOMPARE(list->itemText(i), leadingTexts.at(i));
    }
    const QStringList firstNames{"Amp 1",    "Amp 2",  "Cab 1",  "Cab 2",      "Chorus 1",
                                 "Chorus 2", "Comp 1", "Comp 2", "CrossOver 1"};
    for (int i = 0; i < firstNames.size(); ++i)
        QCOMPARE(list->itemText(3 + i), firstNames.at(i));
    QCOMPARE(list->itemText(kBlockListSize - 1), QStringLiteral("Wah 2"));
    // Starts at 4 and compares with the item before it, so the first pair is items 3 and 4. The
    // three leading entries are not part of the alphabetical order.
    for (int i = 4; i < kBlockListSize; ++i)
        QVERIFY2(list->itemText(i - 1) <= list->itemText(i), qPrintable(list->itemText(i)));
    // Whatever the order, the data is the block's id.
    QCOMPARE(list->itemData(list->findText("Amp 1")).toInt(), 106);
    QCOMPARE(list->itemData(list->findText("ToneMatch")).toInt(), 170);
}

void TestPageEditor::pagesBeyondCountStayEditable()
{
    const ConfigRecord &r = probe(w()).record();
    QVERIFY(choose(probe(w()).pageCountList(), 5));
    QCOMPARE(int(r.pageCount()), 5);
    QTabBar *bar = probe(w()).form()->tabWidget->tabBar();
    // The page count limits which pages are in use, not which can be edited: tabs from page 6 on
    // lose their own colour and turn dark grey, but stay in place.
    for (int p = 0; p < kPages; ++p)
        QCOMPARE(bar->tabTextColor(p),
                 p < 5 ? Rgb565::toColor(r.pageColors[p]) : QColor(Qt::darkGray));

    // Page 12 is edited like any other.
    const int p = 11;
    PageCells &pw = probe(w()).pageWidgets(p);
    for (int c = 0; c < kColumns; ++c) {
        QVERIFY(pw.knobBlock[c]->isEnabled());
        QVERIFY(pw.knobGlobal[c]->isEnabled());
    }
    // A page beyond the count writes to its own entries like the others, so its contents are ready
    // if the count is raised later.
    QVERIFY(choose(pw.knobBlock[2], 133));
    QCOMPARE(int(r.pages[p].controls[2].block), 133);
    QVERIFY(choose(pw.switchParam[0], 5));
    QCOMPARE(int(r.pages[p].controls[kSwitchEntryBase].param), 5);
    QCOMPARE(bar->tabText(p), QStringLiteral("PEQ"));
}

void TestPageEditor::pageCountAndChannelLists_data()
{
    QTest::addColumn<bool>("pageCountList");
    QTest::addColumn<int>("value");
    // The rows avoid 16 pages and channel 1, the defaults, because choosing the value already
    // shown would change nothing.
    QTest::newRow("page count 1") << true << 1;
    QTest::newRow("page count 9") << true << 9;
    QTest::newRow("channel 16") << false << 16;
    QTest::newRow("channel 2") << false << 2;
}

void TestPageEditor::pageCountAndChannelLists()
{
    QFETCH(bool, pageCountList);
    QFETCH(int, value);
    const ConfigRecord &r = probe(w()).record();
    QByteArray expected = image(r);
    QComboBox *list = pageCountList ? probe(w()).pageCountList() : probe(w()).ccChannelList();
    QVERIFY(choose(list, value));
    // The page count is stored as shown, the channel one lower: channel 16 gives byte 15. Patching
    // one byte of the image also checks that the rest of the record stays the same.
    expected[pageCountList ? kPageCountOffset : kCcChannelOffset]
        = char(pageCountList ? value : value - 1);
    QCOMPARE(image(r), expected);
    QVERIFY(probe(w()).isModified());
    QCOMPARE(list->currentText(), QString::number(value));
}

void TestPageEditor::listsFollowRecord()
{
    const ConfigRecord &r = probe(w()).record();
    probe(w()).changeRecord([](ConfigRecord &r) {
        r.setPageCount(7);
        r.setCcChannel(12);
    });
    // No refresh is asked for here; the lists must have followed the change of the record by
    // themselves.
    QCOMPARE(probe(w()).pageCountList()->currentText(), QStringLiteral("7"));
    QCOMPARE(probe(w()).ccChannelList()->currentText(), QStringLiteral("12"));
    QCOMPARE(int(r.pageCount()), 7);
    QCOMPARE(r.ccChannel(), 12);
}

void TestPageEditor::numberPages()
{
    const ConfigRecord &r = probe(w()).record();
    QAction *number = probe(w()).form()->actionNumber_pages;
    QVERIFY(!number->isChecked());
    // Keeps the whole options word, so the checks below can show that the menu action flips its
    // own bit and no other.
    const uint32_t others = r.options;
    number->trigger();
    QVERIFY(bit(r, kNumberPagesBit));
    QCOMPARE(r.options & ~(1u << kNumberPagesBit), others);
    QVERIFY(probe(w()).isModified());
    QTabBar *bar = probe(w()).form()->tabWidget->tabBar();
    QCOMPARE(bar->tabText(0), QStringLiteral("1-AMP"));
    QCOMPARE(bar->tabText(6), QStringLiteral("7-IN/ENH/OUT"));
    QCOMPARE(bar->tabText(15), QStringLiteral("16-MISC"));

    probe(w()).setModified(false);
    // The action is checkable, so triggering it again turns it off. The titles must go back to the
    // plain names, without the number and dash that were put in front.
    number->trigger();
    QVERIFY(!bit(r, kNumberPagesBit));
    QCOMPARE(r.options, others);
    QVERIFY(probe(w()).isModified());
    QCOMPARE(bar->tabText(0), QStringLiteral("AMP"));
    QCOMPARE(bar->tabText(15), QStringLiteral("MISC"));
}

void TestPageEditor::pageMappingCheckBox()
{
    const ConfigRecord &r = probe(w()).record();
    QCheckBox *mapping = probe(w()).pageMappingCheckBox();
    QPushButton *edit = probe(w()).editMappingPushButton();
    QVERIFY(!mapping->isChecked());
    // The button must be hidden while mapping is off. isHidden() is used because it does not
    // depend on whether the window itself is on screen.
    QVERIFY(edit->isHidden());
    const uint32_t others = r.options;

    mapping->click();
    QVERIFY(bit(r, kPageMappingBit));
    QCOMPARE(r.options & ~(1u << kPageMappingBit), others);
    QVERIFY(probe(w()).isModified());
    QVERIFY(!edit->isHidden());

    probe(w()).setModified(false);
    mapping->click();
    // Turning the box on and off again must restore the options word exactly.
    QCOMPARE(r.options, others);
    QVERIFY(probe(w()).isModified());
    QVERIFY(edit->isHidden());

    // The refresh shows the bit without writing.
    probe(w()).changeRecord([](ConfigRecord &r) { r.options |= 1u << kPageMappingBit; });
    probe(w()).setModified(false);
    probe(w()).pageEditor().showConfig(-1);
    QVERIFY(mapping->isChecked());
    QVERIFY(!edit->isHidden());
    QVERIFY(!probe(w()).isModified());
}

void TestPageEditor::headerColours_data()
{
    QTest::addColumn<int>("knobs1to5");
    QTest::addColumn<int>("knobs6to8");
    QTest::addColumn<int>("switches");
    QTest::newRow("defaults") << 0xFFE0 << 0xFD14 << 0xA51F;
    // Takes in both ends of the range. White, 0xFFFF, becomes 248, 252, 248 and calls for black
    // text; black calls for white text.
    QTest::newRow("black, white, red") << 0x0000 << 0xFFFF << 0xF800;
    QTest::newRow("mixed") << 0x1234 << 0x07E0 << 0x001F;
}

void TestPageEditor::headerColours()
{
    QFETCH(int, knobs1to5);
    QFETCH(int, knobs6to8);
    QFETCH(int, switches);
    probe(w()).changeRecord([&](ConfigRecord &r) {
        r.setDisplayColor(0, uint16_t(knobs1to5));
        r.setDisplayColor(1, uint16_t(knobs6to8));
        r.setDisplayColor(2, uint16_t(switches));
    });
    for (int p : {0, 7, 15}) {
        for (int c = 0; c < kColumns; ++c) {
            // Columns 0 to 4 use the first display colour, 5 to 7 the second and the four switch
            // columns 8 to 11 the third.
            const int rgb565 = c < 5 ? knobs1to5 : c < 8 ? knobs6to8 : switches;
            // The conversion is written out here so that it does not depend on the code under
            // test. For 0xFD14 the red bits give 248, the green bits 40 * 4 = 160 and the blue
            // bits 20 * 8 = 160.
            const QColor colour(((rgb565 >> 8) & 0xF8), ((rgb565 >> 3) & 0xFC),
                                ((rgb565 << 3) & 0xFF));
            const auto header = probe(w()).pageWidgets(p).headerItem(Qt::Horizontal, c);
            // The colour alone is not enough: a brush without a pattern paints nothing, even if
            // its colour is the expected one.
            QCOMPARE(header->background().style(), Qt::SolidPattern);
            QCOMPARE(header->background().color(), colour);
            QCOMPARE(header->foreground().color(), readableOn(colour));
        }
    }
    QVERIFY(!probe(w()).isModified());
}

void TestPageEditor::disabledListIsRepolished()
{
    // "Page up" on column 2 disables that column's switch block list.
    PageCells &pw = probe(w()).pageWidgets(0);
    QComboBox *block = pw.switchBlock[2];
    QVERIFY(block->isEnabled());
    // Taken before the list is disabled, as the reference for the checks below.
    const QImage enabledShot = block->grab().toImage();
    QVERIFY(choose(pw.clickAction[2], 14));
    QVERIFY(!block->isEnabled());
    const QImage shot = block->grab().toImage();
    QVERIFY(!shot.isNull());
    // The disabled rule of the style sheet: black on black, all across.
    for (const QPoint at :
         {QPoint(shot.width() / 4, shot.height() / 2), QPoint(shot.width() / 2, shot.height() / 2),
          QPoint(shot.width() / 8, shot.height() / 3)}) {
        // The points are fractions of the grabbed image and not of the widget, so they also fit a
        // screen with scaled pixels.
        QCOMPARE(shot.pixelColor(at), QColor(Qt::black));
        // The same spot must not be black while the list is enabled; otherwise a letter or a dark
        // frame at that place could make the check pass.
        QVERIFY(enabledShot.pixelColor(at) != QColor(Qt::black));
    }
    // Enabled again: no longer black.
    pw.switchGlobal[2]->click();
    // Clearing the global box puts the click action back to "Block/Param", and that is what
    // enables the list again.
    QVERIFY(block->isEnabled());
    const QImage again = block->grab().toImage();
    QVERIFY(again.pixelColor(again.width() / 4, again.height() / 2) != QColor(Qt::black));
}

void TestPageEditor::wheelChangesNothing()
{
    const ConfigRecord &r = probe(w()).record();
    const QByteArray before = image(r);
    PageCells &pw = probe(w()).pageWidgets(0);
    for (QComboBox *list : {pw.knobBlock[0], pw.knobParam[0], pw.clickAction[1], pw.longPress[2],
                            pw.doubleClick[3], pw.switchParam[0]}) {
        const int index = list->currentIndex();
        sendWheel(list, -120);
        sendWheel(list, 120);
        // One turn down and one up would cancel each other out and could hide a list that reacts.
        // The second turn up leaves a net movement of one step.
        sendWheel(list, 120);
        QCOMPARE(list->currentIndex(), index);

        // The same wheel turns a plain list holding the same items.
        QComboBox plain;
        // Shares the items of the real list without owning them, so the two differ in their class
        // and not in what they can select.
        plain.setModel(list->model());
        plain.setCurrentIndex(index);
        sendWheel(&plain, -120);
        // Proves that the event sent by sendWheel() is effective. Without this, the checks above
        // would also pass if the event reached nothing.
        QVERIFY(plain.currentIndex() != index);
    }
    QCOMPARE(image(r), before);
    QVERIFY(!probe(w()).isModified());

    QTabBar *bar = probe(w()).form()->tabWidget->tabBar();
    bar->setCurrentIndex(3);
    sendWheel(bar, -120);
    sendWheel(bar, 120);
    sendWheel(bar, 120);
    QCOMPARE(bar->currentIndex(), 3);
    QCOMPARE(probe(w()).form()->tabWidget->currentIndex(), 3);
    // The same counter-check for the tab bar: with five tabs, position 3 still has a neighbour on
    // either side to move to.
    QTabBar plainBar;
    for (int i = 0; i < 5; ++i)
        plainBar.addTab(QString::number(i));
    plainBar.setCurrentIndex(3);
    sendWheel(&plainBar, -120);
    QVERIFY(plainBar.currentIndex() != 3);
}

using DocumentEdit = std::function<void(ConfigDocument &)>;
using GridEdit = std::function<void(PageGridModel &shown, ConfigDocument &document)>;
// The test tables keep their values by meta type, so both function types must be declared before a
// column can hold them. The macro has to stand at global scope, outside the class and any
// namespace.
Q_DECLARE_METATYPE(DocumentEdit)
Q_DECLARE_METATYPE(GridEdit)

void TestPageEditor::documentChangesAreShown_data()
{
    QTest::addColumn<DocumentEdit>("edit");
    // The edits below capture this text by value. They run after this function has returned, when
    // a reference to it would no longer be valid.
    const QString step = QStringLiteral("step");
    const auto add
        = [](const char *name, const DocumentEdit &edit) { QTest::newRow(name) << edit; };
    add("knob block of a hidden page",
        [=](ConfigDocument &d) { d.setControlBlock(9, 3, true, 110, step); });
    add("switch parameter of the shown page",
        [=](ConfigDocument &d) { d.setControlParam(0, 2, false, 31, step); });
    add("click action", [=](ConfigDocument &d) {
        d.setSwitchAction(ConfigDocument::SwitchAction::Click, 6, 14, step);
    });
    add("knob made global", [=](ConfigDocument &d) { d.setGlobalColumn(5, true, true, step); });
    add("switch per page again",
        [=](ConfigDocument &d) { d.setGlobalColumn(9, false, false, step); });
    // The clip is taken when the edit runs, from the record as it is then, and not while the table
    // is being built.
    add("control pasted", [=](ConfigDocument &d) {
        d.putControl(ControlClip::take(d.record(), ControlClip::Kind::Knob, 4, 1), 12, 7, step);
    });
    add("page renamed",
        [=](ConfigDocument &d) { d.setPageName(11, QStringLiteral("SOLO"), step); });
    // Page 1 is a special target: it holds the entries of all global columns, so a change there
    // can alter what the other fifteen pages show.
    add("page copied over page 1", [=](ConfigDocument &d) { d.copyPage(6, 0, step); });
    add("page copied", [=](ConfigDocument &d) { d.copyPage(6, 13, step); });
    add("page moved", [=](ConfigDocument &d) { d.movePage(2, 10, step); });
    add("pages numbered",
        [=](ConfigDocument &d) { d.setOption(OptionBits::kNumberPages, true, step); });
    add("page count", [=](ConfigDocument &d) { d.setPageCount(6, step); });
    add("CC channel and mapping", [=](ConfigDocument &d) {
        d.setCcChannel(7, step);
        d.setOption(OptionBits::kPageMappingEnabled, true, step);
    });
    add("display colours", [=](ConfigDocument &d) {
        d.editSettings(step, [](ConfigRecord &r) { r.setDisplayColor(1, 0x001F); });
    });
    add("whole record", [=](ConfigDocument &d) {
        // Builds a complete record apart from the document's own and hands it over as a whole, so
        // the widgets must follow a change in which any field may differ.
        ConfigRecord empty;
        empty.makeBlank();
        empty.loadImage(BuiltinConfigs::emptyImage());
        d.replaceRecord(empty, QString(), step, true);
    });
}

void TestPageEditor::documentChangesAreShown()
{
    // Every page built: the built pages must follow, the hidden ones at once
    // or when they are next shown.
    QFETCH(DocumentEdit, edit);
    // Asks for each page once so that all of them exist before the edit. A page built afterwards
    // would read the new record anyway and prove nothing.
    for (int p = 0; p < kPages; ++p)
        probe(w()).pageWidgets(p);
    edit(probe(w()).document());
    const ConfigRecord &r = probe(w()).record();
    // Goes through the editor for each page, so a hidden page may be updated at this moment; what
    // counts is that it is right when it is asked for.
    const QString mismatch = gridMismatch(w());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    QTabBar *bar = probe(w()).form()->tabWidget->tabBar();
    for (int p = 0; p < kPages; ++p) {
        QCOMPARE(bar->tabText(p), PageOperations::pageTitle(r, p));
        QCOMPARE(bar->tabTextColor(p),
                 p < r.pageCount() ? Rgb565::toColor(r.pageColors[p]) : QColor(Qt::darkGray));
        // Column 6 belongs to the second group of headers, which takes display colour 1, the one
        // altered by the "display colours" row.
        const auto header = probe(w()).pageWidgets(p).headerItem(Qt::Horizontal, 6);
        QCOMPARE(header->background().color(), Rgb565::toColor(r.displayColor(1)));
    }
    QCOMPARE(probe(w()).pageCountList()->currentText(), QString::number(r.pageCount()));
    QCOMPARE(probe(w()).ccChannelList()->currentText(), QString::number(r.ccChannel()));
    QCOMPARE(probe(w()).pageMappingCheckBox()->isChecked(),
             r.option(OptionBits::kPageMappingEnabled));
    QCOMPARE(probe(w()).form()->actionNumber_pages->isChecked(), r.numberPages());
    QVERIFY(probe(w()).areHandlersArmed());
}

void TestPageEditor::gridEditIsToldOnce()
{
    // The grid writes through the document and then shows what the document
    // tells: one change, one step, nothing written back by the refresh.
    ConfigDocument &document = probe(w()).document();
    int changes = 0;
    QStringList steps;
    // The connection is kept because the function captures local variables by reference and the
    // document outlives this test. It has to be disconnected before they go out of scope.
    const auto counting = connect(&document, &ConfigDocument::changed, [&] { ++changes; });
    const auto stepping
        = connect(&document, &ConfigDocument::edited, [&](const QString &s) { steps << s; });
    PageCells &page = probe(w()).pageWidgets(0);
    QVERIFY(choose(page.knobBlock[2], 110));
    // A second signal here would mean that the refresh following the edit had written a value back
    // to the document.
    QCOMPARE(changes, 1);
    QCOMPARE(steps, QStringList{QStringLiteral("Set knob 3 block")});
    // A switch made per page again: its click action goes back to
    // "Block/Param" in the same step.
    QVERIFY(choose(page.clickAction[1], 14));
    page.switchGlobal[1]->click();
    // One for the block, one for the click action and one for the global box. The last click
    // changes two things, the flag and the action, but they must be told as one change and one
    // undoable text.
    QCOMPARE(changes, 3);
    QCOMPARE(steps.last(), QStringLiteral("Make switch 2 per page"));
    QCOMPARE(int(probe(w()).record().clickActions[1]), kBlockParam);
    QCOMPARE(page.clickAction[1]->currentData().toInt(), kBlockParam);
    // Must come before the end of the function: a later change of the document would otherwise
    // call into variables that no longer exist.
    disconnect(counting);
    disconnect(stepping);
}

void TestPageEditor::gridRefreshesOnlyWhatChanged_data()
{
    // What the grid of page 1 (shown, edited) and of page 6 tell their views:
    // the columns of each range of changed cells.
    QTest::addColumn<GridEdit>("edit");
    // Each text is the first and last column of one reported range, such as "5-5" for column 5
    // alone. An empty list means that the model must report no changed cells at all.
    QTest::addColumn<QStringList>("shownPage");
    QTest::addColumn<QStringList>("otherPage");
    QTest::addColumn<QString>("step");
    QTest::newRow("knob block of its own page") << GridEdit([](PageGridModel &m, ConfigDocument &) {
        // A QVERIFY that fails inside this function leaves just the function, not the test. The
        // failure is recorded, and the comparisons after the call still run.
        QVERIFY(m.setData(m.index(PageWidgets::RowKnobBlock, 2), 110, PageGridModel::IdRole));
    }) << QStringList{"2-2"} << QStringList() << QStringLiteral("Set knob 3 block");
    QTest::newRow("knob made global: every page") << GridEdit([](PageGridModel &m,
                                                                 ConfigDocument &) {
        QVERIFY(m.setData(m.index(PageWidgets::RowKnobGlobal, 5), Qt::Checked, Qt::CheckStateRole));
    }) << QStringList{"5-5"} << QStringList{"5-5"} << QStringLiteral("Make knob 6 global");
    QTest::newRow("long press action: every page")
        << GridEdit([](PageGridModel &m, ConfigDocument &) {
               QVERIFY(m.setData(m.index(PageWidgets::RowLongPress, 8), 9, Qt::EditRole));
           })
        << QStringList{"8-8"} << QStringList{"8-8"}
        << QStringLiteral("Set switch 9 long press action");
    // The channel is shown outside the grid, so redrawing any cell for it would be wasted work.
    QTest::newRow("CC channel: headers only")
        << GridEdit([](PageGridModel &, ConfigDocument &d) { d.setCcChannel(9, QString()); })
        << QStringList() << QStringList() << QString();
    QTest::newRow("other page renamed: its spoken names")
        << GridEdit([](PageGridModel &, ConfigDocument &d) {
               // Index 5 is page 6, the second page being watched. All twelve columns of it are
               // reported, while page 1 must stay silent.
               d.setPageName(5, QStringLiteral("SOLO"), QString());
           })
        << QStringList() << QStringList{"0-11"} << QString();
}

void TestPageEditor::gridRefreshesOnlyWhatChanged()
{
    QFETCH(GridEdit, edit);
    QFETCH(QStringList, shownPage);
    QFETCH(QStringList, otherPage);
    QFETCH(QString, step);
    PageEditor &editor = probe(w()).pageEditor();
    PageGridModel &shown = *editor.page(0).model;
    // Both pages are asked for before the spies exist, so the signals sent while a page is being
    // filled are not counted.
    PageGridModel &other = *editor.page(5).model;
    const auto columnsOf = [](QSignalSpy &spy) {
        QStringList ranges;
        // The first two arguments of dataChanged are the top left and bottom right cell of the
        // range. Ranges are listed in the order in which they were sent, so two separate signals
        // cannot pass for one.
        for (const QList<QVariant> &args : spy)
            ranges << QStringLiteral("%1-%2")
                          .arg(args.at(0).toModelIndex().column())
                          .arg(args.at(1).toModelIndex().column());
        return ranges;
    };
    QSignalSpy shownSpy(&shown, &QAbstractItemModel::dataChanged);
    QSignalSpy otherSpy(&other, &QAbstractItemModel::dataChanged);
    QSignalSpy steps(&probe(w()).document(), &ConfigDocument::edited);
    edit(shown, probe(w()).document());
    QCOMPARE(columnsOf(shownSpy), shownPage);
    QCOMPARE(columnsOf(otherSpy), otherPage);
    if (!step.isEmpty()) {
        // A row that names a step expects it exactly once; the rows that edit the document
        // directly leave the name out and skip this check.
        QCOMPARE(steps.count(), 1);
        QCOMPARE(steps.first().first().toString(), step);
    }
}

// Supplies main() together with the application object that widgets need. The generated code is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestPageEditor)
#include "tst_pageeditor.moc"

// Operations on whole pages: moving and copying pages (the packed settings
// stay at their bytes), names, and the tab bar's commands on a real window:
// dragging tabs, renaming by double-click, the context menu and page colours.

#include "editor/pageeditor.h"
#include "editor/pagecommands.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/pageoperations.h"
#include "config/rgb565.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "testsupport.h"
#include "windowfixture.h"
#include "windowprobe.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QTabBar>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {
// Byte layout of the record as the tests expect it, written out by hand so that expected images do
// not depend on the code under test. A page is 24 entries of 4 bytes, then the name at byte 96,
// which leaves 12 bytes for it in the 108. Page p starts at 4 + p * 108, so page 2 starts at 112.
constexpr int kPages = 16;
constexpr int kEntries = 24;
constexpr int kPagesOffset = 4;
constexpr int kPageSize = 108;
constexpr int kNameOffset = 96; // within a page
// Number of name bytes that setPageName may write. As an index it also addresses the last, twelfth
// byte of the name, which has to keep its value.
constexpr int kNameWritable = 11;

// Record offsets of the bytes that carry the packed settings: the spare byte
// of page 1's 24 entries and of page 2's first two.
QList<int> carrierOffsets()
{
    // The result is 26 offsets: 5, 9, ... 97 on page 1, then 113 and 117 on page 2. Operations
    // that touch page 1 or 2 must leave these bytes in place while the entries around them change.
    QList<int> offsets;
    for (int e = 0; e < kEntries; ++e)
        offsets << kPagesOffset + e * 4 + 1;
    offsets << kPagesOffset + kPageSize + 1 << kPagesOffset + kPageSize + 5;
    return offsets;
}

QByteArray image(const ConfigRecord &r)
{
    // Copies the raw memory of the record, so a comparison of two images also catches stray writes
    // to fields that no getter would reveal.
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof(r)));
}

QByteArray pageBytes(const QByteArray &img, int page)
{
    return img.mid(kPagesOffset + page * kPageSize, kPageSize);
}

// The image once its pages are in `order` (order[q] = old index of the page
// now at q), with the carrier bytes kept where they were.
QByteArray withPages(const QByteArray &img, const QList<int> &order)
{
    // Pages are read from the untouched `img` and written to `result`, so a page that has already
    // been replaced can still be a source. That is why `order` need not be a permutation: a copy
    // names the same old index twice.
    QByteArray result = img;
    for (int q = 0; q < kPages; ++q)
        result.replace(kPagesOffset + q * kPageSize, kPageSize, pageBytes(img, order.at(q)));
    // Must come after the page loop, which also overwrites the carrier bytes of pages 1 and 2.
    // Here they get their old values back.
    for (int offset : carrierOffsets())
        result[offset] = img.at(offset);
    return result;
}

QList<int> listMove(int from, int to)
{
    // Removes the page at `from` and reinserts it at `to`, so the pages between shift by one. For
    // 3 to 8 the order becomes 0, 1, 2, 4, 5, 6, 7, 8, 3, 9 and so on.
    QList<int> order;
    for (int i = 0; i < kPages; ++i)
        order << i;
    order.move(from, to);
    return order;
}

// A record in which every byte of every page is telling: distinct blocks,
// parameters, spare bytes and names, and settings away from their defaults.
ConfigRecord distinctRecord()
{
    ConfigRecord r;
    // Clears the bytes that are not assigned below as well, so that images taken from the record
    // are reproducible.
    std::memset(static_cast<void *>(&r), 0, sizeof(r));
    r.version = 8;
    for (int p = 0; p < kPages; ++p) {
        for (int e = 0; e < kEntries; ++e) {
            ControlAssignment &a = r.pages[p].controls[e];
            // Gives values from 100 to 170. Each page starts its run at a different value (page 1
            // at 100, page 2 at 105, page 16 at 104), so two swapped pages cannot look alike.
            a.block = uint8_t(100 + (p * 5 + e) % 71);
            // Wraps past 255 on the last page (15 * 16 + 23 = 263 becomes 7), but for a given
            // entry the value still differs on all 16 pages.
            a.spare = uint8_t(p * 16 + e);
            a.param = uint16_t(p * 100 + e);
        }
        // The longest name, "Page 16", has 7 characters, so zeros follow it up to the last byte.
        // That twelfth byte gets a letter of its own per page, which shows whether it travels with
        // its page and whether a rename leaves it alone.
        const QByteArray name = QStringLiteral("Page %1").arg(p + 1).toLatin1();
        std::memcpy(r.pages[p].name, name.constData(), std::size_t(name.size()));
        r.pages[p].name[kNameWritable] = char('a' + p);
    }
    // The packed settings have to be set after the loop above, because they live in spare bytes
    // that the loop fills.
    r.setKnobScreenTimeout(1234);
    r.setPopupTimeout(4321);
    r.setCcChannel(7);
    for (int i = 0; i < 8; ++i)
        r.setDisplayColor(i, uint16_t(0x1000 + i * 0x0111));
    r.setMaxKnobAcceleration(37.5f);
    r.setPageCount(11);
    r.options = 0x2A5A5A5Au;
    // Repeats 0 to 15 followed by 255, so the map holds every page index as well as a value that
    // is no page index. The image comparison shows that moving or copying pages leaves the map
    // unchanged.
    for (int i = 0; i < 768; ++i)
        r.presetPageMap[i] = uint8_t(i % 17 == 16 ? 255 : i % 17);
    for (int c = 0; c < 12; ++c) {
        r.clickActions[c] = uint8_t(1 + c);
        r.longPressActions[c] = uint8_t(20 + c);
        r.doubleClickActions[c] = uint8_t(30 + c);
    }
    for (int p = 0; p < kPages; ++p)
        r.pageColors[p] = uint16_t(0x0841 * p);
    r.screenSaverTimeout = 99000;
    return r;
}

// The packed settings in decoded form. Comparing them next to the raw image checks that the
// getters still find their values after an operation.
struct Settings
{
    uint16_t knob, popup;
    int channel;
    uint16_t colors[8];
    float acceleration;
    uint8_t pageCount;
};

Settings settingsOf(const ConfigRecord &r)
{
    // The initialisers follow the order of the fields. The colours start out as zeros and are
    // filled in by the loop.
    Settings s{r.knobScreenTimeout(),   r.popupTimeout(), r.ccChannel(), {},
               r.maxKnobAcceleration(), r.pageCount()};
    for (int i = 0; i < 8; ++i)
        s.colors[i] = r.displayColor(i);
    return s;
}

// A failing QCOMPARE returns from this helper only. The calling test is marked as failed but
// carries on with its next statement.
void compareSettings(const ConfigRecord &r, const Settings &s)
{
    QCOMPARE(r.knobScreenTimeout(), s.knob);
    QCOMPARE(r.popupTimeout(), s.popup);
    QCOMPARE(r.ccChannel(), s.channel);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(r.displayColor(i), s.colors[i]);
    QCOMPARE(r.maxKnobAcceleration(), s.acceleration);
    QCOMPARE(r.pageCount(), s.pageCount);
}

// Selects the entry whose user data equals `data`, and returns false without touching the list if
// there is none. Selecting the entry that is already current emits no change signal, so callers
// must pick a different value to trigger an edit.
bool choose(QComboBox *list, int data)
{
    const int index = list->findData(data, Qt::UserRole, Qt::MatchExactly);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}

// What an input or colour dialog showed.
struct DialogSeen
{
    bool shown = false;
    QString title;
    QString label;
    QString text;
    QColor color;
};
} // namespace

// The usual pattern is to take an image of the record, derive the expected image by hand, run one
// operation and compare all bytes, so unwanted side effects fail a test too. The window tests work
// on one shared window that init() resets before each data row. Answers to menus and dialogs are
// set up before the click that opens them, since the click may not return until they are closed.
class TestPageOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { fixture.tearDown(); }

    // Without a window.
    void movePage_data();
    void movePage();
    void copyPage_data();
    void copyPage();
    void setPageName_data();
    void setPageName();
    void pageNameOfTwelveBytes();

    // On the window.
    void moveTab_data();
    void moveTab();
    void globalColumnFollowsPageOne();
    void renameByDoubleClick_data();
    void renameByDoubleClick();
    void contextMenuEntries();
    void contextMenuCopy_data();
    void contextMenuCopy();
    void contextMenuRename();
    void setPageColor_data();
    void setPageColor();
    void resetPageColors();
    void contextMenuIgnoresNullPosition();

private:
    MainWindow &w() { return fixture.window(); }
    // Looked up anew on each call through the window's form, so no pointer has to be kept between
    // tests.
    QTabBar *bar() { return probe(w()).form()->tabWidget->tabBar(); }
    // Right-clicks tab `index` (the event goes on to the tab widget).
    void rightClickTab(int index);
    WindowFixture fixture;
};

void TestPageOperations::initTestCase()
{
    // Wide enough for all 16 tabs to be on screen.
    fixture.setUp(WindowFixture::Window::Shared, QSize(2400, 900));
}

void TestPageOperations::init()
{
    // Runs before every test function and every data row. The window tests rely on it for the
    // initial page names, such as "CAB" on page 4, and for an unmodified record.
    fixture.reset();
}

void TestPageOperations::rightClickTab(int index)
{
    // The event carries the position both in the bar's own coordinates and on the screen.
    // sendEvent delivers it synchronously, so a menu run from the handler is finished before this
    // method returns.
    const QPoint at = bar()->tabRect(index).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar()->mapToGlobal(at));
    QApplication::sendEvent(bar(), &event);
}

// --- Without a window -------------------------------------------------------

void TestPageOperations::movePage_data()
{
    // Rows are named by page number from 1, while the data holds indexes from 0. Moves to or from
    // pages 1 and 2 disturb the pages that carry the packed settings; 4 to 9 and back stay clear
    // of them.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("page 1 to 16") << 0 << 15;
    QTest::newRow("page 16 to 1") << 15 << 0;
    QTest::newRow("page 1 to 2") << 0 << 1;
    QTest::newRow("page 2 to 1") << 1 << 0;
    QTest::newRow("page 4 to 9") << 3 << 8;
    QTest::newRow("page 9 to 4") << 8 << 3;
    QTest::newRow("in place") << 6 << 6;
}

void TestPageOperations::movePage()
{
    QFETCH(int, from);
    QFETCH(int, to);
    ConfigRecord r = distinctRecord();
    const QByteArray before = image(r);
    const Settings settings = settingsOf(r);

    PageOperations::movePage(r, from, to);
    // For "page 1 to 2" the two pages trade places, yet bytes 5, 9, ... 97 and 113, 117 have to
    // hold what they held before.
    QCOMPARE(image(r), withPages(before, listMove(from, to)));
    compareSettings(r, settings);
    for (int offset : carrierOffsets())
        QCOMPARE(image(r).at(offset), before.at(offset));
}

void TestPageOperations::copyPage_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    // Copying onto page 1 or 2 would overwrite carrier bytes, and copying from them would pick
    // carrier bytes up as the source. The last row checks that a page copied onto itself changes
    // nothing.
    QTest::newRow("page 5 over page 1") << 4 << 0;
    QTest::newRow("page 1 over page 5") << 0 << 4;
    QTest::newRow("page 16 over page 2") << 15 << 1;
    QTest::newRow("page 2 over page 1") << 1 << 0;
    QTest::newRow("page 1 over page 2") << 0 << 1;
    QTest::newRow("onto itself") << 3 << 3;
}

void TestPageOperations::copyPage()
{
    QFETCH(int, source);
    QFETCH(int, target);
    ConfigRecord r = distinctRecord();
    const QByteArray before = image(r);
    const Settings settings = settingsOf(r);

    PageOperations::copyPage(r, source, target);
    // For source 4 and target 0 the order is 4, 1, 2, 3, 4, 5 and so on: the target slot shows the
    // source page and all others stay.
    QList<int> order;
    for (int i = 0; i < kPages; ++i)
        order << (i == target ? source : i);
    QCOMPARE(image(r), withPages(before, order));
    compareSettings(r, settings);
    QCOMPARE(PageOperations::pageName(r, target), PageOperations::pageName(r, source));
}

void TestPageOperations::setPageName_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("stored"); // the 11 bytes written
    QTest::addColumn<QString>("shown"); // what is read back

    // Fills up to 11 bytes with zeros, so the expected bytes also show that the remains of a
    // longer old name are cleared. The argument must not exceed 11 bytes.
    auto padded = [](const QByteArray &b) { return b + QByteArray(kNameWritable - b.size(), 0); };
    QTest::newRow("short") << "Lead" << padded("Lead") << "Lead";
    QTest::newRow("11 characters") << "ABCDEFGHIJK" << QByteArray("ABCDEFGHIJK") << "ABCDEFGHIJK";
    QTest::newRow("15 characters keep 11")
        << "ABCDEFGHIJKLMNO" << QByteArray("ABCDEFGHIJK") << "ABCDEFGHIJK";
    QTest::newRow("empty") << "" << padded("") << "";
    // The first letter takes two bytes, so with "berdrive1" the name is exactly 11 bytes long and
    // the final "2" is dropped. The literals are split because a hex escape would otherwise
    // swallow the "be" that follows as further hex digits.
    QTest::newRow("umlaut ends on byte 11") << QString::fromUtf8("\xC3\x9C"
                                                                 "berdrive12")
                                            << QByteArray("\xC3\x9C"
                                                          "berdrive1")
                                            << QString::fromUtf8("\xC3\x9C"
                                                                 "berdrive1");
    // Ten letters leave one byte, too few for the three of the euro sign. The whole character is
    // dropped and byte 11 becomes zero.
    QTest::newRow("euro sign would straddle byte 11")
        << QString::fromUtf8("ABCDEFGHIJ\xE2\x82\xAC") << padded("ABCDEFGHIJ") << "ABCDEFGHIJ";
    // Six letters need 12 bytes, so five are kept in 10 bytes and one zero follows.
    QTest::newRow("two-byte letters only")
        << QString::fromUtf8("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4")
        << padded("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4")
        << QString::fromUtf8("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4");
    // Three of the four letters fit in 9 bytes, and two zeros follow.
    QTest::newRow("three-byte letters")
        << QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE")
        << padded("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E")
        << QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    // A character outside the basic plane is never split into its two
    // UTF-16 halves (the lone first half would be stored as '?').
    QTest::newRow("ten letters and an emoji")
        << QString::fromUtf8("ABCDEFGHIJ\xF0\x9F\x98\x80") << padded("ABCDEFGHIJ") << "ABCDEFGHIJ";
    // Each emoji takes 4 bytes in UTF-8. Two make 8, and the third would need 12.
    QTest::newRow("emoji first") << QString::fromUtf8(
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
                                 << padded("\xF0\x9F\x98\x80\xF0\x9F\x98\x80")
                                 << QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
}

void TestPageOperations::setPageName()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, stored);
    QFETCH(QString, shown);
    // Checks the data row itself: with any other length the replace() below would shift the rest
    // of the expected image.
    QCOMPARE(stored.size(), kNameWritable);
    ConfigRecord r = distinctRecord();
    const int page = 6;
    const QByteArray before = image(r);

    const QString result = PageOperations::setPageName(r, page, answer);
    // For page index 6 this is 4 + 648 + 96 = 748.
    const int nameAt = kPagesOffset + page * kPageSize + kNameOffset;
    QByteArray expected = before;
    expected.replace(nameAt, kNameWritable, stored);
    QCOMPARE(QByteArray(r.pages[page].name, kNameWritable), stored);
    QCOMPARE(image(r), expected); // the 12th byte is never written
    QCOMPARE(result, shown);
    // With the 12th byte zero the name reads back as shown.
    r.pages[page].name[kNameWritable] = 0;
    // Without the zero, a name that fills all 11 bytes would read back with the "g" that
    // distinctRecord() put in byte 12.
    QCOMPARE(PageOperations::pageName(r, page), shown);
}

void TestPageOperations::pageNameOfTwelveBytes()
{
    ConfigRecord r = distinctRecord();
    // Copies 12 letters without the literal's terminating zero. The name then has no end mark, and
    // reading must stop at the end of the field instead of running into the next page.
    std::memcpy(r.pages[2].name, "ABCDEFGHIJKL", 12);
    QCOMPARE(PageOperations::pageName(r, 2), QStringLiteral("ABCDEFGHIJKL"));
}

// --- On the window ----------------------------------------------------------

void TestPageOperations::moveTab_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("numbered");
    QTest::newRow("page 1 to 16") << 0 << 15 << false;
    QTest::newRow("page 1 to 16, numbered") << 0 << 15 << true;
    QTest::newRow("page 16 to 1, numbered") << 15 << 0 << true;
    QTest::newRow("page 3 to 10") << 2 << 9 << false;
    QTest::newRow("page 10 to 3, numbered") << 9 << 2 << true;
}

void TestPageOperations::moveTab()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, numbered);
    // A reference to the window's own record, so the checks further down see the state after the
    // move. The lambda's parameter of the same name hides it while the record is changed.
    const ConfigRecord &r = probe(w()).record();
    probe(w()).changeRecord([numbered](ConfigRecord &r) {
        // Hues from 0 to 300 give each position its own colour, so a colour that wrongly moved
        // along with its page would be noticed.
        for (int p = 0; p < kPages; ++p)
            r.pageColors[p] = Rgb565::fromColor(QColor::fromHsv(p * 20, 200, 250));
        r.setNumberPages(numbered);
    });
    // Preparing the record must not count as a change; otherwise the isModified() check after the
    // move would prove nothing.
    probe(w()).setModified(false);
    QTabWidget *tabs = probe(w()).form()->tabWidget;

    const QByteArray before = image(r);
    const Settings settings = settingsOf(r);
    QList<PageCells *> widgets;
    QStringList titles, names;
    for (int p = 0; p < kPages; ++p) {
        // Keeps the addresses, so that the loop after the move can tell whether the same cell
        // objects changed position or their contents were merely rewritten.
        widgets << &probe(w()).pageWidgets(p);
        titles << tabs->tabText(p);
        names << PageOperations::pageName(r, p);
    }

    // Moves the tab from code. QTabBar emits tabMoved just as it does when a tab is dragged, and
    // the tab widget moves its page along.
    bar()->moveTab(from, to);

    const QList<int> order = listMove(from, to);
    QCOMPARE(image(r), withPages(before, order));
    compareSettings(r, settings);
    QVERIFY(probe(w()).isModified());
    for (int q = 0; q < kPages; ++q) {
        QCOMPARE(&probe(w()).pageWidgets(q), widgets.at(order.at(q)));
        QCOMPARE(tabs->widget(q), probe(w()).pageWidgets(q).page);
        QCOMPARE(PageOperations::pageName(r, q), names.at(order.at(q)));
        // A numbered title is made of the new position and the page's own name. After page 1 moves
        // to 16, the first tab reads "1-AMP ADV". Without numbers the old title simply travels
        // with its page.
        if (numbered)
            QCOMPARE(tabs->tabText(q),
                     QStringLiteral("%1-%2").arg(q + 1).arg(names.at(order.at(q))));
        else
            QCOMPARE(tabs->tabText(q), titles.at(order.at(q)));
    }

    // The grid now at `to` edits the page now at `to`.
    const int block = r.pages[to].controls[1].block == 135 ? 152 : 135;
    // The value is chosen to differ from the current block, so the selection is a real change and
    // reaches the record. If the cells still pointed at their old page, the edit would land
    // elsewhere.
    QVERIFY(choose(probe(w()).pageWidgets(to).knobBlock[1], block));
    QCOMPARE(int(r.pages[to].controls[1].block), block);
    // A newly chosen block starts with parameter 0, whatever parameter the old block had.
    QCOMPARE(int(r.pages[to].controls[1].param), 0);

    // Colours belong to positions: the next refresh colours by position.
    probe(w()).pageEditor().showConfig(-1);
    for (int q = 0; q < kPages; ++q)
        QCOMPARE(bar()->tabTextColor(q), Rgb565::toColor(r.pageColors[q]));
}

void TestPageOperations::globalColumnFollowsPageOne()
{
    const ConfigRecord &r = probe(w()).record();
    // Switched on from page 4, the option has to show on other pages as well: page 10 now displays
    // the function of page 1.
    probe(w()).pageWidgets(3).knobGlobal[0]->click();
    QVERIFY(r.option(0));
    QCOMPARE(probe(w()).pageWidgets(9).knobParam[0]->currentText(), QStringLiteral("Drive"));

    bar()->moveTab(0, 5);
    // "AMP ADV" is page 1 now: its knob function of column 0 (106/42) is
    // the one of every page.
    QCOMPARE(PageOperations::pageName(r, 0), QStringLiteral("AMP ADV"));
    QVERIFY(r.option(0));
    QCOMPARE(int(r.pages[0].controls[0].param), 42);
    probe(w()).pageEditor().showConfig(-1);
    for (int p = 0; p < kPages; ++p) {
        QCOMPARE(probe(w()).pageWidgets(p).knobParam[0]->currentData().toInt(), 42);
        QVERIFY(probe(w()).pageWidgets(p).knobGlobal[0]->isChecked());
    }
    // Editing any page writes the new page 1.
    QVERIFY(choose(probe(w()).pageWidgets(5).knobParam[0], 21));
    // The edit is made on the sixth tab but is stored in page 1, because the column is global. The
    // sixth page is the former page 1 and keeps the parameter 1 it brought along.
    QCOMPARE(int(r.pages[0].controls[0].param), 21);
    QCOMPARE(int(r.pages[5].controls[0].param), 1);
}

void TestPageOperations::renameByDoubleClick_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("stored");

    auto padded = [](const QByteArray &b) { return b + QByteArray(kNameWritable - b.size(), 0); };
    QTest::newRow("short") << 2 << "Lead" << true << false << "Lead" << padded("Lead");
    QTest::newRow("15 characters")
        << 0 << "ABCDEFGHIJKLMNO" << true << false << "ABCDEFGHIJK" << QByteArray("ABCDEFGHIJK");
    QTest::newRow("numbered") << 4 << "Clean" << true << true << "5-Clean" << padded("Clean");
    QTest::newRow("empty answer") << 1 << "" << true << false << "" << padded("");
    // On cancel the expected bytes and title are those the page already has, so "Nope" must not
    // appear anywhere.
    QTest::newRow("cancel") << 3 << "Nope" << false << false << "CAB" << padded("CAB");
    QTest::newRow("cancel, numbered") << 3 << "Nope" << false << true << "4-CAB" << padded("CAB");
    QTest::newRow("last tab") << 15 << "Utility" << true << false << "Utility" << padded("Utility");
}

void TestPageOperations::renameByDoubleClick()
{
    QFETCH(int, tab);
    QFETCH(QString, answer);
    QFETCH(bool, accept);
    QFETCH(bool, numbered);
    QFETCH(QString, title);
    QFETCH(QByteArray, stored);
    const ConfigRecord &r = probe(w()).record();
    probe(w()).changeRecord([numbered](ConfigRecord &r) { r.setNumberPages(numbered); });
    probe(w()).setModified(false);
    const QString oldName = PageOperations::pageName(r, tab);
    QByteArray expected = image(r);
    expected.replace(kPagesOffset + tab * kPageSize + kNameOffset, kNameWritable, stored);

    DialogSeen seen;
    // Set up before the double-click, which opens the dialog. The texts are read before the answer
    // is entered, as setTextValue() would replace the old name. A failing QVERIFY in here leaves
    // only the lambda.
    TestSupport::answerNextModal([&seen, answer, accept](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        seen.shown = true;
        seen.title = dialog->windowTitle();
        seen.label = dialog->labelText();
        seen.text = dialog->textValue();
        dialog->setTextValue(answer);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    const QRect rect = bar()->tabRect(tab);
    // A tab scrolled out of view would not receive the click. The window width chosen in
    // initTestCase() keeps all tabs visible.
    QVERIFY(bar()->rect().contains(rect));
    QTest::mouseDClick(bar(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTRY_VERIFY(seen.shown);
    QCOMPARE(seen.title, QStringLiteral("Page Name"));
    QCOMPARE(seen.label, QString());
    // The dialog offers the bare name even when tabs are numbered: "CAB", not "4-CAB".
    QCOMPARE(seen.text, oldName);

    QCOMPARE(image(r), expected);
    QCOMPARE(probe(w()).form()->tabWidget->tabText(tab), title);
    QCOMPARE(probe(w()).isModified(), accept);
}

void TestPageOperations::contextMenuEntries()
{
    QCOMPARE(probe(w()).currentLinkState(), NoController);
    const QByteArray before = image(probe(w()).record());
    QList<QStringList> shown;
    // Copying page 4 onto itself: the submenu is seen, nothing changes.
    TestSupport::answerNextPopupMenu({"Copy this page to page", "CAB"}, &shown);
    rightClickTab(3);
    // One list of entries per menu that opened: the context menu first, then its submenu of page
    // names.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(
        shown.at(0),
        (QStringList{"Rename", "Copy this page to page", "Set page color", "Reset page colors"}));
    QCOMPARE(shown.at(1),
             (QStringList{"AMP", "AMP ADV", "DRIVE", "CAB", "REVERB", "WAH", "IN/ENH/OUT", "COMP",
                          "CHORUS", "FLANGER", "DELAY", "PEQ", "GEQ", "FILTER", "PHASER", "MISC"}));
    // The right-click also makes the tab current, even though the copy itself changes nothing.
    QCOMPARE(probe(w()).form()->tabWidget->currentIndex(), 3);
    QCOMPARE(image(probe(w()).record()), before);
    QVERIFY(!probe(w()).isModified());

    // Closed with nothing chosen: nothing changes, the tab is current.
    shown.clear();
    TestSupport::answerNextPopupMenu({}, &shown);
    rightClickTab(9);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(probe(w()).form()->tabWidget->currentIndex(), 9);
    QCOMPARE(image(probe(w()).record()), before);
    QVERIFY(!probe(w()).isModified());
}

void TestPageOperations::contextMenuCopy_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    // All three rows involve page 1 or page 2, where a plain copy of 108 bytes would disturb the
    // settings set below.
    QTest::newRow("page 5 over page 1") << 4 << 0;
    QTest::newRow("page 1 over page 5") << 0 << 4;
    QTest::newRow("page 16 over page 2") << 15 << 1;
}

void TestPageOperations::contextMenuCopy()
{
    QFETCH(int, source);
    QFETCH(int, target);
    const ConfigRecord &r = probe(w()).record();
    probe(w()).changeRecord([](ConfigRecord &r) {
        r.setKnobScreenTimeout(3300);
        r.setMaxKnobAcceleration(12.0f);
    });
    probe(w()).setModified(false);
    const QByteArray before = image(r);
    const Settings settings = settingsOf(r);
    // Both names are read beforehand: the target's to find its submenu entry, the source's because
    // it must be the target's tab title afterwards.
    const QString sourceName = PageOperations::pageName(r, source);
    const QString targetName = PageOperations::pageName(r, target);

    TestSupport::answerNextPopupMenu({"Copy this page to page", targetName});
    rightClickTab(source);

    QList<int> order;
    for (int i = 0; i < kPages; ++i)
        order << (i == target ? source : i);
    QCOMPARE(image(r), withPages(before, order));
    compareSettings(r, settings);
    QVERIFY(probe(w()).isModified());
    // The pages were refreshed.
    QCOMPARE(probe(w()).form()->tabWidget->tabText(target), sourceName);
    // The lists of both pages must agree, which shows that the target's widgets were reloaded and
    // not just its bytes in the record.
    for (int c = 0; c < 12; ++c)
        QCOMPARE(probe(w()).pageWidgets(target).knobBlock[c]->currentIndex(),
                 probe(w()).pageWidgets(source).knobBlock[c]->currentIndex());
}

void TestPageOperations::contextMenuRename()
{
    // Two answers are lined up before the click: the first picks the menu entry, the second fills
    // in the input dialog which that entry opens.
    TestSupport::answerNextPopupMenu({"Rename"});
    TestSupport::answerInputDialog(QStringLiteral("Fuzz"));
    rightClickTab(7);
    QCOMPARE(probe(w()).record().pageName(7), QByteArray("Fuzz"));
    QCOMPARE(probe(w()).form()->tabWidget->tabText(7), QStringLiteral("Fuzz"));
    QVERIFY(probe(w()).isModified());
}

void TestPageOperations::setPageColor_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("accept");
    QTest::newRow("chosen") << 5 << true;
    QTest::newRow("chosen, page beyond the count") << 14 << true;
    QTest::newRow("cancelled") << 5 << false;
}

void TestPageOperations::setPageColor()
{
    QFETCH(int, tab);
    QFETCH(bool, accept);
    const ConfigRecord &r = probe(w()).record();
    probe(w()).changeRecord([tab](ConfigRecord &r) { r.pageColors[tab] = 0xF81F; });
    probe(w()).setModified(false);
    const QColor titleBefore = bar()->tabTextColor(tab);
    QByteArray expected = image(r);
    const QColor chosen(10, 200, 30);
    // Keeps the top 5, 6 and 5 bits of the channels: 10, 200, 30 become 0x0800 | 0x0640 | 0x0003 =
    // 0x0E43.
    const uint16_t chosen565 = uint16_t(((10 & 0xF8) << 8) | ((200 & 0xFC) << 3) | (30 >> 3));
    // The page colours start at byte 2540 with two bytes each, so tab 5 is expected at 2550. On
    // cancel the image has to stay as it was.
    if (accept)
        std::memcpy(expected.data() + 2540 + tab * 2, &chosen565, 2);

    DialogSeen seen;
    TestSupport::answerNextPopupMenu({"Set page color"});
    // The initial colour is read before the new one is set, since it shows what the command passed
    // to the dialog.
    TestSupport::answerNextModal([&seen, chosen, accept](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        QVERIFY(dialog);
        seen.shown = true;
        seen.color = dialog->currentColor();
        dialog->setCurrentColor(chosen);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    rightClickTab(tab);
    QVERIFY(seen.shown);
    QCOMPARE(seen.color, QColor(248, 0, 248)); // 0xF81F widened
    QCOMPARE(image(r), expected);
    // The tab shows the colour exactly as picked, although the stored 0x0E43 widens to only (8,
    // 200, 24). This also holds for the row with a page beyond the count.
    QCOMPARE(bar()->tabTextColor(tab), accept ? chosen : titleBefore);
    QCOMPARE(probe(w()).isModified(), accept);
}

void TestPageOperations::resetPageColors()
{
    const ConfigRecord &r = probe(w()).record();
    probe(w()).changeRecord([](ConfigRecord &r) {
        r.setPageCount(5);
        // This display colour is the one the reset copies to the pages. None of the values 0x1000
        // to 0x100F given to the pages equals it, so a slot that was skipped would show.
        r.setDisplayColor(5, 0x07FF);
        for (int p = 0; p < kPages; ++p)
            r.pageColors[p] = uint16_t(0x1000 + p);
    });
    probe(w()).setModified(false);
    QCOMPARE(bar()->tabTextColor(9), QColor(Qt::darkGray));
    QByteArray expected = image(r);
    for (int p = 0; p < kPages; ++p) {
        // The stored value 0x07FF with its low byte first, as it lies in memory on a little-endian
        // machine.
        expected[2540 + p * 2] = char(0xFF);
        expected[2540 + p * 2 + 1] = char(0x07);
    }

    TestSupport::answerNextPopupMenu({"Reset page colors"});
    rightClickTab(2);
    QCOMPARE(image(r), expected);
    QVERIFY(probe(w()).isModified());
    // Right after the reset all 16 tabs take the new colour, including those past the page count
    // of 5. 0x07FF widens to (0, 252, 248), with the low bits left at zero.
    for (int p = 0; p < kPages; ++p)
        QCOMPARE(bar()->tabTextColor(p), QColor(0, 252, 248));

    // Pages beyond the count turn grey again at the next refresh.
    probe(w()).pageEditor().showConfig(-1);
    for (int p = 0; p < kPages; ++p)
        QCOMPARE(bar()->tabTextColor(p), p < 5 ? QColor(0, 252, 248) : QColor(Qt::darkGray));
}

void TestPageOperations::contextMenuIgnoresNullPosition()
{
    bool menuShown = false;
    // Fires as soon as an event loop runs. If a menu did open, its own loop would run this, note
    // the menu and close it, so the test fails instead of hanging.
    QTimer::singleShot(0, [&menuShown]() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    probe(w()).form()->tabWidget->setCurrentIndex(0);
    // Called directly, without an event, because rightClickTab() aims at the centre of a tab. Tab
    // 0 is made current first so that the state is known.
    probe(w()).pageCommands().contextMenu(QPoint(0, 0));
    // With no menu open, the timer fires here, while the `menuShown` it refers to still exists.
    QCoreApplication::processEvents();
    QVERIFY(!menuShown);
    QVERIFY(!probe(w()).isModified());
}

// Supplies main() with an application object and runs the private slots as tests. The moc output
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPageOperations)
#include "tst_pageoperations.moc"

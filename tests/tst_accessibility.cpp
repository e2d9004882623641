// The window without a mouse and through a screen reader: Tab in reading
// order, the page grid walked with the arrow keys and Tab, lists opened,
// searched and closed from the keyboard, check cells turned over; the
// accessibility tree as Qt gives it to assistive tools (every focusable
// control named, the cells of a page named apart, with their values), value
// changes told, and the focus frame on the control with the focus.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/focusframe.h"
#include "config/catalogue.h"
#include "config/configdocument.h"
#include "dialogs/ccolorsdialog.h"
#include "dialogs/qcolorbutton.h"
#include "dialogs/timeoutsdialog.h"
#include "editor/pageeditor.h"
#include "editor/pagegridmodel.h"
#include "editor/pagegridview.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "testsupport.h"
#include "windowfixture.h"
#include "windowprobe.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QtTest>

#include <vector>

namespace {
constexpr int kPages = 16;
constexpr int kRows = 11;
constexpr int kColumns = 12;
constexpr int kControlCells = 9 * kColumns; // all rows but the two dividers
constexpr int kDividerRows[] = {3, 8};
constexpr int kKnobBlockRow = 1;
constexpr int kKnobGlobalRow = 0;
// How long the accessibility bridge may take to join its bus.
constexpr int kBridgeWaitMs = 5000;

QByteArray image(const ConfigRecord &r)
{
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof(r)));
}

bool isDivider(int row)
{
    return row == kDividerRows[0] || row == kDividerRows[1];
}

// Value changes told to assistive tools while a test listens.
struct Told
{
    QAccessible::Event type;
    QObject *object;
    int child;
    QVariant value;
};
std::vector<Told> told;

void listen(QAccessibleEvent *event)
{
    QVariant value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent *>(event)->value();
    told.push_back({event->type(), event->object(), event->child(), value});
}

QString describe(QAccessibleInterface *iface)
{
    QString path;
    for (QAccessibleInterface *at = iface; at; at = at->parent()) {
        const QObject *object = at->object();
        path.prepend(QStringLiteral("/%1(%2)")
                         .arg(object ? QString::fromLatin1(object->metaObject()->className())
                                     : QStringLiteral("?"))
                         .arg(object ? object->objectName() : QString()));
        if (at->role() == QAccessible::Window || at->role() == QAccessible::Dialog)
            break;
    }
    return path;
}

// Every shown control that takes the focus and has no name, under `iface`.
void unnamedControls(QAccessibleInterface *iface, QStringList &found, int depth = 0)
{
    if (!iface || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    if (state.focusable && iface->text(QAccessible::Name).trimmed().isEmpty())
        found << describe(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        unnamedControls(iface->child(i), found, depth + 1);
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}
} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void tabGoesInReadingOrderThroughEveryCell();
    void arrowsReachEveryCell();
    void keysOpenAList_data();
    void keysOpenAList();
    void typingSearchesAndEnterChooses();
    void spaceTurnsACheckCellOver();
    void focusFrameFollowsTheFocus();

    void everyFocusableControlIsNamed();
    void cellsAreNamedApartWithTheirValues();
    void dialogsNameSlidersAndColoursWithValues();
    void valueChangesAreTold();

private:
    MainWindow &w() { return fixture.window(); }
    PageGridView *grid(int page) { return probe(w()).pageEditor().page(page).grid; }
    void focusGrid(int page);
    QWidget *tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    WindowFixture fixture;
};

void TestAccessibility::initTestCase()
{
    fixture.setUp();
    w().show();
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void TestAccessibility::init()
{
    fixture.reset();
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void TestAccessibility::cleanupTestCase()
{
    fixture.tearDown();
}

void TestAccessibility::focusGrid(int page)
{
    probe(w()).form()->tabWidget->setCurrentIndex(page);
    grid(page)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid(page)->hasFocus());
}

QWidget *TestAccessibility::tab(Qt::KeyboardModifiers modifiers)
{
    QWidget *from = QApplication::focusWidget();
    if (!from)
        return nullptr;
    QTest::keyClick(from, modifiers & Qt::ShiftModifier ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    return QApplication::focusWidget();
}

void TestAccessibility::tabGoesInReadingOrderThroughEveryCell()
{
    // From the log (the last control), Tab comes round to the grid of the
    // shown page (the light and the front panel are off without a
    // controller) and lands on its first cell.
    const int page = 2;
    probe(w()).form()->tabWidget->setCurrentIndex(page);
    QTextEdit *log = probe(w()).logView();
    log->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(log->hasFocus());
    QCOMPARE(tab(), static_cast<QWidget *>(grid(page)));
    QCOMPARE(grid(page)->currentIndex(), grid(page)->model()->index(0, 0));

    // Every cell but the dividers, row by row, each once.
    QList<QPair<int, int>> visited{{0, 0}};
    for (int i = 1; i < kControlCells; ++i) {
        QCOMPARE(tab(), static_cast<QWidget *>(grid(page)));
        const QModelIndex at = grid(page)->currentIndex();
        visited << qMakePair(at.row(), at.column());
    }
    QList<QPair<int, int>> expected;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (!isDivider(row))
                expected << qMakePair(row, column);
    QCOMPARE(visited, expected);

    // Then on along the row under the pages, to the log.
    QCOMPARE(tab(), static_cast<QWidget *>(probe(w()).pageMappingCheckBox()));
    QTabBar *tabBar = probe(w()).form()->tabWidget->tabBar();
    QCOMPARE(tab(), static_cast<QWidget *>(tabBar));
    // The tab bar's own scroll buttons, when it has them.
    QWidget *next = tab();
    while (next && next->parentWidget() == tabBar)
        next = tab();
    QCOMPARE(next, static_cast<QWidget *>(probe(w()).pageCountList()));
    QCOMPARE(tab(), static_cast<QWidget *>(probe(w()).ccChannelList()));
    QCOMPARE(tab(), static_cast<QWidget *>(log));

    // Shift+Tab from the page-mapping box goes back to the last cell.
    probe(w()).pageMappingCheckBox()->setFocus(Qt::OtherFocusReason);
    QCOMPARE(tab(Qt::ShiftModifier), static_cast<QWidget *>(grid(page)));
    QCOMPARE(grid(page)->currentIndex(), grid(page)->model()->index(kRows - 1, kColumns - 1));
    QVERIFY(!probe(w()).isModified());
}

void TestAccessibility::arrowsReachEveryCell()
{
    // Back and forth along the rows, down at each end: every cell is
    // reached from the first, the dividers are stepped over.
    focusGrid(0);
    PageGridView *view = grid(0);
    QSet<QPair<int, int>> reached{{0, 0}};
    QList<int> rowsReached{0};
    bool rightwards = true;
    for (int rowStep = 0; rowStep < 9; ++rowStep) {
        for (int i = 1; i < kColumns; ++i) {
            QTest::keyClick(view, rightwards ? Qt::Key_Right : Qt::Key_Left);
            const QModelIndex at = view->currentIndex();
            reached.insert(qMakePair(at.row(), at.column()));
        }
        rightwards = !rightwards;
        if (rowStep < 8) {
            QTest::keyClick(view, Qt::Key_Down);
            const QModelIndex at = view->currentIndex();
            rowsReached << at.row();
            reached.insert(qMakePair(at.row(), at.column()));
        }
    }
    QCOMPARE(rowsReached, (QList<int>{0, 1, 2, 4, 5, 6, 7, 9, 10}));
    QCOMPARE(reached.size(), kControlCells);
    QVERIFY(view->hasFocus());
    QVERIFY(!probe(w()).isModified());
}

void TestAccessibility::keysOpenAList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
}

void TestAccessibility::keysOpenAList()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    focusGrid(0);
    PageGridView *view = grid(0);
    const QByteArray before = image(probe(w()).record());
    const QModelIndex cell = view->model()->index(kKnobBlockRow, 4);
    view->setCurrentIndex(cell);
    QTest::keyClick(view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto *list = qobject_cast<QMyComboBox *>(view->indexWidget(cell));
    QVERIFY(list);
    QTRY_VERIFY(list->view()->isVisible());
    QCOMPARE(list->currentText(), cell.data().toString());

    // Escape closes it and changes nothing; the grid has the focus again.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QTRY_VERIFY(!view->indexWidget(cell));
    // The window's focus is back on the grid (the drop-down may have taken the
    // window's activation along).
    QTRY_COMPARE(w().focusWidget(), static_cast<QWidget *>(view));
    QCOMPARE(view->currentIndex(), cell);
    QCOMPARE(image(probe(w()).record()), before);
    QVERIFY(!probe(w()).isModified());
}

void TestAccessibility::typingSearchesAndEnterChooses()
{
    focusGrid(0);
    PageGridView *view = grid(0);
    const QModelIndex cell = view->model()->index(kKnobBlockRow, 5);
    view->setCurrentIndex(cell);
    QTest::keyClicks(view, QStringLiteral("C"));
    auto *list = qobject_cast<QMyComboBox *>(view->indexWidget(cell));
    QVERIFY(list);
    QTRY_VERIFY(list->view()->isVisible());
    const QModelIndex found = list->view()->currentIndex();
    QVERIFY(found.data().toString().startsWith(QLatin1Char('C')));
    const int block = found.data(Qt::UserRole).toInt();
    QVERIFY(block != int(probe(w()).record().pages[0].controls[5].block));

    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_VERIFY(!view->indexWidget(cell));
    QCOMPARE(int(probe(w()).record().pages[0].controls[5].block), block);
    QCOMPARE(cell.data().toString(), found.data().toString());
    QVERIFY(probe(w()).isModified());
    // The window's focus is back on the grid (the drop-down may have taken the
    // window's activation along).
    QTRY_COMPARE(w().focusWidget(), static_cast<QWidget *>(view));
}

void TestAccessibility::spaceTurnsACheckCellOver()
{
    focusGrid(0);
    PageGridView *view = grid(0);
    const int column = 3;
    view->setCurrentIndex(view->model()->index(kKnobGlobalRow, column));
    QVERIFY(!probe(w()).record().option(OptionBits::kGlobalKnobBase + column));
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(probe(w()).record().option(OptionBits::kGlobalKnobBase + column));
    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(!probe(w()).record().option(OptionBits::kGlobalKnobBase + column));
}

void TestAccessibility::focusFrameFollowsTheFocus()
{
    // A control: the frame surrounds it.
    QComboBox *count = probe(w()).pageCountList();
    count->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(count->hasFocus());
    auto *frame = w().findChild<FocusFrame *>(QStringLiteral("focusFrame"));
    QVERIFY(frame);
    QTRY_VERIFY(frame->isVisible());
    QCOMPARE(frame->widget(), static_cast<QWidget *>(count));
    const QRect around(frame->mapTo(&w(), QPoint()), frame->size());
    QVERIFY(around.contains(QRect(count->mapTo(&w(), QPoint()), count->size())));
    const QImage framed = frame->grab().toImage();
    QCOMPARE(framed.pixelColor(0, framed.height() / 2), QColor(255, 255, 80));

    // A grid cell: the grid draws the frame on the cell itself.
    focusGrid(0);
    QTRY_VERIFY(!frame->isVisible());
    PageGridView *view = grid(0);
    const QModelIndex cell = view->model()->index(kKnobBlockRow, 2);
    view->setCurrentIndex(cell);
    const QImage shot = view->viewport()->grab().toImage();
    const QRect rect = view->visualRect(cell);
    QCOMPARE(shot.pixelColor(rect.left(), rect.center().y()), QColor(255, 255, 80));
    QCOMPARE(shot.pixelColor(rect.center().x(), rect.top()), QColor(255, 255, 80));
    const QModelIndex other = view->model()->index(kKnobBlockRow, 3);
    const QRect otherRect = view->visualRect(other);
    QVERIFY(shot.pixelColor(otherRect.left(), otherRect.center().y()) != QColor(255, 255, 80));
}

void TestAccessibility::everyFocusableControlIsNamed()
{
    // Each page in turn, as a screen reader walks the window.
    QTabWidget *tabs = probe(w()).form()->tabWidget;
    QStringList unnamed;
    for (int page = 0; page < kPages; ++page) {
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        unnamedControls(accessible(&w()), unnamed);
    }
    unnamed.removeDuplicates();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));

    // The light slider and the log are named.
    QCOMPARE(accessible(probe(w()).lightControl())->text(QAccessible::Name),
             QStringLiteral("Light"));
    QCOMPARE(accessible(probe(w()).logView())->text(QAccessible::Name), QStringLiteral("Log"));
}

void TestAccessibility::cellsAreNamedApartWithTheirValues()
{
    QTabWidget *tabs = probe(w()).form()->tabWidget;
    for (int page = 0; page < kPages; ++page) {
        tabs->setCurrentIndex(page);
        QAccessibleInterface *table = accessible(grid(page));
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QVERIFY(!table->text(QAccessible::Name).isEmpty());
        QAccessibleTableInterface *cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), kRows);
        QCOMPARE(cells->columnCount(), kColumns);
        QSet<QString> names;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                QAccessibleInterface *cell = cells->cellAt(row, column);
                QVERIFY(cell);
                const QString name = cell->text(QAccessible::Name);
                QVERIFY2(!name.isEmpty(), qPrintable(QStringLiteral("%1,%2").arg(row).arg(column)));
                QVERIFY2(!names.contains(name), qPrintable(name));
                names.insert(name);
            }
    }
    // Where the cell is and what it holds.
    QAccessibleTableInterface *first = accessible(grid(0))->tableInterface();
    QCOMPARE(first->cellAt(kKnobBlockRow, 0)->text(QAccessible::Name),
             QStringLiteral("Page 1 AMP, Drive knob, block: Amp 1"));
    QCOMPARE(first->cellAt(2, 4)->text(QAccessible::Name),
             QStringLiteral("Page 1 AMP, Pres knob, parameter: Pres"));
    QCOMPARE(first->cellAt(kKnobGlobalRow, 0)->text(QAccessible::Name),
             QStringLiteral("Page 1 AMP, Drive knob, global: off"));
    QVERIFY(first->cellAt(kKnobGlobalRow, 0)->state().checkable);
    // A cell that is not used says so.
    const QString unused = first->cellAt(7, 7)->text(QAccessible::Description);
    QCOMPARE(unused, QStringLiteral("Not used with this setting"));
}

void TestAccessibility::dialogsNameSlidersAndColoursWithValues()
{
    ConfigRecord record = probe(w()).record();
    record.setKnobScreenTimeout(2500);
    TimeoutsDialog timeouts(&w());
    timeouts.load(record);
    timeouts.show();
    QVERIFY(QTest::qWaitForWindowExposed(&timeouts));
    QStringList unnamed;
    unnamedControls(accessible(&timeouts), unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    QSlider *knob = timeouts.findChild<QSlider *>(QStringLiteral("knobSlider"));
    QVERIFY(knob);
    QCOMPARE(accessible(knob)->text(QAccessible::Name), QStringLiteral("Knob screen: 2500 ms"));
    knob->setValue(3000);
    QCOMPARE(accessible(knob)->text(QAccessible::Name), QStringLiteral("Knob screen: 3000 ms"));
    timeouts.close();

    CColorsDialog colours(&w());
    colours.load(record);
    colours.show();
    QVERIFY(QTest::qWaitForWindowExposed(&colours));
    unnamed.clear();
    unnamedControls(accessible(&colours), unnamed);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    QColorButton *blocks = colours.button(3);
    blocks->setColor(QColor(255, 0, 8));
    QCOMPARE(accessible(blocks)->text(QAccessible::Name),
             QStringLiteral("Blocks names colour: red 255, green 0, blue 8"));
    colours.close();
}

void TestAccessibility::valueChangesAreTold()
{
    // Told only while an assistive tool listens: through the accessibility
    // bus (run under a session bus with QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
    if (QGuiApplication::platformName() == QLatin1String("offscreen")
        || !QTest::qWaitFor([] { return QAccessible::isActive(); }, kBridgeWaitMs))
        QSKIP("no accessibility bridge on this platform");
    QAccessible::installUpdateHandler(listen);
    told.clear();
    focusGrid(0);
    PageGridView *view = grid(0);
    const QModelIndex cell = view->model()->index(kKnobBlockRow, 6);
    view->setCurrentIndex(cell);
    told.clear();
    probe(w()).document().setControlBlock(0, 6, true, Catalogue::kTempoBlock,
                                          QStringLiteral("Set knob 7 block"));
    QAccessible::installUpdateHandler(nullptr);
    const int child = view->accessibleChild(cell);
    bool valueTold = false, nameTold = false;
    for (const Told &t : told) {
        if (t.object != view || t.child != child)
            continue;
        valueTold = valueTold
            || (t.type == QAccessible::ValueChanged
                && t.value.toString() == QStringLiteral("TEMPO"));
        nameTold = nameTold || t.type == QAccessible::NameChanged;
    }
    QVERIFY(valueTold);
    QVERIFY(nameTold);
    QCOMPARE(accessible(view)->child(child)->text(QAccessible::Name),
             QStringLiteral("Page 1 AMP, M.V. knob, block: TEMPO"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

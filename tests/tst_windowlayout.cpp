// The window and its dialogs as a user sees them, at the common screen sizes
// (and, run again by CTest, at scale factors 1.25, 1.5 and 2): no text is cut unless it is
// elided with its whole text in a tool tip; the current page stands out; a
// drop-down list stays a bounded height; pages switch from the keyboard
// wherever the focus is. Screenshots of each are saved into the build folder
// (window-layout/) for reviewers.

#include "app/applook.h"
#include "app/mainwindow.h"
#include "app/statusarea.h"
#include "app/uilanguage.h"
#include "config/backupstore.h"
#include "config/builtinconfigs.h"
#include "controller/controllerlink.h"
#include "dialogs/backupsdialog.h"
#include "dialogs/ccolorsdialog.h"
#include "dialogs/logviewdialog.h"
#include "dialogs/qclicklabel.h"
#include "dialogs/mappingdialog.h"
#include "dialogs/releasenotesdialog.h"
#include "dialogs/timeoutsdialog.h"
#include "editor/pageeditor.h"
#include "editor/frontpanelshadow.h"
#include "editor/pagegriddelegate.h"
#include "editor/pagegridmodel.h"
#include "editor/pagegridview.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "firmware/flashoverlay.h"
#include "testpaths.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

constexpr int kSmallestLogicalWidth = 960;
const QString kShotFolder = TestPaths::binaryDir() + QStringLiteral("/window-layout");

QString scaleTag()
{
    const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
    return scale.isEmpty() ? QStringLiteral("x1")
                           : QStringLiteral("x") + QString::fromLatin1(scale);
}

void saveShot(QWidget *widget, const QString &name)
{
    QDir().mkpath(kShotFolder);
    widget->grab().save(kShotFolder + QLatin1Char('/') + name + QLatin1Char('-') + scaleTag()
                        + QStringLiteral(".png"));
}

// Every visible text of `root` that is wider than its widget and neither
// wrapped nor elided with a tool tip.
QStringList clippedTexts(QWidget *root)
{
    QStringList clipped;
    const auto report = [&](QWidget *w, const QString &text, int needed) {
        clipped << QStringLiteral("%1 \"%2\": needs %3, has %4")
                       .arg(QString::fromLatin1(w->metaObject()->className()), text)
                       .arg(needed)
                       .arg(w->width());
    };
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->text().isEmpty() || label->wordWrap()
            || !label->pixmap(Qt::ReturnByValue).isNull() || Qt::mightBeRichText(label->text()))
            continue;
        int needed = 0;
        // A mnemonic's mark is not drawn.
        const QString shown = QString(label->text())
                                  .replace(QStringLiteral("&&"), QStringLiteral("\x01"))
                                  .remove(QLatin1Char('&'))
                                  .replace(QLatin1Char('\x01'), QLatin1Char('&'));
        for (const QString &line : shown.split(QLatin1Char('\n')))
            needed = qMax(needed, label->fontMetrics().horizontalAdvance(line));
        needed += label->contentsMargins().left() + label->contentsMargins().right()
            + 2 * label->margin();
        if (needed > label->contentsRect().width() + label->contentsMargins().left()
                    + label->contentsMargins().right()
            && label->toolTip().isEmpty())
            report(label, label->text(), needed);
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(root) || button->text().isEmpty())
            continue;
        const int needed = button->minimumSizeHint().width();
        if (needed > button->width())
            report(button, button->text(), needed);
    }
    for (QTabBar *bar : root->findChildren<QTabBar *>()) {
        if (!bar->isVisibleTo(root))
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            const int needed = bar->fontMetrics().horizontalAdvance(bar->tabText(i));
            if (needed > bar->tabRect(i).width())
                report(bar, bar->tabText(i), needed);
        }
    }
    // Grid lists cut their text on purpose, with the whole text in the tips.
    for (QMyComboBox *list : root->findChildren<QMyComboBox *>()) {
        if (!list->isVisibleTo(root) || list->currentText().isEmpty())
            continue;
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(list, &enter);
        if (list->toolTip() != list->currentText())
            report(list, list->currentText(), -1);
    }
    return clipped;
}

// The largest difference of one colour channel between two pictures of the
// same size (of 255), and where it is; pixels in `skipped` are left out.
struct Difference
{
    int largest = 0;
    QPoint at;
};
Difference largestDifference(const QImage &a, const QImage &b, const QRegion &skipped = QRegion())
{
    Difference worst;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (skipped.contains(QPoint(x, y)))
                continue;
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int difference
                = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                            std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (difference > worst.largest)
                worst = {difference, QPoint(x, y)};
        }
    return worst;
}
} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void mainWindow_data();
    void mainWindow();
    void statusBarWhileACommandWaits_data();
    void statusBarWhileACommandWaits();
    void dialogs_data();
    void dialogs();
    void currentPageStandsOut();
    void pagesSwitchFromAnyFocus();
    void dropDownsStayBounded();
    void openFailureTexts_data();
    void openFailureTexts();
    void logWindowFinds();
    void iconsAreSharp();
    void frontPanelIsSharp();
    void gridEntriesShowWhole_data();
    void gridEntriesShowWhole();
    void rowHeaderFollowsItsLabels();
    void frontPanelShadowAsQtDrawsIt_data();
    void frontPanelShadowAsQtDrawsIt();
    void listBoxesAsTheStyleDrawsThem_data();
    void listBoxesAsTheStyleDrawsThem();
};

void TestWindowLayout::initTestCase()
{
    TestSupport::isolateSettings();
    TestSupport::quietOffscreenWarnings();
}

void TestWindowLayout::init()
{
    TestSupport::clearSettings();
}

void TestWindowLayout::mainWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x600") << QSize(800, 600);
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// The size a screen of `screen` pixels leaves `w`, scale factor included;
// empty when no desktop runs at that scale on such a screen.
QSize logicalScreenSize(const QWidget &w, const QSize &screen)
{
    const qreal scale = w.devicePixelRatioF();
    const QSize logical(qRound(screen.width() / scale), qRound(screen.height() / scale));
    // Scale factor 2 is what a 1920 x 1080 screen may run at; smaller
    // screens at that scale (640 x 400 and less) are not desktops anyone
    // uses.
    if (scale > 1 && logical.width() < kSmallestLogicalWidth)
        return QSize();
    return logical;
}

// Gives `w` the whole of a screen of `logical` size.
void fillScreen(MainWindow &w, const QSize &logical)
{
    // The minimum size never exceeds what such a screen can show.
    w.setMinimumSize(w.minimumSize().boundedTo(logical));
    w.resize(logical);
    QTRY_COMPARE(w.size(), logical);
}

void TestWindowLayout::mainWindow()
{
    QFETCH(QSize, size);
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    const QSize logical = logicalScreenSize(w, size);
    if (logical.isEmpty())
        QSKIP("screen too small for this scale factor");
    fillScreen(w, logical);
    QTest::qWait(0);
    saveShot(&w, QStringLiteral("main-") + QString::fromLatin1(QTest::currentDataTag()));
    const QStringList clipped = clippedTexts(&w);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
}

void TestWindowLayout::statusBarWhileACommandWaits_data()
{
    mainWindow_data();
}

void TestWindowLayout::statusBarWhileACommandWaits()
{
    QFETCH(QSize, size);
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    const QSize logical = logicalScreenSize(w, size);
    if (logical.isEmpty())
        QSKIP("screen too small for this scale factor");
    fillScreen(w, logical);
    // A read runs, a send waits for its turn.
    const QString running = QStringLiteral("Reading configuration...");
    w.startProgress(running);
    w.setProgress(40);
    w.showQueueNote(QStringLiteral("2 commands waiting"));
    // And the editor holds changes the controller does not have yet.
    auto *area = w.findChild<StatusArea *>(QStringLiteral("statusArea"));
    QVERIFY(area);
    area->showConfigurationState(QStringLiteral("not sent yet"), QStringLiteral("tip"));
    QTest::qWait(0);
    saveShot(&w, QStringLiteral("status-") + QString::fromLatin1(QTest::currentDataTag()));
    const QStringList clipped = clippedTexts(&w);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    // The running command's text has room left of the note and the bar.
    QStatusBar *bar = w.statusBar();
    auto *note = w.findChild<QLabel *>(QStringLiteral("queueNote"));
    QVERIFY(note && note->isVisible());
    QCOMPARE(bar->currentMessage(), running);
    auto *state = w.findChild<QLabel *>(QStringLiteral("configurationState"));
    QVERIFY(state && state->isVisible());
    QVERIFY(state->geometry().left() >= note->geometry().right());
    const int messageRoom = note->geometry().left();
    QVERIFY2(bar->fontMetrics().horizontalAdvance(running) < messageRoom,
             qPrintable(QStringLiteral("%1 px left for the status text").arg(messageRoom)));
}

void TestWindowLayout::dialogs_data()
{
    QTest::addColumn<QString>("dialog");
    for (const char *name : {"timeouts", "colours", "mapping", "release notes", "controller log",
                             "flash overlay", "controller backups"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestWindowLayout::dialogs()
{
    QFETCH(QString, dialog);
    ConfigRecord record;
    QVERIFY(record.loadImage(BuiltinConfigs::defaultImage()));
    QWidget parent;
    parent.resize(800, 600);
    std::unique_ptr<QWidget> shown;
    if (dialog == QLatin1String("timeouts")) {
        auto *d = new TimeoutsDialog(&parent);
        d->load(record);
        shown.reset(d);
    } else if (dialog == QLatin1String("colours")) {
        auto *d = new CColorsDialog(&parent);
        d->load(record);
        shown.reset(d);
    } else if (dialog == QLatin1String("mapping")) {
        auto *d = new MappingDialog(&parent);
        d->load(record, false);
        shown.reset(d);
    } else if (dialog == QLatin1String("release notes")) {
        auto *d = new ReleaseNotesDialog(&parent);
        QString text;
        QVERIFY(ReleaseNotesDialog::readNotes(text));
        d->setNotes(text);
        shown.reset(d);
    } else if (dialog == QLatin1String("controller log")) {
        auto *d = new LogViewDialog(&parent);
        d->setLog(QStringLiteral("boot\nconfig loaded\n"));
        shown.reset(d);
    } else if (dialog == QLatin1String("controller backups")) {
        // A few copies, the first page renamed in one of them.
        static QTemporaryDir folder;
        BackupStore store(folder.path());
        QDateTime taken(QDate(2026, 12, 16), QTime(10, 15));
        ConfigRecord copy = record;
        for (int i = 0; i < 3; ++i) {
            std::memcpy(copy.pages[0].name, i ? "LIVE SET\0" : "CLEAN\0", i ? 9 : 6);
            copy.pages[2].controls[4].block = uint8_t(100 + i);
            store.store(copy.image(), BackupStore::Occasion(i), taken.addDays(-i));
        }
        auto *d = new BackupsDialog(store, &parent);
        d->setEditorRecord(record);
        d->setSendAvailable(true);
        d->reload();
        shown.reset(d);
    } else {
        parent.show();
        shown.reset(new FlashOverlay(&parent, 40));
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
    saveShot(shown.get(), QStringLiteral("dialog-") + dialog.replace(QLatin1Char(' '), '-'));
    const QStringList clipped = clippedTexts(shown.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
    // Nothing reaches past the window it belongs to.
    if (dialog == QLatin1String("flash overlay")) {
        QVERIFY2(parent.rect().contains(shown->geometry()),
                 qPrintable(QStringLiteral("%1x%2").arg(shown->width()).arg(shown->height())));
    }
}

void TestWindowLayout::currentPageStandsOut()
{
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    // Room for the first tabs, at any scale factor.
    w.setMinimumSize(QSize());
    w.resize(960, 540);
    QTabBar *bar = probe(w).form()->tabWidget->tabBar();
    bar->setCurrentIndex(1);
    QTRY_VERIFY(bar->tabRect(2).right() < bar->width());
    const QImage shot = bar->grab().toImage();
    // The mean colour of a tab's face, away from its text.
    const auto face = [&](int tab) {
        // In the image's own pixels (a scale factor makes more of them).
        const qreal ratio = shot.devicePixelRatio();
        const QRectF t = bar->tabRect(tab);
        const QRect r(QPointF(t.left() * ratio, t.top() * ratio).toPoint(),
                      QSizeF(t.width() * ratio, t.height() * ratio).toSize());
        qint64 sum = 0;
        int n = 0;
        // A strip near the face's left edge and top, clear of the slanted
        // sides and of the centred text.
        for (int x = r.left() + r.width() / 6; x < r.left() + r.width() / 4; ++x)
            for (int y = r.top() + r.height() / 8; y < r.top() + r.height() / 3; ++y, ++n)
                sum += qGray(shot.pixel(x, y));
        return n ? sum / n : 0;
    };
    saveShot(bar, QStringLiteral("tabs"));
    const qint64 current = face(1);
    QVERIFY2(current > face(0) + 8 && current > face(2) + 8,
             qPrintable(QStringLiteral("%1 %2 %3").arg(face(0)).arg(current).arg(face(2))));
}

void TestWindowLayout::pagesSwitchFromAnyFocus()
{
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTabWidget *tabs = probe(w).form()->tabWidget;
    tabs->setCurrentIndex(0);
    QComboBox *list = probe(w).pageWidgets(0).knobBlock[2];
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    // From the first page back to the last.
    tabs->setCurrentIndex(0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), tabs->count() - 1);
}

void TestWindowLayout::dropDownsStayBounded()
{
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    const int screenHeight = w.screen()->geometry().height();
    for (QComboBox *list : {static_cast<QComboBox *>(probe(w).pageWidgets(0).knobBlock[0]),
                            static_cast<QComboBox *>(probe(w).pageWidgets(0).clickAction[0])}) {
        list->showPopup();
        QWidget *popup = list->view()->window();
        QTRY_VERIFY(popup->isVisible());
        QVERIFY2(popup->height() <= screenHeight / 3 + list->height(),
                 qPrintable(QStringLiteral("%1 of %2").arg(popup->height()).arg(screenHeight)));
        // Typing jumps to the matching entry.
        list->hidePopup();
        QTRY_VERIFY(!popup->isVisible());
    }
    QComboBox *blocks = probe(w).pageWidgets(3).knobBlock[5];
    const int before = blocks->currentIndex();
    int target = -1;
    for (int i = 0; i < blocks->count() && target < 0; ++i)
        if (i != before && blocks->itemText(i).startsWith(QLatin1String("Cab")))
            target = i;
    QVERIFY(target >= 0);
    blocks->setFocus();
    QTest::keyClicks(blocks, QStringLiteral("Cab"));
    QCOMPARE(blocks->currentText().left(3), QStringLiteral("Cab"));
}

void TestWindowLayout::openFailureTexts_data()
{
    QTest::addColumn<bool>("permission");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("device gone") << false << QString()
                                 << QStringList{"ttyACM0", "No such file or directory"}
                                 << QStringList{"udev", "group"};
    QTest::newRow("permission, group known")
        << true << "dialout"
        << QStringList{"ttyACM0", "Permission denied", "udev rules",
                       "Access to the controller on Linux", "\"dialout\""}
        << QStringList{};
    QTest::newRow("permission, group unknown")
        << true << QString() << QStringList{"ttyACM0", "Permission denied", "udev rules"}
        << QStringList{"group"};
}

void TestWindowLayout::openFailureTexts()
{
    QFETCH(bool, permission);
    QFETCH(QString, group);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);
    const QString reason = permission ? QStringLiteral("Permission denied")
                                      : QStringLiteral("No such file or directory");
    const QString text
        = ControllerLink::openFailureText(QStringLiteral("ttyACM0"), permission, reason, group);
    for (const QString &part : expected)
        QVERIFY2(text.contains(part), qPrintable(text));
    for (const QString &part : absent)
        QVERIFY2(!text.contains(part), qPrintable(text));
}

void TestWindowLayout::logWindowFinds()
{
    LogViewDialog dialog;
    dialog.setLog(QStringLiteral("alpha\nbeta\ngamma beta\n"));
    auto *search = dialog.findChild<QLineEdit *>(QStringLiteral("logSearch"));
    auto *view = dialog.findChild<QPlainTextEdit *>(QStringLiteral("logText"));
    QVERIFY(search && view);
    QVERIFY(view->isReadOnly());
    search->setText(QStringLiteral("beta"));
    QVERIFY(dialog.findNext());
    const int first = view->textCursor().selectionStart();
    QVERIFY(dialog.findNext());
    QVERIFY(view->textCursor().selectionStart() != first);
    QCOMPARE(view->textCursor().selectedText(), QStringLiteral("beta"));
    search->setText(QStringLiteral("delta"));
    QVERIFY(!dialog.findNext());
}

// Every icon of the window has a picture of at least as many pixels as the
// screen shows it with: none is blown up (blurred) at this scale factor.
void TestWindowLayout::iconsAreSharp()
{
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const qreal ratio = w.devicePixelRatioF();
    int checked = 0;
    for (QToolButton *button : w.findChildren<QToolButton *>()) {
        if (!button->isVisibleTo(&w) || button->icon().isNull())
            continue;
        const QSize shown = button->iconSize();
        const QSize wanted(qCeil(shown.width() * ratio), qCeil(shown.height() * ratio));
        const QSize available = button->icon().actualSize(wanted);
        QVERIFY2(available.width() >= wanted.width() || available.height() >= wanted.height(),
                 qPrintable(QStringLiteral("%1: %2x%3 pixels for %4x%5")
                                .arg(button->objectName().isEmpty() ? button->text()
                                                                    : button->objectName())
                                .arg(available.width())
                                .arg(available.height())
                                .arg(wanted.width())
                                .arg(wanted.height())));
        ++checked;
    }
    QVERIFY(checked > 0);
}

void TestWindowLayout::frontPanelIsSharp()
{
    // Every page's front panel has a pixel of its picture for each pixel of
    // the screen at the largest the page shows it, at this scale.
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const qreal ratio = w.devicePixelRatioF();
    PageEditor &editor = probe(w).pageEditor();
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        // Built, as when its tab is first shown.
        const QLabel *facade = editor.page(p).facade;
        const QPixmap picture = facade->pixmap(Qt::ReturnByValue);
        QVERIFY(!picture.isNull());
        const QSize largest = facade->maximumSize();
        QVERIFY2(picture.width() >= qCeil(largest.width() * ratio)
                     && picture.height() >= qCeil(largest.height() * ratio),
                 qPrintable(QStringLiteral("page %1: %2x%3 pixels for %4x%5 at %6")
                                .arg(p + 1)
                                .arg(picture.width())
                                .arg(picture.height())
                                .arg(largest.width())
                                .arg(largest.height())
                                .arg(ratio)));
    }
}

// What a laptop screen shows of the grid: at the common laptop sizes, in
// every language, each page of the default configuration shows every entry
// of its lists and every header whole, without an ellipsis.
void TestWindowLayout::gridEntriesShowWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    for (const QSize &size : {QSize(1280, 800), QSize(1366, 768)})
        for (const char *language : {"en", "fr", "de", "es"})
            QTest::addRow("%dx%d %s", size.width(), size.height(), language)
                << size << QString::fromLatin1(language);
}

void TestWindowLayout::gridEntriesShowWhole()
{
    QFETCH(QSize, size);
    QFETCH(QString, language);
    QVERIFY(UiLanguage::apply(language));
    const auto backToEnglish = qScopeGuard([] { UiLanguage::apply(QStringLiteral("en")); });
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    // The laptop sizes as their desktops show them, at scale 1: at 1.25 a
    // 1280 x 800 screen is a desktop of 1024 x 640.
    if (!qFuzzyCompare(w.devicePixelRatioF(), 1.0))
        QSKIP("the laptop sizes are checked at scale 1");
    fillScreen(w, size);
    QTest::qWait(0);
    PageEditor &editor = probe(w).pageEditor();
    QStringList cut;
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        probe(w).form()->tabWidget->setCurrentIndex(p);
        const PageWidgets &page = editor.page(p);
        QTRY_VERIFY(page.grid->isVisible());
        QTest::qWait(0);
        if (p == 0)
            saveShot(
                &w,
                QStringLiteral("grid-%1x%2-%3").arg(size.width()).arg(size.height()).arg(language));
        const auto *delegate = qobject_cast<PageGridDelegate *>(page.grid->itemDelegate());
        QVERIFY(delegate);
        const QAbstractItemModel *model = page.grid->model();
        const QString where = QStringLiteral("page %1, ").arg(p + 1);
        for (int r = 0; r < model->rowCount(); ++r) {
            QHeaderView *rows = page.grid->verticalHeader();
            // The label as the header shows it (on two lines when long).
            const QString shownLabel = rows->model()->headerData(r, Qt::Vertical).toString();
            const QString label = model->headerData(r, Qt::Vertical).toString();
            const int labelRoom
                = rows->width() - 2 * rows->style()->pixelMetric(QStyle::PM_HeaderMargin);
            const QSize labelSize = rows->fontMetrics().size(0, shownLabel);
            if (labelSize.width() > labelRoom)
                cut << where + QStringLiteral("row \"%1\" (%2 px wide)").arg(label).arg(labelRoom);
            if (!shownLabel.isEmpty() && labelSize.height() > rows->sectionSize(r))
                cut << where
                        + QStringLiteral("row \"%1\" (%2 px high)")
                              .arg(label)
                              .arg(rows->sectionSize(r));
            for (int c = 0; c < model->columnCount(); ++c) {
                const QModelIndex index = model->index(r, c);
                if (index.data(PageGridModel::KindRole).toInt()
                        != int(PageGridModel::CellKind::List)
                    || !index.data(PageGridModel::UsableRole).toBool())
                    continue;
                QStyleOptionViewItem option;
                option.initFrom(page.grid);
                option.rect = page.grid->visualRect(index);
                const QString whole = index.data(Qt::DisplayRole).toString();
                const QString shown = delegate->shownText(option, index);
                if (shown != whole)
                    cut << where
                            + QStringLiteral(
                                  "row %1, column %2: \"%3\" shown as \"%4\" (cell %5 px)")
                                  .arg(label, model->headerData(c, Qt::Horizontal).toString(),
                                       whole, shown)
                                  .arg(option.rect.width());
            }
        }
        // The row header is as wide as its labels (as shown) need, or its
        // least width, and no wider: the cells get the rest.
        QHeaderView *rowHeader = page.grid->verticalHeader();
        const int headerWidth = std::max(rowHeader->sizeHint().width(), rowHeader->minimumWidth());
        if (rowHeader->width() != headerWidth)
            cut << where
                    + QStringLiteral("row header %1 px wide for labels needing %2 px")
                          .arg(rowHeader->width())
                          .arg(headerWidth);
        QHeaderView *columns = page.grid->horizontalHeader();
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString label = model->headerData(c, Qt::Horizontal).toString();
            if (columns->fontMetrics().horizontalAdvance(label) > columns->sectionSize(c))
                cut << where + QStringLiteral("column \"%1\"").arg(label);
        }
    }
    // Every cut entry in the log; the first few in the failure.
    for (const QString &entry : qAsConst(cut))
        qInfo("cut: %s", qPrintable(entry));
    QVERIFY2(cut.isEmpty(),
             qPrintable(QStringLiteral("%1 cut, first: ").arg(cut.size())
                        + QStringList(cut.mid(0, 5)).join(QLatin1Char('\n'))));
}

void TestWindowLayout::rowHeaderFollowsItsLabels()
{
    // The window grows from its smallest size (rows too low for labels on
    // two lines) to a laptop's screen and back: the row header takes the
    // width its labels need each time, and no more.
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    if (!qFuzzyCompare(w.devicePixelRatioF(), 1.0))
        QSKIP("the sizes are those of a desktop at scale 1");
    const PageWidgets &page = probe(w).pageEditor().page(0);
    QHeaderView *rows = page.grid->verticalHeader();
    const auto labelsOnTwoLines = [&] {
        return rows->model()
            ->headerData(PageWidgets::RowKnobGlobal, Qt::Vertical)
            .toString()
            .contains(QLatin1Char('\n'));
    };
    const auto neededWidth
        = [&] { return std::max(rows->sizeHint().width(), rows->minimumWidth()); };
    for (const QSize &size : {QSize(800, 600), QSize(1280, 800), QSize(800, 600)}) {
        fillScreen(w, size);
        w.show();
        QTRY_VERIFY(page.grid->isVisible());
        QTRY_COMPARE(labelsOnTwoLines(), size.height() > 600);
        QTRY_COMPARE(rows->width(), neededWidth());
    }
}

void TestWindowLayout::frontPanelShadowAsQtDrawsIt_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("largest shown") << QSize(750, 100);
    QTest::newRow("narrow window") << QSize(420, 56);
    QTest::newRow("least") << QSize(50, 20);
}

void TestWindowLayout::frontPanelShadowAsQtDrawsIt()
{
    // An opaque picture with the pages' shadow, drawn by Qt's own drop
    // shadow and by the front panel's, looks the same.
    QFETCH(QSize, size);
    constexpr int kMargin = 40;
    // What the eye cannot tell apart (of 255).
    constexpr int kTolerance = 6;
    const auto drawn = [&](QGraphicsDropShadowEffect *shadow) {
        QWidget ground;
        ground.resize(size + QSize(2 * kMargin, 2 * kMargin));
        QPalette palette = ground.palette();
        palette.setColor(QPalette::Window, QColor(53, 53, 53));
        ground.setPalette(palette);
        ground.setAutoFillBackground(true);
        auto *picture = new QLabel(&ground);
        picture->setGeometry(QRect(QPoint(kMargin, kMargin), size));
        QPixmap plate(size);
        plate.fill(QColor(90, 90, 90));
        picture->setPixmap(plate);
        shadow->setColor(QColor(42, 130, 218, 200));
        shadow->setBlurRadius(20);
        picture->setGraphicsEffect(shadow);
        return ground.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage qt = drawn(new QGraphicsDropShadowEffect);
    const QImage ours = drawn(new FrontPanelShadow);
    QCOMPARE(ours.size(), qt.size());
    // The shadow is there: right of and below the picture (pixels of the
    // picture taken, at this scale).
    const qreal ratio = ours.devicePixelRatioF();
    const auto pixel = [&](const QImage &image, qreal x, qreal y) {
        return image.pixel(int(x * ratio), int(y * ratio));
    };
    const qreal right = kMargin + size.width();
    const qreal bottom = kMargin + size.height();
    QVERIFY(qBlue(pixel(ours, right + 4, kMargin + size.height() / 2.0)) > 53 + 20);
    QVERIFY(qBlue(pixel(ours, kMargin + size.width() / 2.0, bottom + 4)) > 53 + 20);
    // ... and it fades into the ground within its margin, on every side.
    QCOMPARE(pixel(ours, 1, 1), QColor(53, 53, 53).rgb());
    QCOMPARE(pixel(ours, right + kMargin - 1, bottom + kMargin - 1), QColor(53, 53, 53).rgb());
    // Pixel for pixel as Qt draws it. At a fractional scale Qt rounds its
    // shadow's picture to whole device pixels, which moves the glow's ends
    // by a pixel: the comparison is made at whole scales.
    if (!qFuzzyCompare(ratio, std::round(ratio)))
        return;
    const Difference worst = largestDifference(qt, ours);
    QVERIFY2(worst.largest <= kTolerance,
             qPrintable(QStringLiteral("%1 apart at %2,%3")
                            .arg(worst.largest)
                            .arg(worst.at.x())
                            .arg(worst.at.y())));
}

void TestWindowLayout::listBoxesAsTheStyleDrawsThem_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<bool>("hovered");
    QTest::newRow("grid cell") << QSize(120, 60) << true << true << false;
    QTest::newRow("grid cell, text over the arrow") << QSize(120, 60) << true << false << false;
    QTest::newRow("grid cell under the mouse") << QSize(120, 60) << true << true << true;
    QTest::newRow("unused grid cell") << QSize(120, 60) << false << false << false;
    QTest::newRow("laptop cell") << QSize(96, 40) << true << true << false;
    QTest::newRow("odd size") << QSize(121, 61) << true << true << false;
}

void TestWindowLayout::listBoxesAsTheStyleDrawsThem()
{
    // A list's box is drawn from a picture kept for its look and size: it is
    // the box the style draws, pixel for pixel, the first time and the next.
    QFETCH(QSize, size);
    QFETCH(bool, enabled);
    QFETCH(bool, arrow);
    QFETCH(bool, hovered);
    AppLook::applyToApplication(*qApp);
    QWidget window;
    auto *box = new QMyComboBox(&window);
    box->setEnabled(enabled);
    box->ensurePolished();
    const qreal ratio = window.devicePixelRatioF();
    // Where the box starts, on whole device pixels at every scale tested.
    const QPoint at(4, 8);
    QStyleOptionComboBox option = box->styleOption();
    option.rect = QRect(at, size);
    if (!arrow)
        option.subControls &= ~QStyle::SC_ComboBoxArrow;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    const auto canvas = [&] {
        QImage image((QSizeF(size + QSize(2 * at.x(), 2 * at.y())) * ratio).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(53, 53, 53));
        return image;
    };
    // The style's own drawing, from none of its kept pictures.
    QPixmapCache::clear();
    QImage direct = canvas();
    {
        QPainter painter(&direct);
        box->style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, box);
    }
    // The box with its arrow is drawn first, as in a grid where the next
    // cell is too narrow for its text beside the arrow.
    QPixmapCache::clear();
    {
        QImage withArrow = canvas();
        QPainter painter(&withArrow);
        QStyleOptionComboBox arrowed(option);
        arrowed.subControls |= QStyle::SC_ComboBoxArrow;
        box->drawBox(&painter, arrowed, QString());
    }
    for (const char *pass : {"first", "next"}) {
        QImage kept = canvas();
        {
            QPainter painter(&kept);
            box->drawBox(&painter, option, QString());
        }
        // A box that does not fill whole device pixels may differ along its
        // last row and column of them.
        const QRectF onDevice(QPointF(at) * ratio, QSizeF(size) * ratio);
        const QRect whole = onDevice.toAlignedRect();
        const QRegion edge = onDevice == QRectF(whole)
            ? QRegion()
            : QRegion(whole) - QRegion(whole.adjusted(0, 0, -1, -1));
        const Difference found = largestDifference(kept, direct, edge);
        QVERIFY2(found.largest == 0,
                 qPrintable(QStringLiteral("%1 drawing differs at %2,%3: %4 against %5")
                                .arg(QLatin1String(pass))
                                .arg(found.at.x())
                                .arg(found.at.y())
                                .arg(kept.pixel(found.at), 8, 16)
                                .arg(direct.pixel(found.at), 8, 16)));
    }
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"

// What the start-up leaves for later: the page grids not shown (built when
// first shown or asked for, showing the record as it is then), the work
// handed to the first frame, the port listing and the large pictures read
// while the window is built, and the splash screen's page messages and the
// harvest's progress drawn at the screen's pace.

#include "app/afterfirstframe.h"
#include "app/mainwindow.h"
#include "app/prefetchedportlister.h"
#include "app/splashwindow.h"
#include "app/startupsplash.h"
#include "config/catalogue.h"
#include "config/configrecord.h"
#include "editor/pageeditor.h"
#include "dialogs/qclicklabel.h"
#include "dialogs/resourcepictures.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "manualclock.h"
#include "midi/harvestprogresswindow.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "windowprobe.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSplashScreen>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {
constexpr int kPages = 16;
constexpr int kColumn = 3;
// The harvest window's refresh interval.
constexpr qint64 kProgressIntervalMs = 50;
// The splash screen's drawing interval.
constexpr qint64 kSplashFrameMs = 16;
using TestSupport::kBaseTitle;

// A lister that counts its listings and tells on which thread it ran.
class CountingLister : public SerialPortLister
{
public:
    QList<SerialPortEntry> availablePorts() const override
    {
        ++listings;
        lastThread = std::this_thread::get_id();
        SerialPortEntry entry;
        entry.portName = QStringLiteral("/dev/ttyTEST%1").arg(listings.load());
        return {entry};
    }
    mutable std::atomic<int> listings{0};
    mutable std::thread::id lastThread;
};
} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void onlyTheShownPageIsBuilt();
    void startGoesOnFromTheEventLoop();
    void pagesBuiltLaterShowTheRecord_data();
    void pagesBuiltLaterShowTheRecord();
    void movedTabsKeepTheirPictures();
    void afterFirstFrame();
    void prefetchedPortListing();
    void splashDrawsPagesAtScreenPace();
    void splashGivesBackWhatItHolds();
    void resourcePictures_data();
    void resourcePictures();
    void frontPanelPictureAtTheSizeShown();
    void harvestProgressAtScreenPace();

private:
    std::unique_ptr<MainWindow> window;
};

void TestStartup::initTestCase()
{
    TestSupport::isolateSettings();
    TestSupport::quietOffscreenWarnings();
}

void TestStartup::init()
{
    // The last test's window goes before its settings and files do.
    window.reset();
    TestSupport::clearSettings();
    window = TestSupport::started(std::make_unique<MainWindow>(TestSupport::offlineEnvironment()));
}

void TestStartup::onlyTheShownPageIsBuilt()
{
    PageEditor &editor = probe(*window).pageEditor();
    QTabWidget *tabs = probe(*window).form()->tabWidget;
    QCOMPARE(tabs->count(), kPages);
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(editor.isPageBuilt(0));
    for (int p = 1; p < kPages; ++p)
        QVERIFY2(!editor.isPageBuilt(p), qPrintable(QString::number(p)));
    // Only the shown page's picture is shown: the others wait hidden.
    QVERIFY(editor.facadeLabel(0)->isVisibleTo(window.get()));
    for (int p = 1; p < kPages; ++p)
        QVERIFY(!editor.facadeLabel(p)->isVisibleTo(tabs));

    // Showing a tab builds its page before it is painted.
    tabs->setCurrentIndex(4);
    QVERIFY(editor.isPageBuilt(4));
    QVERIFY(!editor.isPageBuilt(3));
    PageWidgets &shown = editor.page(4);
    QVERIFY(shown.grid->isVisible());
    QVERIFY(shown.facade->isVisible());
    QCOMPARE(shown.page, tabs->widget(4));
}

void TestStartup::pagesBuiltLaterShowTheRecord_data()
{
    QTest::addColumn<bool>("byTab");
    QTest::newRow("asked for by page()") << false;
    QTest::newRow("shown by its tab") << true;
}

void TestStartup::pagesBuiltLaterShowTheRecord()
{
    QFETCH(bool, byTab);
    const int p = 7;
    // The record changes while the page is not built yet.
    ConfigRecord record = probe(*window).record();
    record.setOption(OptionBits::kGlobalKnobBase + kColumn, false);
    ControlAssignment &knob = record.pages[p].controls[kColumn];
    // A block with parameters that the lists offer, other than the one held.
    const QComboBox *offered = probe(*window).pageWidgets(0).knobBlock[kColumn];
    int otherBlock = -1;
    for (int i = 1; i < offered->count() && otherBlock < 0; ++i) {
        const int block = offered->itemData(i).toInt();
        if (block >= Catalogue::kTempoBlock && block < Catalogue::kNoBlock && block != knob.block)
            otherBlock = block;
    }
    QVERIFY(otherBlock >= 0);
    knob.block = uint8_t(otherBlock);
    knob.param = 0;
    // The built page 1 shows the same assignment, refreshed the usual way.
    record.pages[0].controls[kColumn] = knob;
    record.clickActions[kColumn] = 0;
    probe(*window).changeRecord([&record](ConfigRecord &r) { r = record; });
    QVERIFY(!probe(*window).pageEditor().isPageBuilt(p));

    if (byTab)
        probe(*window).form()->tabWidget->setCurrentIndex(p);
    const PageCells &w = probe(*window).pageWidgets(p);
    QCOMPARE(w.knobBlock[kColumn]->currentData().toInt(), otherBlock);
    const PageCells &first = probe(*window).pageWidgets(0);
    QCOMPARE(first.knobBlock[kColumn]->currentData().toInt(), otherBlock);
    QCOMPARE(w.knobParam[kColumn]->model(), first.knobParam[kColumn]->model());
    QCOMPARE(w.knobParam[kColumn]->currentIndex(), first.knobParam[kColumn]->currentIndex());
    QCOMPARE(w.knobParam[kColumn]->isEnabled(), first.knobParam[kColumn]->isEnabled());
    for (int c = 0; c < 12; ++c) {
        QCOMPARE(w.clickAction[c]->currentIndex(), first.clickAction[c]->currentIndex());
        QCOMPARE(w.switchBlock[c]->isEnabled(), first.switchBlock[c]->isEnabled());
    }
    // Building showed the record; it did not change it.
    QVERIFY(!probe(*window).isModified());
    QCOMPARE(int(probe(*window).record().pages[p].controls[kColumn].block), otherBlock);
    // Its handlers answer the user like those of the pages built at start.
    QVERIFY(probe(*window).areHandlersArmed());
    w.knobBlock[kColumn]->setCurrentIndex(0);
    QVERIFY(probe(*window).isModified());
}

void TestStartup::movedTabsKeepTheirPictures()
{
    PageEditor &editor = probe(*window).pageEditor();
    QTabWidget *tabs = probe(*window).form()->tabWidget;
    // The built first page moves behind pages not built yet.
    tabs->tabBar()->moveTab(0, 5);
    QVERIFY(editor.isPageBuilt(5));
    QVERIFY(!editor.isPageBuilt(0));
    for (int p = 0; p < kPages; ++p) {
        const PageWidgets &w = editor.page(p);
        QCOMPARE(w.page, tabs->widget(p));
        QCOMPARE(static_cast<QWidget *>(w.facade), static_cast<QWidget *>(editor.facadeLabel(p)));
        QCOMPARE(w.facade->parentWidget(), w.page);
    }
}

void TestStartup::afterFirstFrame()
{
    QWidget shown;
    AfterFirstFrame::watch(&shown);
    int runs = 0;
    AfterFirstFrame::call(&shown, [&] { ++runs; });
    QCoreApplication::processEvents();
    QCOMPARE(runs, 0); // not shown, not painted
    shown.resize(100, 100);
    shown.show();
    QVERIFY(QTest::qWaitFor([&] { return runs == 1; }));
    // Handed over after the frame: at the next turn of the event loop.
    bool late = false;
    AfterFirstFrame::call(&shown, [&] { late = true; });
    QVERIFY(!late);
    QVERIFY(QTest::qWaitFor([&] { return late; }));
    QCOMPARE(runs, 1);
}

void TestStartup::prefetchedPortListing()
{
    auto system = std::make_shared<CountingLister>();
    PrefetchedPortLister lister(system);
    // The first listing is the one started with the lister, on its own thread.
    const QList<SerialPortEntry> first = lister.availablePorts();
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.front().portName, QStringLiteral("/dev/ttyTEST1"));
    QVERIFY(system->lastThread != std::this_thread::get_id());
    // Every later one asks the system afresh.
    QCOMPARE(lister.availablePorts().front().portName, QStringLiteral("/dev/ttyTEST2"));
    QCOMPARE(lister.availablePorts().front().portName, QStringLiteral("/dev/ttyTEST3"));
    QVERIFY(system->lastThread == std::this_thread::get_id());
    QCOMPARE(system->listings.load(), 3);
}

void TestStartup::startGoesOnFromTheEventLoop()
{
    // The constructor runs no event loop of its own: the controller is
    // looked for once the event loop runs, and only when that is over does
    // the window show itself, with started().
    int loopLevelInSplash = -1;
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    environment.splashObserver = [&](const QString &) {
        loopLevelInSplash = qMax(loopLevelInSplash, QThread::currentThread()->loopLevel());
    };
    const int outerLevel = QThread::currentThread()->loopLevel();
    MainWindow w(environment);
    QCOMPARE(loopLevelInSplash, outerLevel);
    QVERIFY(!w.isStarted());
    QVERIFY(!w.isVisible());
    QSignalSpy started(&w, &MainWindow::started);
    QVERIFY(started.wait(TestSupport::kStartWaitMs));
    QCOMPARE(started.count(), 1);
    QVERIFY(w.isStarted());
    QVERIFY(w.isVisible());
}

void TestStartup::splashDrawsPagesAtScreenPace()
{
    // Each message as it is given, and what the splash screen showed then.
    ManualClock clock;
    QStringList given;
    QStringList shown;
    EditorEnvironment environment = EditorEnvironment::system();
    environment.clock = &clock;
    environment.splashObserver = [&](const QString &text) {
        QString onScreen;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *splash = qobject_cast<SplashWindow *>(widget))
                onScreen = splash->paintedMessage();
        shown << onScreen;
        given << text;
        // A frame's time passes while page 8 is set up.
        if (text.endsWith(QStringLiteral("creating page 8\n")))
            clock.advance(kSplashFrameMs);
    };
    MainWindow w(environment);
    QVERIFY(TestSupport::waitStarted(w));

    const QString title = kBaseTitle + QStringLiteral("\n");
    const QString page8 = kBaseTitle + QStringLiteral(" - creating page 8\n");
    const QString looking = kBaseTitle + QStringLiteral(" - Looking for a connected TALOX\n");
    // Every message is given, in order.
    QCOMPARE(given, TestSupport::startupSplashMessages());
    // The title is drawn at once; a page message only once a frame has
    // passed since the last drawing (page 8); the other messages at once.
    QStringList expectedShown{QString()};
    for (int page = 1; page <= 8; ++page)
        expectedShown << title;
    for (int page = 9; page <= kPages; ++page)
        expectedShown << page8;
    expectedShown << page8 << looking;
    QCOMPARE(shown, expectedShown);
}

void TestStartup::splashGivesBackWhatItHolds()
{
    QStringList told;
    auto splash = std::make_unique<StartupSplash>(kBaseTitle, nullptr,
                                                  [&](const QString &text) { told << text; });
    const auto shownSplash = [] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *found = qobject_cast<QSplashScreen *>(widget))
                return found;
        return static_cast<QSplashScreen *>(nullptr);
    };
    QSplashScreen *window = shownSplash();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowHandle());
    QCOMPARE(window->pixmap().size(),
             ResourcePictures::image(QString::fromLatin1(ResourcePictures::kSplash)).size());

    splash->hide();
    // Gone for good: no picture and no window of its own any more.
    QVERIFY(!window->isVisible());
    QVERIFY(window->pixmap().isNull());
    QVERIFY(!window->windowHandle());
    // A message after that is still told, and shows nothing.
    splash->message(QStringLiteral("Checking for an update"));
    QCOMPARE(told.last(), kBaseTitle + QStringLiteral(" - Checking for an update\n"));
    QVERIFY(!window->isVisible());
    QVERIFY(!window->windowHandle());
    splash.reset();
    QVERIFY(!shownSplash());
}

void TestStartup::resourcePictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("preloaded");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("maxHeight");
    // The size handed out; empty: the picture's own.
    QTest::addColumn<QSize>("size");
    const QString facade = QString::fromLatin1(ResourcePictures::kFacade);
    const QString missing = QStringLiteral(":/missing.png");
    QTest::newRow("splash, preloaded")
        << QString::fromLatin1(ResourcePictures::kSplash) << true << true << 0 << QSize();
    QTest::newRow("front panel, preloaded") << facade << true << true << 0 << QSize(1500, 200);
    QTest::newRow("tick, read at once")
        << QString::fromLatin1(ResourcePictures::kTick) << false << true << 0 << QSize();
    QTest::newRow("JPEG, read at once")
        << QStringLiteral(":/brushed.jpg") << false << true << 0 << QSize();
    QTest::newRow("missing, preloaded") << missing << true << false << 0 << QSize();
    QTest::newRow("missing, read at once") << missing << false << false << 0 << QSize();
    QTest::newRow("front panel, preloaded, at most 100 high")
        << facade << true << true << 100 << QSize(750, 100);
    // 937.5 pixels wide, rounded.
    QTest::newRow("front panel, read at once, at most 125 high")
        << facade << false << true << 125 << QSize(938, 125);
    QTest::newRow("front panel, no taller than it is")
        << facade << true << true << 10000 << QSize(1500, 200);
    QTest::newRow("missing, at most 100 high") << missing << true << false << 100 << QSize();
}

void TestStartup::resourcePictures()
{
    QFETCH(QString, path);
    QFETCH(bool, preloaded);
    QFETCH(bool, exists);
    QFETCH(int, maxHeight);
    QFETCH(QSize, size);
    if (preloaded && maxHeight > 0)
        ResourcePictures::preload(path, maxHeight);
    else if (preloaded)
        ResourcePictures::preload({path, path});
    // The same picture as Qt's own reading of the file gives, scaled
    // smoothly to the size expected.
    QImage expected(path);
    QCOMPARE(expected.isNull(), !exists);
    if (size.isValid() && expected.size() != size)
        expected = expected.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage first = ResourcePictures::image(path, maxHeight);
    QCOMPARE(first.isNull(), !exists);
    if (size.isValid())
        QCOMPARE(first.size(), size);
    QCOMPARE(first, expected);
    // A preloaded picture is handed out once; then it is read again.
    QCOMPARE(ResourcePictures::image(path, maxHeight), expected);
    QCOMPARE(ResourcePictures::pixmap(path, maxHeight).toImage().isNull(), !exists);
}

void TestStartup::frontPanelPictureAtTheSizeShown()
{
    // The pages hold the picture no larger than they show it on this
    // screen, in the picture's own proportions, and still show it as wide.
    PageEditor &editor = probe(*window).pageEditor();
    const QImage original(QString::fromLatin1(ResourcePictures::kFacade));
    const int height = PageWidgets::facadePixelHeight();
    QCOMPARE(height, qCeil(PageWidgets::kFacadeMaximumHeight * window->devicePixelRatioF()));
    const QPixmap held = editor.facadeLabel(0)->pixmap(Qt::ReturnByValue);
    QCOMPARE(held.height(), std::min(height, original.height()));
    QCOMPARE(held.width(), qRound(qreal(original.width()) * held.height() / original.height()));
    QCOMPARE(editor.facadeLabel(0)->maximumSize(),
             QSize(original.width() * PageWidgets::kFacadeMaximumHeight / original.height(),
                   PageWidgets::kFacadeMaximumHeight));
}

void TestStartup::harvestProgressAtScreenPace()
{
    ManualClock clock;
    HarvestProgressWindow progress(nullptr, &clock);
    progress.setRange(0, 10);
    auto *label = progress.findChild<QLabel *>();
    auto *bar = progress.findChild<QProgressBar *>();
    QVERIFY(label && bar);

    // The first slot is shown; slots within the interval are skipped.
    progress.setSlot(QStringLiteral("first"), 0);
    QCOMPARE(label->text(), QStringLiteral("first"));
    clock.advance(kProgressIntervalMs - 1);
    progress.setSlot(QStringLiteral("soon"), 1);
    QCOMPARE(label->text(), QStringLiteral("first"));
    QCOMPARE(bar->value(), 0);
    // Once the interval is over, the slot reported then is shown.
    clock.advance(1);
    progress.setSlot(QStringLiteral("later"), 2);
    QCOMPARE(label->text(), QStringLiteral("later"));
    QCOMPARE(bar->value(), 2);
    // The last slot of the range is always shown.
    progress.setSlot(QStringLiteral("last"), 10);
    QCOMPARE(label->text(), QStringLiteral("last"));
    QCOMPARE(bar->value(), 10);
    // A new range starts showing at once.
    progress.setRange(0, 5);
    progress.setSlot(QStringLiteral("again"), 0);
    QCOMPARE(label->text(), QStringLiteral("again"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

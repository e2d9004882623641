// The editor on a Wayland desktop, under a real compositor that this
// program starts (Weston's headless backend, tests/westonserver.h), through
// Qt's own Wayland platform: the window opens at its remembered size and
// state wherever the remembered position was, the splash screen shows and
// goes, dialogs and pop-up lists belong to the window, and a second start
// hands its file over to the running window, which comes forward.

#include "app/fileopenrequests.h"
#include "app/mainwindow.h"
#include "app/singleinstance.h"
#include "app/windowsizing.h"
#include "config/settingskeys.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "testpaths.h"
#include "testsupport.h"
#include "westonserver.h"
#include "windowprobe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QSettings>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// Started by main() before the application object, so that Qt connects to it.
WestonServer *compositor = nullptr;
QString compositorProblem;

// Every splash screen shown in this program, and whether it went again.
class SplashWatch : public QObject
{
public:
    SplashWatch() { qApp->installEventFilter(this); }
    ~SplashWatch() override { qApp->removeEventFilter(this); }

    int shown = 0;
    int hidden = 0;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (qobject_cast<QSplashScreen *>(object)) {
            if (event->type() == QEvent::Show)
                ++shown;
            else if (event->type() == QEvent::Hide)
                ++hidden;
        }
        return false;
    }
};

// Maximised, and wider than a first start opens (a share of the screen).
bool fillsTheScreen(const QWidget &window)
{
    return window.isMaximized()
        && window.width() > WestonServer::kScreenWidth * WindowSizing::kScreenShare;
}

// A window that takes the window's place as the remembered one.
void rememberWindow(const QSize &size, bool maximized)
{
    MainWindow first(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(first));
    if (maximized) {
        first.showMaximized();
        // Maximised once the compositor has given it the screen: the state
        // alone is set at once, and the first start's own size is already
        // more than half the screen. Closed before that, the window would
        // keep a state the compositor had not yet confirmed.
        QTRY_VERIFY(fillsTheScreen(first));
    } else {
        first.show();
        first.resize(size);
    }
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    if (!maximized)
        QTRY_COMPARE(first.size(), size);
    QVERIFY(first.close());
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void windowOpensAsRemembered_data();
    void windowOpensAsRemembered();
    void splashShowsAndGoes();
    void dialogsBelongToTheWindow_data();
    void dialogsBelongToTheWindow();
    void popupListOpensAtItsList();
    void secondStartHandsOver();
};

void TestWayland::initTestCase()
{
    if (!compositor)
        QSKIP(qPrintable(compositorProblem));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    TestSupport::isolateSettings();
}

void TestWayland::init()
{
    TestSupport::clearSettings();
}

void TestWayland::windowOpensAsRemembered_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QPoint>("rememberedPosition");
    QTest::newRow("remembered here") << QSize(1100, 720) << false << QPoint(-1, -1);
    // Remembered on another desktop, far off this screen: the size stays.
    QTest::newRow("position off the screen") << QSize(1000, 700) << false << QPoint(5000, 3000);
    QTest::newRow("maximised") << QSize() << true << QPoint(-1, -1);
}

void TestWayland::windowOpensAsRemembered()
{
    QFETCH(QSize, size);
    QFETCH(bool, maximized);
    QFETCH(QPoint, rememberedPosition);
    rememberWindow(size, maximized);
    if (QTest::currentTestFailed())
        return;
    QSettings store;
    QVERIFY(store.contains(SettingsKeys::kGeometry));
    {
        QWidget reader;
        QVERIFY(reader.restoreGeometry(store.value(SettingsKeys::kGeometry).toByteArray()));
        QCOMPARE(reader.isMaximized(), maximized);
    }
    if (rememberedPosition.x() >= 0) {
        QWidget placed;
        QVERIFY(placed.restoreGeometry(store.value(SettingsKeys::kGeometry).toByteArray()));
        placed.move(rememberedPosition);
        store.setValue(SettingsKeys::kGeometry, placed.saveGeometry());
    }

    MainWindow second(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(second));
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    if (maximized) {
        QTRY_VERIFY2(fillsTheScreen(second),
                     qPrintable(QStringLiteral("state %1, size %2 x %3")
                                    .arg(int(second.windowState()))
                                    .arg(second.width())
                                    .arg(second.height())));
    } else {
        QTRY_COMPARE(second.size(), size);
        QVERIFY(!second.isMaximized());
    }
}

void TestWayland::splashShowsAndGoes()
{
    SplashWatch watch;
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(watch.shown, 1);
    QCOMPARE(watch.hidden, 1);
    for (QWidget *top : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QSplashScreen *>(top) || !top->isVisible(), "splash still shown");
}

void TestWayland::dialogsBelongToTheWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("timeouts") << QStringLiteral("actionSet_Timeouts");
    QTest::newRow("colours") << QStringLiteral("actionSet_Colors");
    QTest::newRow("open file") << QStringLiteral("actionLoad_configuration");
}

void TestWayland::dialogsBelongToTheWindow()
{
    QFETCH(QString, action);
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    bool answered = false;
    QWidget *owner = nullptr;
    QWindow *transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    bool shown = false;
    TestSupport::answerNextModal([&](QWidget *dialog) {
        answered = true;
        owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        shown
            = dialog->isVisible() && dialog->windowHandle() && dialog->windowHandle()->isVisible();
        transientParent
            = dialog->windowHandle() ? dialog->windowHandle()->transientParent() : nullptr;
        modality = dialog->windowModality();
        if (auto *files = qobject_cast<QFileDialog *>(dialog))
            files->reject();
        else if (auto *plain = qobject_cast<QDialog *>(dialog))
            plain->reject();
    });
    auto *trigger = w.findChild<QAction *>(action);
    QVERIFY(trigger);
    trigger->trigger();
    QTRY_VERIFY(answered);
    QCOMPARE(owner, static_cast<QWidget *>(&w));
    QVERIFY(shown);
    QCOMPARE(transientParent, w.windowHandle());
    QVERIFY(modality != Qt::NonModal);
}

void TestWayland::popupListOpensAtItsList()
{
    // A pop-up's grab takes the serial of the seat's last input event. The
    // headless compositor has no seat, and Qt 6.4's Wayland client then
    // fails inside QComboBox::showPopup(); every desktop has one.
    if (!compositor->hasSeat())
        QSKIP("the headless compositor has no seat for a pop-up's grab");
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QComboBox *list = probe(w).pageWidgets(0).knobBlock[0];
    list->showPopup();
    QWidget *popup = list->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QVERIFY(popup->windowHandle());
    QCOMPARE(popup->windowHandle()->transientParent(), w.windowHandle());
    // Where Qt asked the compositor to put it: over or beside its list.
    const QRect listOnScreen(list->mapToGlobal(QPoint()), list->size());
    QVERIFY2(qAbs(popup->geometry().left() - listOnScreen.left()) <= list->width(),
             qPrintable(QStringLiteral("list at %1, popup at %2")
                            .arg(listOnScreen.left())
                            .arg(popup->geometry().left())));
    list->hidePopup();
    QTRY_VERIFY(!popup->isVisible());
}

void TestWayland::secondStartHandsOver()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString name = folder.filePath(QStringLiteral("editor.instance"));
    const QString file = TestPaths::generatedFile(QStringLiteral("empty.talox"));
    MainWindow w(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(w));
    SingleInstance running(name);
    QVERIFY(running.listen());
    auto *requests = new FileOpenRequests(&w);
    connect(&running, &SingleInstance::filesReceived, requests, &FileOpenRequests::open);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Another window in front, the editor's minimised.
    QWidget other;
    other.resize(400, 300);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    w.showMinimized();

    QCOMPARE(TestSupport::handOverFiles(name, {file}), SingleInstance::HandOver::Done);
    QTRY_COMPARE(probe(w).currentFile(), file);
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
}

int main(int argc, char *argv[])
{
    // The compositor before the application, which connects to it at once.
    std::unique_ptr<WestonServer> weston;
    if (!WestonServer::isInstalled()) {
        compositorProblem = QStringLiteral("weston is not installed (Debian package weston)");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        weston = std::make_unique<WestonServer>();
        if (!weston->start()) {
            std::fprintf(stderr, "%s\n", qPrintable(weston->errorString()));
            return 1;
        }
        compositor = weston.get();
    }
    int status = 0;
    {
        QApplication app(argc, argv);
        TestWayland test;
        QTEST_SET_MAIN_SOURCE_PATH
        status = QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_wayland.moc"

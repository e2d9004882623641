// Cost of the page editor: the window with its 16 pages built and shown,
// beside a bare Qt main window measured in the same run, and the refreshes
// that show a record in the pages.
//
//   bench_pageeditor [runs]
//
// Every run starts one child process per variant, so each window is the
// first of its process and pays its own start-up:
//   "bare"   builds a QMainWindow with a menu, a toolbar and a status bar;
//   "editor" builds MainWindow (no controller, no network), then measures
//            inside the same process: ShowConfig(-1), ShowConfig(c) for a
//            global knob column, and opening a .talox file until the pages
//            have painted it.
// "Shown" means shown, exposed by the window system and painted. The building
// phases of the editor's window are timed from outside the window: its splash
// screen's messages ("creating page 1" .. "Looking for a connected TALOX")
// mark where the construction is. The parent prints medians over the runs on
// stdout, with the targets beside them. Run with QT_QPA_PLATFORM=offscreen or
// under Xvfb (xvfb-run -a bench_pageeditor); the platform is printed.

#include "app/mainwindow.h"

#include "config/builtinconfigs.h"
#include "config/catalogue.h"
#include "config/configdocument.h"
#include "editor/pageeditor.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QMap>
#include <QMenuBar>
#include <QProcess>
#include <QSignalBlocker>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QToolBar>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int kDefaultRuns = 5;
// Refreshes timed inside one editor process; their median is that run's figure.
constexpr int kRefreshRepeats = 9;
// The global knob column whose refresh is timed ("Drive").
constexpr int kGlobalColumn = 0;
constexpr int kExposeTimeoutMs = 10000;
constexpr int kChildTimeoutMs = 180000;
constexpr int kBareWidth = 800;
constexpr int kBareHeight = 600;
constexpr double kNsPerMs = 1e6;
constexpr double kKbPerMb = 1024.0;

// Targets on this machine (2 cores): the window within kWindowFactor x the
// bare window plus kWindowAllowanceMs; the refreshes under their limits.
constexpr double kWindowFactor = 2.0;
constexpr double kWindowAllowanceMs = 400.0;
constexpr double kShowAllLimitMs = 5.0;
// What keeping the unsaved changes for recovery may add to one edit.
constexpr double kRecoveryCostLimitMs = 1.0;
constexpr double kShowColumnLimitMs = 2.0;
constexpr double kOpenFileLimitMs = 25.0;

const char *const kChildFlag = "--child";
const char *const kBare = "bare";
const char *const kEditor = "editor";

// Splash messages that mark the editor's construction phases (after the title).
const char *const kFirstPageMessage = " - creating page 1\n";
const char *const kLookingMessage = " - Looking for a connected TALOX\n";
const char *const kUpdateMessage = " - Checking for an update\n";

// A clock shared by parent and children, so that the parent can tell when a
// child's window appeared relative to the child's start.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / kNsPerMs;
}

// Waits until the window system has exposed `window` (and the expose has
// painted it), then handles what the paint left queued.
bool waitShown(QWidget *window)
{
    const bool exposed = QTest::qWaitForWindowExposed(window, kExposeTimeoutMs);
    QCoreApplication::processEvents();
    return exposed;
}

// Times each message that a splash screen shows, from the moment it is
// emitted, as the splash screen reports it, and the moment the editor's
// window is first shown.
class SplashClock : public QObject
{
public:
    explicit SplashClock(const QElapsedTimer &since)
        : since(since)
    { }
    QHash<QString, double> messageMs;
    double windowShownMs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (windowShownMs < 0 && qobject_cast<MainWindow *>(watched))
                windowShownMs = msSince(since);
            if (auto *splash = qobject_cast<QSplashScreen *>(watched)) {
                connect(splash, &QSplashScreen::messageChanged, this, [this](const QString &text) {
                    if (!messageMs.contains(text))
                        messageMs.insert(text, msSince(since));
                });
            }
        }
        return false;
    }

private:
    const QElapsedTimer &since;
};

// Prints one "name value" line for the parent.
void report(const char *name, double value)
{
    QTextStream(stdout) << name << ' ' << QString::number(value, 'f', 3) << '\n';
}

// Median of `repeats` timings of `step`, each after `prepare` (untimed).
double medianOf(int repeats, const std::function<void(int)> &prepare,
                const std::function<void()> &step)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        prepare(i);
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(msSince(timer));
    }
    return median(times);
}

// Two block ids whose parameter lists are in use, so that switching between
// them refills every parameter list of the column.
std::vector<uint8_t> blocksWithParameters()
{
    std::vector<uint8_t> blocks;
    for (int id = Catalogue::kFirstBlockId; id <= Catalogue::kLastBlockId && blocks.size() < 2;
         ++id) {
        if (paramNameTable(uint8_t(id), nullptr, nullptr))
            blocks.push_back(uint8_t(id));
    }
    return blocks;
}

int runBare(const qint64 startedNs)
{
    QElapsedTimer timer;
    timer.start();
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Menu"));
    window.addToolBar(QStringLiteral("Tools"));
    window.statusBar();
    window.resize(kBareWidth, kBareHeight);
    window.show();
    if (!waitShown(&window))
        return 1;
    report("window_ms", msSince(timer));
    report("launch_to_shown_ms", double(monotonicNs() - startedNs) / kNsPerMs);
    report("peak_mb", double(peakResidentKb()) / kKbPerMb);
    return 0;
}

int runEditor(const qint64 startedNs)
{
    QElapsedTimer timer;
    SplashClock splashClock(timer);
    qApp->installEventFilter(&splashClock);

    timer.start();
    MainWindow window(TestSupport::offlineEnvironment());
    TestSupport::waitStarted(window);
    const double constructedMs = msSince(timer);
    window.show(); // already shown by its constructor
    if (!waitShown(&window))
        return 1;
    const double shownMs = msSince(timer);
    qApp->removeEventFilter(&splashClock);
    report("window_ms", shownMs);
    report("launch_to_shown_ms", double(monotonicNs() - startedNs) / kNsPerMs);
    report("peak_mb", double(peakResidentKb()) / kKbPerMb);

    // Offline, unmodified and without a file, the title is the form's own.
    const QString title = window.windowTitle();
    const auto at = [&](const char *message) {
        return splashClock.messageMs.value(title + QLatin1String(message), -1.0);
    };
    const double firstPage = at(kFirstPageMessage);
    const double looking = at(kLookingMessage);
    if (firstPage >= 0 && looking >= 0) {
        report("before_pages_ms", firstPage);
        report("pages_ms", looking - firstPage);
        report("after_pages_ms", splashClock.windowShownMs - looking);
        const double updateCheck = at(kUpdateMessage);
        if (updateCheck >= 0) {
            report("show_to_update_ms", updateCheck - splashClock.windowShownMs);
            report("update_check_ms", constructedMs - updateCheck);
        }
        report("expose_ms", shownMs - constructedMs);
    }

    // The refreshes are measured on every page: the grids not shown at
    // start are built here, as a user who visits every tab has them.
    QElapsedTimer buildTimer;
    buildTimer.start();
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        probe(window).pageEditor().page(p);
    report("build_rest_ms", double(buildTimer.nsecsElapsed()) / 1e6);
    QCoreApplication::processEvents();

    // Two records that differ in every column, shown alternately.
    ConfigRecord defaultRecord;
    defaultRecord.makeBlank();
    defaultRecord.loadImage(BuiltinConfigs::defaultImage());
    ConfigRecord emptyRecord;
    emptyRecord.makeBlank();
    emptyRecord.loadImage(BuiltinConfigs::emptyImage());
    const QByteArray images[2] = {emptyRecord.image(), defaultRecord.image()};

    const auto processEvents = [] { QCoreApplication::processEvents(); };
    const auto showAll = [&] { probe(window).pageEditor().showConfig(-1); };
    // The record changed where the pages do not see it: the document's
    // notifications are held back, so only the refresh timed shows it.
    const auto changeUnseen = [&](const std::function<void(ConfigRecord &)> &change) {
        const QSignalBlocker unseen(&probe(window).document());
        probe(window).changeRecord(change);
    };
    const auto loadUnseen = [&](const QByteArray &image) {
        changeUnseen([&image](ConfigRecord &record) { record.loadImage(image); });
    };

    // ShowConfig(-1) after the record changed throughout; then its repaint.
    report("showall_ms",
           medianOf(
               kRefreshRepeats, [&](int i) { loadUnseen(images[i % 2]); }, showAll));
    report("showall_repaint_ms",
           medianOf(
               kRefreshRepeats,
               [&](int i) {
                   loadUnseen(images[i % 2]);
                   probe(window).pageEditor().showConfig(-1);
               },
               processEvents));
    // ShowConfig(-1) with nothing changed.
    report("showall_same_ms",
           medianOf(
               kRefreshRepeats, [&](int) { processEvents(); }, showAll));

    // ShowConfig(c) for a global knob column whose page-1 block changes, as
    // after a block chosen on any page of that column.
    changeUnseen([&](ConfigRecord &record) {
        record.loadImage(images[1]);
        record.setOption(OptionBits::kGlobalKnobBase + kGlobalColumn, true);
    });
    probe(window).pageEditor().showConfig(-1);
    processEvents();
    const std::vector<uint8_t> blocks = blocksWithParameters();
    if (blocks.size() == 2) {
        const ControlAssignment &knob = probe(window).record().pages[0].controls[kGlobalColumn];
        report("showcolumn_ms",
               medianOf(
                   kRefreshRepeats,
                   [&](int i) {
                       processEvents();
                       changeUnseen([&](ConfigRecord &record) {
                           record.pages[0].controls[kGlobalColumn].block
                               = blocks[std::size_t(i % 2)];
                           record.pages[0].controls[kGlobalColumn].param = 0;
                       });
                   },
                   [&] { probe(window).pageEditor().showConfig(kGlobalColumn); }));
        // Every page shows page 1's block in a global column.
        const int lastPage = ConfigLayout::kPageCount - 1;
        if (probe(window).pageWidgets(lastPage).knobBlock[kGlobalColumn]->currentData().toInt()
            != knob.block)
            return 1;
    }
    report("showcolumn_same_ms",
           medianOf(
               kRefreshRepeats, [&](int) { processEvents(); },
               [&] { probe(window).pageEditor().showConfig(kGlobalColumn); }));

    // Opening a file until the pages have painted what it holds.
    QTemporaryDir folder;
    QString files[2];
    for (int i = 0; i < 2; ++i) {
        files[i] = folder.filePath(QStringLiteral("bench%1.talox").arg(i));
        QFile file(files[i]);
        if (!file.open(QIODevice::WriteOnly) || file.write(images[i]) != images[i].size())
            return 1;
    }
    bool opened = true;
    int next = 0;
    // The call alone, a part of the figure: what is left is the paint.
    std::vector<double> openCallMs;
    report("open_file_ms",
           medianOf(
               kRefreshRepeats,
               [&](int i) {
                   processEvents();
                   next = i % 2;
               },
               [&] {
                   QElapsedTimer call;
                   call.start();
                   opened = window.openConfigurationFile(files[next]) && opened;
                   openCallMs.push_back(msSince(call));
                   QCoreApplication::processEvents();
               }));
    report("open_file_call_ms", median(openCallMs));

    // One edit (a page renamed) on the GUI thread, with the unsaved-changes
    // keeper listening as in the editor, then with it deaf: the difference
    // is what keeping the edits for recovery costs an edit.
    ConfigDocument &document = probe(window).document();
    const auto rename = [&](int i) {
        return [&document, i] {
            document.setPageName(1, i % 2 ? QStringLiteral("EDIT A") : QStringLiteral("EDIT B"),
                                 QStringLiteral("Rename page"));
        };
    };
    int edit = 0;
    const auto timedEdits = [&] {
        return medianOf(
            kRefreshRepeats,
            [&](int i) {
                processEvents();
                edit = i;
            },
            [&] { rename(edit)(); });
    };
    report("edit_with_recovery_ms", timedEdits());
    auto *keeper = window.findChild<QObject *>(QStringLiteral("recoveryKeeper"));
    if (!keeper)
        return 1;
    QObject::disconnect(&document, nullptr, keeper, nullptr);
    report("edit_without_recovery_ms", timedEdits());
    probe(window).setModified(false);
    return opened ? 0 : 1;
}

int runChild(int argc, char **argv)
{
    const qint64 startedNs = QString::fromLatin1(argv[3]).toLongLong();
    QApplication app(argc, argv);
    TestSupport::isolateSettings(); // never touch the user's settings
    TestSupport::quietOffscreenWarnings();
    QTextStream(stdout) << "platform " << QGuiApplication::platformName() << '\n';
    return qstrcmp(argv[2], kBare) == 0 ? runBare(startedNs) : runEditor(startedNs);
}

// name -> values of all runs
using Figures = QMap<QString, std::vector<double>>;

bool runVariant(const char *variant, int runs, Figures *figures, QString *platform)
{
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildFlag), QString::fromLatin1(variant),
                     QString::number(monotonicNs())});
        if (!child.waitForFinished(kChildTimeoutMs) || child.exitStatus() != QProcess::NormalExit
            || child.exitCode() != 0) {
            QTextStream(stderr) << variant << ": child failed\n";
            return false;
        }
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(' ');
            if (fields.size() != 2)
                continue;
            if (fields[0] == "platform")
                *platform = QString::fromLatin1(fields[1]);
            else
                (*figures)[QString::fromLatin1(fields[0])].push_back(fields[1].toDouble());
        }
    }
    return true;
}

QString ms(double value)
{
    return QString::number(value, 'f', 1) + QStringLiteral(" ms");
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], kChildFlag) == 0)
        return runChild(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : kDefaultRuns;

    Figures bare;
    Figures editor;
    QString platform;
    if (!runVariant(kBare, runs, &bare, &platform)
        || !runVariant(kEditor, runs, &editor, &platform))
        return 1;
    const auto b = [&](const char *name) { return median(bare.value(QString::fromLatin1(name))); };
    const auto e
        = [&](const char *name) { return median(editor.value(QString::fromLatin1(name))); };

    QTextStream out(stdout);
    out << "platform: " << platform << "; medians of " << runs
        << " runs (window: one process per run; refreshes: median of " << kRefreshRepeats
        << " in each editor process)\n\n";

    const double windowLimit = kWindowFactor * b("window_ms") + kWindowAllowanceMs;
    const double launchLimit = kWindowFactor * b("launch_to_shown_ms") + kWindowAllowanceMs;
    out << "window built and shown (in-process, from construction to exposed and painted)\n";
    out << "  bare QMainWindow (menu, toolbar, status bar)   " << ms(b("window_ms")) << "\n";
    out << "  editor window                                  " << ms(e("window_ms"))
        << "   target <= 2 x bare + 400 = " << ms(windowLimit) << ": "
        << verdict(e("window_ms") <= windowLimit) << "\n";
    out << "    before the pages (form, look, menus)         " << ms(e("before_pages_ms")) << "\n";
    out << "    building the 16 pages                        " << ms(e("pages_ms")) << "\n";
    out << "    link lookup, default config, until shown     " << ms(e("after_pages_ms")) << "\n";
    out << "    window system show, firmware check           " << ms(e("show_to_update_ms"))
        << "\n";
    out << "    update check started                         " << ms(e("update_check_ms")) << "\n";
    out << "    then until exposed and painted               " << ms(e("expose_ms")) << "\n";
    out << "  editor - bare                                  "
        << ms(e("window_ms") - b("window_ms")) << "\n";
    out << "process launch to window shown\n";
    out << "  bare                                           " << ms(b("launch_to_shown_ms"))
        << "\n";
    out << "  editor                                         " << ms(e("launch_to_shown_ms"))
        << "   target <= 2 x bare + 400 = " << ms(launchLimit) << ": "
        << verdict(e("launch_to_shown_ms") <= launchLimit) << "\n";
    out << "peak memory at window shown: bare " << QString::number(b("peak_mb"), 'f', 1)
        << " MB, editor " << QString::number(e("peak_mb"), 'f', 1) << " MB\n\n";

    out << "refreshes (editor window, in-process)\n";
    out << "  ShowConfig(-1), record changed throughout      " << ms(e("showall_ms"))
        << "   target < " << ms(kShowAllLimitMs) << ": "
        << verdict(e("showall_ms") < kShowAllLimitMs) << "\n";
    out << "    then its repaint (processEvents)             " << ms(e("showall_repaint_ms"))
        << "\n";
    out << "  ShowConfig(-1), record unchanged               " << ms(e("showall_same_ms")) << "\n";
    out << "  ShowConfig(c), global column, block changed    " << ms(e("showcolumn_ms"))
        << "   target < " << ms(kShowColumnLimitMs) << ": "
        << verdict(e("showcolumn_ms") < kShowColumnLimitMs) << "\n";
    out << "  ShowConfig(c), global column, unchanged        " << ms(e("showcolumn_same_ms"))
        << "\n";
    out << "  openConfigurationFile until painted            " << ms(e("open_file_ms")) << "\n";
    out << "    of which the call itself                     " << ms(e("open_file_call_ms"))
        << "\n";
    out << "  the pages not built at start, all built        " << ms(e("build_rest_ms")) << "\n";
    const auto row = [&](const char *figure, double ours, double limit) {
        out << "TABLE\t" << figure << " (ms)\t" << QString::number(ours, 'f', 2) << "\tgoal < "
            << QString::number(limit, 'f', 0) << "\t" << QString::number(ours / limit, 'f', 2)
            << " of the goal\n";
    };
    row("ShowConfig(-1), every page built", e("showall_ms"), kShowAllLimitMs);
    row("ShowConfig(c), global column", e("showcolumn_ms"), kShowColumnLimitMs);
    row("file open until painted", e("open_file_ms"), kOpenFileLimitMs);
    out << "edits (editor window, in-process)\n";
    out << "  page rename, unsaved changes kept for recovery " << ms(e("edit_with_recovery_ms"))
        << "\n";
    out << "  page rename, nothing kept (reference)          " << ms(e("edit_without_recovery_ms"))
        << "\n";
    const double recoveryCost = e("edit_with_recovery_ms") - e("edit_without_recovery_ms");
    out << "  what keeping costs an edit                     "
        << QString::number(recoveryCost, 'f', 3) << " ms"
        << "   target < " << ms(kRecoveryCostLimitMs) << ": "
        << verdict(recoveryCost < kRecoveryCostLimitMs) << "\n";
    out << "TABLE\tedit with recovery kept (ms)\t"
        << QString::number(e("edit_with_recovery_ms"), 'f', 3) << "\treference "
        << QString::number(e("edit_without_recovery_ms"), 'f', 3) << "\t"
        << QString::number(e("edit_with_recovery_ms") / e("edit_without_recovery_ms"), 'f', 2)
        << " x the reference\n";
    return 0;
}

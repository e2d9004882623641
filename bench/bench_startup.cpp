// Start-up cost of the editor's main window, beside a bare Qt main window
// measured in the same run.
//
//   bench_startup [runs]
//
// Each variant runs in a child process of its own (so its peak memory is its
// own): "bare" builds a QMainWindow with a menu, toolbar and status bar;
// "editor" builds and shows MainWindow. Each child reports the time to build
// and show the window, and its peak resident memory. The parent prints the
// medians on stdout. Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "app/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolBar>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDefaultRuns = 5;
const char *const kChildFlag = "--child";

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss; // kilobytes on Linux
}

int runChild(int argc, char **argv, const QString &variant)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // never touch the user's settings
    QCoreApplication::setOrganizationName(QStringLiteral("talox-bench.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TALOXEdit"));

    QElapsedTimer timer;
    timer.start();
    qint64 elapsedUs = 0;
    if (variant == QLatin1String("bare")) {
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Menu"));
        window.addToolBar(QStringLiteral("Tools"));
        window.statusBar();
        window.resize(800, 600);
        window.show();
        QCoreApplication::processEvents();
        elapsedUs = timer.nsecsElapsed() / 1000;
    } else {
        MainWindow window;
        window.show();
        QCoreApplication::processEvents();
        elapsedUs = timer.nsecsElapsed() / 1000;
    }
    std::printf("%lld %ld\n", static_cast<long long>(elapsedUs), peakResidentKb());
    return 0;
}

struct Sample
{
    double ms;
    double peakMb;
};

template<typename T>
T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], kChildFlag) == 0)
        return runChild(argc, argv, QString::fromLatin1(argv[2]));

    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : kDefaultRuns;
    QTemporaryDir configHome;

    QTextStream out(stdout);
    out << "variant  runs  build+show median (ms)  peak memory median (MB)\n";
    for (const QString &variant : {QStringLiteral("bare"), QStringLiteral("editor")}) {
        std::vector<double> times;
        std::vector<double> peaks;
        for (int i = 0; i < runs; ++i) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome.path());
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kChildFlag), variant});
            if (!child.waitForFinished(120000) || child.exitCode() != 0) {
                out << variant << ": child failed: " << child.readAllStandardError() << "\n";
                return 1;
            }
            const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
            if (fields.size() != 2) {
                out << variant << ": unexpected child output\n";
                return 1;
            }
            times.push_back(fields[0].toDouble() / 1000.0);
            peaks.push_back(fields[1].toDouble() / 1024.0);
        }
        out << qSetFieldWidth(8) << Qt::left << variant << qSetFieldWidth(6) << runs
            << qSetFieldWidth(24) << QString::number(median(times), 'f', 1) << qSetFieldWidth(0)
            << QString::number(median(peaks), 'f', 1) << "\n";
        out.flush();
    }
    return 0;
}

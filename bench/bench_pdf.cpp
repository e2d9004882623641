// Time to write the 17-page PDF report of the default configuration, and the
// size of the file.
//
//   bench_pdf [runs]
//
// Run with QT_QPA_PLATFORM=offscreen (or under Xvfb).

#include "app/mainwindow.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {
constexpr int kDefaultRuns = 5;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // never touch the user's settings
    QCoreApplication::setOrganizationName(QStringLiteral("talox-bench.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TALOXEdit"));
    const int runs = argc >= 2 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : kDefaultRuns;

    MainWindow window(TestSupport::offlineEnvironment());
    TestSupport::waitStarted(window);
    // The first report also builds the grids of the pages never shown.
    QElapsedTimer firstTimer;
    firstTimer.start();
    {
        QTemporaryDir firstFolder;
        if (!probe(window).writePdfReport(firstFolder.path() + QStringLiteral("/first.pdf")))
            return 1;
    }
    const double firstMs = double(firstTimer.nsecsElapsed()) / 1e6;

    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/report.pdf");
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!probe(window).writePdfReport(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return 1;
        }
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    QTextStream out(stdout);
    out << "runs  write median (ms)  write min (ms)  size (bytes)\n";
    out << runs << "     " << QString::number(times[times.size() / 2], 'f', 1) << "              "
        << QString::number(times.front(), 'f', 1) << "           " << QFileInfo(path).size()
        << "\n";
    out << "first report, the pages' grids built on demand (ms): "
        << QString::number(firstMs, 'f', 1) << "\n";
    out << "TABLE\tPDF report, first / then (ms)\t" << QString::number(firstMs, 'f', 1) << " / "
        << QString::number(times[times.size() / 2], 'f', 1) << "\t-\t-\n";
    return 0;
}

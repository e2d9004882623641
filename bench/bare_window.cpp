// The reference for the start-up benchmark: a bare Qt main window with a
// menu, a tool bar and a status bar, started as a program of its own.
//
//   bare_window [width height]
//
// With TALOXEDIT_FIRST_FRAME_REPORT set it reports its first painted frame
// the way the editor does, and ends.

#include "app/firstframereport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("talox-bench.example"));
    QCoreApplication::setApplicationName(QStringLiteral("BareWindow"));
    const QStringList args = QCoreApplication::arguments();
    const int width = args.size() >= 3 ? args.at(1).toInt() : kDefaultWidth;
    const int height = args.size() >= 3 ? args.at(2).toInt() : kDefaultHeight;

    QMainWindow window;
    FirstFrameReport::installIfRequested(&window);
    window.menuBar()->addMenu(QStringLiteral("Menu"));
    window.addToolBar(QStringLiteral("Tools"));
    window.statusBar();
    window.resize(width, height);
    window.show();
    return app.exec();
}

#pragma once

// One editor window shared by the tests of a test program, in the same
// surroundings for every program: its own settings store, dialogs answered
// only as a test queued it (an unexpected one fails the test), no
// controller and no update server. Each test starts from the built-in
// default configuration, unmodified, with the first page in view.

#include "app/mainwindow.h"
#include "windowprobe.h"

#include <QSize>

#include <memory>

class WindowFixture
{
public:
    enum class Window { Shared, PerTest };
    // From initTestCase(): the settings, the dialog answers and, for a
    // shared window, the window (of `size` when given). With PerTest, each
    // test builds its own with rebuild().
    void setUp(Window window = Window::Shared, const QSize &size = QSize());
    // A new window in place of the current one (closed without asking).
    void rebuild();
    // From init(): settings cleared, the default configuration unmodified
    // on the first page.
    void reset();
    // From cleanupTestCase(): the window goes, without asking to save.
    void tearDown();

    MainWindow &window() const { return *mainWindow; }
    WindowProbe probe() const { return WindowProbe(*mainWindow); }

private:
    std::unique_ptr<MainWindow> mainWindow;
    QSize windowSize;
};

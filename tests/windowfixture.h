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
    // From initTestCase(): the settings, the dialog answers and the window
    // (of `size` when given).
    void setUp(const QSize &size = QSize());
    // From init(): settings cleared, the default configuration unmodified
    // on the first page.
    void reset();
    // From cleanupTestCase(): the window goes, without asking to save.
    void tearDown();

    MainWindow &window() const { return *mainWindow; }
    WindowProbe probe() const { return WindowProbe(*mainWindow); }

private:
    std::unique_ptr<MainWindow> mainWindow;
};

/*
 * Builds, resets and closes the editor window that a test program works on. setUp() prepares the
 * surroundings and remembers the size, rebuild() applies that size to a fresh window, and reset()
 * needs a window to exist already.
 */
#include "windowfixture.h"

#include "editor/configfilecommands.h"
#include "testsupport.h"

#include <QApplication>
#include <QTabWidget>

void WindowFixture::setUp(Window window, const QSize &size)
{
    TestSupport::isolateSettings();
    TestSupport::quietOffscreenWarnings();
    TestSupport::closeStrayDialogs();
    // A test may close the window and open another.
    qApp->setQuitOnLastWindowClosed(false);
    windowSize = size;
    if (window == Window::Shared)
        rebuild();
}

void WindowFixture::rebuild()
{
    // The old window is destroyed before its successor is constructed, so the two do not exist
    // side by side.
    tearDown();
    mainWindow
        = TestSupport::started(std::make_unique<MainWindow>(TestSupport::offlineEnvironment()));
    if (windowSize.isValid())
        mainWindow->resize(windowSize);
}

void WindowFixture::reset()
{
    TestSupport::clearSettings();
    const WindowProbe p(*mainWindow);
    p.setModified(false);
    WindowProbe(*mainWindow).fileCommands().createDefaultConfig();
    p.setModified(false);
    p.form()->tabWidget->setCurrentIndex(0);
}

void WindowFixture::tearDown()
{
    // No prompt about unsaved changes when it closes.
    if (mainWindow)
        WindowProbe(*mainWindow).setModified(false);
    mainWindow.reset();
}

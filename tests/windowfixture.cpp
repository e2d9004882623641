#include "windowfixture.h"

#include "testsupport.h"

#include <QApplication>
#include <QTabWidget>

void WindowFixture::setUp(const QSize &size)
{
    TestSupport::isolateSettings();
    TestSupport::quietOffscreenWarnings();
    TestSupport::closeStrayDialogs();
    // A test may close the window and open another.
    qApp->setQuitOnLastWindowClosed(false);
    mainWindow = std::make_unique<MainWindow>(TestSupport::offlineEnvironment());
    if (size.isValid())
        mainWindow->resize(size);
}

void WindowFixture::reset()
{
    TestSupport::clearSettings();
    const WindowProbe p(*mainWindow);
    p.setModified(false);
    mainWindow->createDefaultConfig();
    p.setModified(false);
    p.form()->tabWidget->setCurrentIndex(0);
}

void WindowFixture::tearDown()
{
    if (mainWindow)
        WindowProbe(*mainWindow).setModified(false);
    mainWindow.reset();
}

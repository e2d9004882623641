/*
 * Restores, fits and saves the main window's layout. restoreLayout() goes from geometry to toolbar
 * state, then fits the window to the screen, and sets the log splitter last because its fallback
 * uses the fitted height. rememberLayout() writes the same keys for the next run.
 */
#include "windowsizing.h"

#include "config/qtcompat.h"
#include "config/settingskeys.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QWidget>

namespace {

// The size and the maximised or full-screen state of a remembered geometry,
// without its position: a Wayland compositor places windows itself and
// tells no window where it is.
void restoreSizeAndState(QWidget &window, const QByteArray &geometry)
{
    // A widget that is never shown decodes the saved bytes; if they cannot be read, the real
    // window stays untouched.
    QWidget reader;
    if (!reader.restoreGeometry(geometry))
        return;
    // The normal size is the one outside the maximised state, so leaving that state later gives
    // the remembered size.
    window.resize(reader.normalGeometry().isValid() ? reader.normalGeometry().size()
                                                    : reader.size());
    const Qt::WindowStates kept = Qt::WindowMaximized | Qt::WindowFullScreen;
    // Replaces just these two state bits and keeps the window's others.
    window.setWindowState((window.windowState() & ~kept) | (reader.windowState() & kept));
}

} // namespace

namespace WindowSizing {

void fitToScreen(QWidget *window, bool hasRememberedGeometry)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // Done before the early return, so it also holds for a remembered geometry.
    window->setMinimumSize(window->minimumSize().boundedTo(available.size()));
    // A remembered geometry is brought onto the screen by restoreGeometry().
    if (hasRememberedGeometry)
        return;
    // With 1920 x 1040 available, the share is 1728 x 936, so the window gets 1600 x 936. The
    // minimum size was bounded above, so expanding to it cannot pass the screen.
    const QSize wanted = QSize(kPreferredWidth, kPreferredHeight)
                             .boundedTo(available.size() * kScreenShare)
                             .expandedTo(window->minimumSize());
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, wanted, available));
}

void restoreLayout(QMainWindow &window, QSplitter &logSplitter, QSettings &store, int logHeight)
{
    const QVariant geometry = store.value(SettingsKeys::kGeometry);
    if (geometry.isValid() && QtCompat::onWayland())
        restoreSizeAndState(window, geometry.toByteArray());
    else if (geometry.isValid())
        window.restoreGeometry(geometry.toByteArray());
    // restoreState() refuses a state saved under another version number, and the toolbars then
    // stay as built.
    const QVariant state = store.value(SettingsKeys::kWindowState);
    if (state.isValid())
        window.restoreState(state.toByteArray(), SettingsKeys::kWindowStateVersion);
    fitToScreen(&window, geometry.isValid());
    // The default sizes also apply when the stored bytes are not a valid splitter state.
    const QVariant splitter = store.value(SettingsKeys::kLogSplitter);
    if (!splitter.isValid() || !logSplitter.restoreState(splitter.toByteArray()))
        logSplitter.setSizes({window.height(), logHeight});
}

void rememberLayout(const QMainWindow &window, const QSplitter &logSplitter, QSettings &store)
{
    store.setValue(SettingsKeys::kGeometry, window.saveGeometry());
    store.setValue(SettingsKeys::kWindowState, window.saveState(SettingsKeys::kWindowStateVersion));
    store.setValue(SettingsKeys::kLogSplitter, logSplitter.saveState());
}

} // namespace WindowSizing

#include "windowsizing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace WindowSizing {

void fitToScreen(QWidget *window, bool hasRememberedGeometry)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    window->setMinimumSize(window->minimumSize().boundedTo(available.size()));
    // A remembered geometry is brought onto the screen by restoreGeometry().
    if (hasRememberedGeometry)
        return;
    const QSize wanted = QSize(kPreferredWidth, kPreferredHeight)
                             .boundedTo(available.size() * kScreenShare)
                             .expandedTo(window->minimumSize());
    window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, wanted, available));
}

} // namespace WindowSizing

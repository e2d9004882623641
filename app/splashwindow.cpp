#include "splashwindow.h"

#include <QPainter>

namespace {
// The text keeps this far from the picture's edges (as QSplashScreen's own).
constexpr int kTextMargin = 5;
} // namespace

void SplashWindow::paintMessage(const QString &message, Qt::Alignment alignment,
                                const QColor &color)
{
    text = message;
    textAlignment = alignment;
    textColor = color;
    emit messageChanged(text);
    // QWidget's repaint paints this widget before it returns, and only it.
    QWidget::repaint();
}

void SplashWindow::drawContents(QPainter *painter)
{
    painter->setPen(textColor);
    painter->drawText(rect().adjusted(kTextMargin, kTextMargin, -kTextMargin, -kTextMargin),
                      int(textAlignment), text);
}

void SplashWindow::release()
{
    hide();
    setPixmap(QPixmap());
    destroy();
}

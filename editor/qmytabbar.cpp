/*
 * Lets the stock tab bar paint itself, then lays a translucent white face and an accent line over
 * the current tab; wheel events are refused here so that they travel on to the parent.
 */
#include "qmytabbar.h"

#include "config/brandcolor.h"

#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int kAccentLineWidth = 3;
constexpr int kCurrentFaceAlpha = 48;
} // namespace

QMyTabBar::QMyTabBar(QWidget *parent)
    : QTabBar(parent)
{ }

void QMyTabBar::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void QMyTabBar::paintEvent(QPaintEvent *event)
{
    QTabBar::paintEvent(event);
    const int current = currentIndex();
    // A bar without tabs has the current index -1, so there is nothing to mark.
    if (current < 0)
        return;
    QPainter painter(this);
    const QRect tab = tabRect(current);
    painter.fillRect(tab, QColor(255, 255, 255, kCurrentFaceAlpha));
    // The accent goes on the edge that meets the page.
    QRect line = tab;
    switch (shape()) {
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        line.setHeight(kAccentLineWidth);
        break;
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        // right() is the last pixel inside the tab: for one spanning x 10 to 49, the line starts
        // at 49 - 3 + 1 = 47 and covers 47 to 49.
        line.setLeft(tab.right() - kAccentLineWidth + 1);
        break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        line.setWidth(kAccentLineWidth);
        break;
    default:
        line.setTop(tab.bottom() - kAccentLineWidth + 1);
        break;
    }
    painter.fillRect(line, Brand::kBlue);
}

#include "qmytabbar.h"

#include <QWheelEvent>

QMyTabBar::QMyTabBar(QWidget *parent)
    : QTabBar(parent)
{ }

void QMyTabBar::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

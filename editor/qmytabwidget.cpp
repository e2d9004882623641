/*
 * Installs the custom tab bar at construction, which the downcast in myTabBar() relies on.
 */
#include "qmytabwidget.h"

#include "qmytabbar.h"

QMyTabWidget::QMyTabWidget(QWidget *parent)
    : QTabWidget(parent)
{
    setTabBar(new QMyTabBar(this));
}

QMyTabBar *QMyTabWidget::myTabBar() const
{
    return static_cast<QMyTabBar *>(tabBar());
}

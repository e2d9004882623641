#include "afterfirstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void AfterFirstFrame::call(QWidget *window, std::function<void()> action)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new AfterFirstFrame(window, std::move(action)));
}

AfterFirstFrame::AfterFirstFrame(QWidget *window, std::function<void()> action)
    : QObject(window)
    , window(window)
    , action(std::move(action))
{ }

bool AfterFirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != window)
        return false;
    QCoreApplication::instance()->removeEventFilter(this);
    // The whole frame is painted and flushed before the action runs.
    QTimer::singleShot(0, this, [this] {
        const std::function<void()> pending = std::move(action);
        deleteLater();
        pending();
    });
    return false;
}

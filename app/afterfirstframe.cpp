/*
 * Holds callables back until a window has painted once, then runs them from a zero timer. watch()
 * finds or creates the window's one watcher, and call() queues on it. The application-wide event
 * filter sets `painted` and schedules runPending(); from then on call() schedules it itself.
 */
#include "afterfirstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstFrame *AfterFirstFrame::watch(QWidget *window)
{
    // The window's child list is the registry: the watcher is a direct child, so it is found again
    // here and deleted with the window.
    auto *watcher = window->findChild<AfterFirstFrame *>(QString(), Qt::FindDirectChildrenOnly);
    if (!watcher)
        watcher = new AfterFirstFrame(window);
    return watcher;
}

void AfterFirstFrame::call(QWidget *window, std::function<void()> action)
{
    AfterFirstFrame *watcher = watch(window);
    watcher->pending.push_back(std::move(action));
    if (watcher->painted)
        QTimer::singleShot(0, watcher, &AfterFirstFrame::runPending);
}

AfterFirstFrame::AfterFirstFrame(QWidget *window)
    : QObject(window)
    , window(window)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (painted || event->type() != QEvent::Paint || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != window)
        return false;
    painted = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // The whole frame is painted and flushed before the actions run.
    QTimer::singleShot(0, this, &AfterFirstFrame::runPending);
    return false;
}

void AfterFirstFrame::runPending()
{
    // An action may hand over another one.
    std::vector<std::function<void()>> actions;
    // Emptied before running, so an action that uses call() appends to `pending` and not to the
    // vector being iterated.
    actions.swap(pending);
    for (const std::function<void()> &action : actions)
        action();
}

#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs an action from the event loop once `window` (or a widget in it) has
// been painted for the first time: start-up work that can wait for the
// first frame is handed to it.
class AfterFirstFrame : public QObject
{
    Q_OBJECT
public:
    // The action runs once; it is dropped with the window.
    static void call(QWidget *window, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AfterFirstFrame(QWidget *window, std::function<void()> action);

    QWidget *window;
    std::function<void()> action;
};

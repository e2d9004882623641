#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

// Runs actions from the event loop once `window` (or a widget in it) has
// been painted for the first time: start-up work that can wait for the
// first frame is handed to it. An action handed over after that frame runs
// at the next turn of the event loop.
class AfterFirstFrame : public QObject
{
    Q_OBJECT
public:
    // Starts watching `window` (before it is first shown); call() does it
    // too when nothing watches the window yet.
    static AfterFirstFrame *watch(QWidget *window);
    // The action runs once; it is dropped with the window.
    static void call(QWidget *window, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit AfterFirstFrame(QWidget *window);
    void runPending();

    QWidget *window;
    bool painted = false;
    std::vector<std::function<void()>> pending;
};

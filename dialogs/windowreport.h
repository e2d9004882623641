#pragma once

// The window's side of an ActivityReport: its log lines, status text,
// progress and wait cursor go to the window's services, and its questions
// are shown as message boxes, one at a time, that do not hold up the
// program: the box is window modal but runs no event loop of its own, and
// its answer goes back through the request once it is given. Without a
// window to show them on (the command line), the services' own message()
// answers them.

#include <QList>
#include <QObject>
#include <QPointer>

class ActivityReport;
class QMessageBox;
class UserRequest;
class WindowServices;

class WindowReport : public QObject
{
    Q_OBJECT

public:
    // The name of the dynamic property that marks the boxes shown for a
    // request (true on each of them).
    static const char *const kRequestBoxProperty;

    WindowReport(ActivityReport &report, WindowServices &services, QObject *parent = nullptr);
    ~WindowReport() override;

    // The box on screen, if any (for the tests and the window's close).
    QMessageBox *currentBox() const { return box; }
    int waitingRequests() const { return waiting.size(); }

private:
    void enqueue(UserRequest *request);
    void showNext();
    void boxFinished();

    WindowServices &services;
    QList<QPointer<UserRequest>> waiting;
    QPointer<UserRequest> shown;
    QPointer<QMessageBox> box;
};

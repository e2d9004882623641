/*
 * Passes an ActivityReport's log, status, progress and busy signals straight on to the window's
 * services, and puts its requests in a queue. enqueue() adds a request, showNext() opens a box for
 * the first one that still needs an answer, and boxFinished() returns the answer and schedules
 * showNext() again. The `box` pointer is the gate: while it is set, new requests just wait.
 */
#include "windowreport.h"

#include "config/activityreport.h"
#include "config/userrequest.h"
#include "dialogs/windowservices.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QMetaObject>
#include <QVariant>

const char *const WindowReport::kRequestBoxProperty = "taloxRequestBox";

namespace {
QMessageBox::Icon boxIcon(UserRequest::Icon icon)
{
    switch (icon) {
    case UserRequest::Icon::NoIcon:
        return QMessageBox::NoIcon;
    case UserRequest::Icon::Information:
        return QMessageBox::Information;
    case UserRequest::Icon::Warning:
        return QMessageBox::Warning;
    case UserRequest::Icon::Critical:
        return QMessageBox::Critical;
    case UserRequest::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators above. Having no default case lets compilers
    // warn when a new enumerator is not handled.
    return QMessageBox::NoIcon;
}
} // namespace

WindowReport::WindowReport(ActivityReport &report, WindowServices &services, QObject *parent)
    : QObject(parent)
    , services(services)
{
    // The lambdas keep this plain pointer, so the services must outlive this object. Passing
    // `this` as the context ends the connections when it is destroyed.
    WindowServices *window = &services;
    connect(&report, &ActivityReport::logAppended, this,
            [window](const QString &line) { window->appendLog(line); });
    connect(&report, &ActivityReport::logScrolled, this, [window] { window->scrollLogToEnd(); });
    connect(&report, &ActivityReport::statusShown, this,
            [window](const QString &text) { window->showStatus(text); });
    connect(&report, &ActivityReport::statusCleared, this, [window] { window->clearStatus(); });
    connect(&report, &ActivityReport::progressChanged, this,
            [window](int percent) { window->setProgress(percent); });
    connect(&report, &ActivityReport::progressShown, this, [window] { window->showProgress(); });
    connect(&report, &ActivityReport::progressHidden, this, [window] { window->hideProgress(); });
    connect(&report, &ActivityReport::queueNoteShown, this,
            [window](const QString &text) { window->showQueueNote(text); });
    connect(&report, &ActivityReport::busyStarted, this, [window] { window->pushWaitCursor(); });
    connect(&report, &ActivityReport::busyEnded, this, [window] { window->popWaitCursor(); });
    connect(&report, &ActivityReport::requested, this, &WindowReport::enqueue);
}

WindowReport::~WindowReport()
{
    // The box is a child of the dialog parent, not of this object, so it has to be deleted here.
    // If it is already gone the pointer is null and nothing happens.
    delete box;
}

void WindowReport::enqueue(UserRequest *request)
{
    // The list holds guarded pointers and does not own the requests: one deleted while it waits
    // turns null, and showNext() passes over it.
    waiting.append(request);
    if (!box)
        showNext();
}

void WindowReport::showNext()
{
    // Goes on past requests that are deleted, already answered or answered without a window, and
    // stops once a box is open or the list is empty.
    while (!waiting.isEmpty() && !box) {
        QPointer<UserRequest> request = waiting.takeFirst();
        if (!request || request->isAnswered())
            continue;
        QWidget *parent = services.dialogParent();
        if (!parent) {
            // No window: the services answer at once (the console prints the
            // question and takes the default).
            const auto button
                = services.message(boxIcon(request->icon()), request->title(), request->text(),
                                   QMessageBox::StandardButtons(int(request->buttons())),
                                   QMessageBox::StandardButton(int(request->defaultButton())));
            // Buttons and button sets cross between the two enumerations by number, so both must
            // give a button the same value.
            request->answer(UserRequest::Button(unsigned(button)));
            continue;
        }
        shown = request;
        box = new QMessageBox(boxIcon(request->icon()), request->title(), request->text(),
                              QMessageBox::StandardButtons(int(request->buttons())), parent);
        // The closed box deletes itself, and the guarded pointers to it then become null.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setProperty(kRequestBoxProperty, true);
        if (request->defaultButton() != UserRequest::NoButton)
            box->setDefaultButton(QMessageBox::StandardButton(int(request->defaultButton())));
        connect(box, &QDialog::finished, this, &WindowReport::boxFinished);
        // The part that asked went away: its question goes with it.
        connect(request, &QObject::destroyed, box, &QWidget::close);
        box->open();
    }
}

void WindowReport::boxFinished()
{
    QMessageBox *finished = box;
    box = nullptr;
    // If the request was destroyed, `shown` is already null and no answer is sent.
    if (finished && shown) {
        const auto button = finished->standardButton(finished->clickedButton());
        UserRequest *request = shown;
        shown = nullptr;
        // NoButton means the box was closed without one of its standard buttons being clicked; the
        // request then supplies its own fallback answer.
        request->answer(button == QMessageBox::NoButton ? request->fallbackAnswer()
                                                        : UserRequest::Button(unsigned(button)));
    }
    shown = nullptr;
    // The next question once this box is gone from the screen.
    QMetaObject::invokeMethod(this, &WindowReport::showNext, Qt::QueuedConnection);
}

/*
 * Bundles the status and progress signals into a start and an end, and routes a question to a
 * connected receiver or a queued fallback.
 */
#include "activityreport.h"

#include "config/userrequest.h"

#include <QMetaMethod>
#include <QPointer>

void ActivityReport::startProgress(const QString &text)
{
    showStatus(text);
    // Reset before showing, so an earlier run's percentage does not appear first.
    setProgress(0);
    showProgress();
}

void ActivityReport::endProgress()
{
    clearStatus();
    hideProgress();
}

void ActivityReport::ask(UserRequest *request)
{
    if (!request)
        return;
    request->setParent(this);
    if (isSignalConnected(QMetaMethod::fromSignal(&ActivityReport::requested))) {
        emit requested(request);
        return;
    }
    // The request may be deleted before the queued call runs; the pointer is then null and no
    // answer is given.
    QPointer<UserRequest> unanswered(request);
    QMetaObject::invokeMethod(
        this,
        [unanswered] {
            if (unanswered)
                unanswered->answer(unanswered->fallbackAnswer());
        },
        Qt::QueuedConnection);
}

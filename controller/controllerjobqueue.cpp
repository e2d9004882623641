/*
 * Hands the channel to one job at a time through a single deferred step: enqueue() and
 * onFinished() both post startNext() to the event loop, and startScheduled keeps at most one such
 * call pending. A job leaves the waiting list when it becomes the running one, and its finished()
 * frees the place for the next.
 */
#include "controllerjobqueue.h"

#include "controllerjob.h"

ControllerJobQueue::ControllerJobQueue(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("controllerJobQueue"));
}

ControllerJobQueue::~ControllerJobQueue()
{
    // The jobs are children; nothing is started any more.
    waiting.clear();
    running = nullptr;
}

void ControllerJobQueue::enqueue(ControllerJob *job)
{
    job->setParent(this);
    const QByteArray key = job->replaceKey();
    bool replaced = false;
    if (!key.isEmpty()) {
        for (int i = 0; i < waiting.size(); ++i) {
            if (waiting.at(i)->replaceKey() == key) {
                waiting.at(i)->deleteLater();
                waiting[i] = job;
                replaced = true;
                break;
            }
        }
    }
    if (!replaced)
        waiting.append(job);
    // A job added by the one that is ending (from its finished()) does not
    // wait for anything.
    if (running && !running->isFinished())
        emit jobWaiting(job);
    if (!running && !startScheduled) {
        startScheduled = true;
        QMetaObject::invokeMethod(this, &ControllerJobQueue::startNext, Qt::QueuedConnection);
    }
}

void ControllerJobQueue::clearWaiting()
{
    // The list is emptied before the first cancel(): a handler of finished() may enqueue a new
    // job, which must neither be dropped nor disturb this loop.
    const QList<ControllerJob *> dropped = waiting;
    waiting.clear();
    for (ControllerJob *job : dropped) {
        job->cancel();
        job->deleteLater();
    }
}

void ControllerJobQueue::startNext()
{
    startScheduled = false;
    if (running)
        return;
    if (waiting.isEmpty()) {
        emit idle();
        return;
    }
    // Set before the signal and start(), so that a job ending inside start() is recognised by
    // onFinished().
    running = waiting.takeFirst();
    connect(running, &ControllerJob::finished, this, &ControllerJobQueue::onFinished,
            Qt::UniqueConnection);
    emit jobStarting(running);
    // The job may be over before start() returns.
    running->start();
}

void ControllerJobQueue::onFinished()
{
    auto *job = qobject_cast<ControllerJob *>(sender());
    // A repeated finished() finds no running job and is ignored.
    if (!job || job != running)
        return;
    running = nullptr;
    job->deleteLater();
    if (!startScheduled) {
        startScheduled = true;
        QMetaObject::invokeMethod(this, &ControllerJobQueue::startNext, Qt::QueuedConnection);
    }
}

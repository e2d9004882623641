#pragma once

#include <QList>
#include <QObject>

class ControllerJob;

// The exchanges with the controller, one at a time: a job added while
// another runs waits its turn, in order; when one ends the next starts (from
// the event loop, never inside the caller). The queue owns its jobs and
// deletes each once it has finished and its finished() has been delivered.
class ControllerJobQueue : public QObject
{
    Q_OBJECT

public:
    explicit ControllerJobQueue(QObject *parent = nullptr);
    ~ControllerJobQueue() override;

    // Takes `job` (which must not have started). A waiting job with the same
    // replace key is dropped in its favour (it keeps that job's place).
    // Connect to the job's finished() before control returns to the event
    // loop.
    void enqueue(ControllerJob *job);
    // A job runs or waits.
    bool isBusy() const { return running || !waiting.isEmpty(); }
    ControllerJob *current() const { return running; }
    int waitingCount() const { return waiting.size(); }
    // Cancels the jobs that have not started: each emits finished() without
    // having sent anything (ControllerJob::wasCancelled()).
    void clearWaiting();

signals:
    // `job` was queued behind another exchange.
    void jobWaiting(ControllerJob *job);
    // `job` has its turn and is about to start.
    void jobStarting(ControllerJob *job);
    // The last job has ended and none waits.
    void idle();

private:
    void startNext();
    void onFinished();

    ControllerJob *running = nullptr;
    QList<ControllerJob *> waiting;
    bool startScheduled = false;
};

#include "flashreturnwait.h"

#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "controller/connectjob.h"
#include "controller/controllerlink.h"

FlashReturnWait::FlashReturnWait(ControllerLink &link, Clock *clock, QObject *parent)
    : QObject(parent)
    , link(link)
    , clock(clock)
    , timer(clock->createTimer(Qt::CoarseTimer, this))
{
    setObjectName(QStringLiteral("flashReturnWait"));
    timer->setObjectName(QStringLiteral("flashReturnTimer"));
    timer->setSingleShot(true);
    timer->setInterval(kPollIntervalMs);
    connect(timer, &ClockTimer::timeout, this, &FlashReturnWait::poll);
}

void FlashReturnWait::start()
{
    waiting = true;
    startedAt = clock->nowMs();
    emit secondsLeftChanged(kReturnWaitMs / kMsPerSecond);
    timer->start();
}

void FlashReturnWait::poll()
{
    if (!waiting)
        return;
    // A controller that is listed but does not answer yet may still be
    // starting: it is asked again on the next look.
    QString portName;
    if (!link.findControllerPort(&portName)) {
        lookAgainOrGiveUp();
        return;
    }
    ConnectJob *job = link.connectController();
    // The link has taken the outcome in by the time this runs.
    connect(job, &ControllerJob::finished, this, [this] {
        if (!waiting)
            return;
        if (link.isConnected())
            finish(true);
        else
            lookAgainOrGiveUp();
    });
}

void FlashReturnWait::lookAgainOrGiveUp()
{
    const qint64 elapsed = clock->nowMs() - startedAt;
    if (elapsed >= kReturnWaitMs) {
        finish(false);
        return;
    }
    emit secondsLeftChanged(int((kReturnWaitMs - elapsed + kMsPerSecond - 1) / kMsPerSecond));
    // Started again only now: a connection attempt may outlast the interval.
    timer->start();
}

void FlashReturnWait::finish(bool returned)
{
    waiting = false;
    timer->stop();
    emit finished(returned);
}

#pragma once

// Waits for a condition while the event loop runs, as QTest::qWaitFor does,
// but hands every event on as soon as it comes instead of sleeping 10 ms
// between passes of the loop: an exchange of many short steps with a
// simulator then takes the time of its steps, not ten milliseconds a step.
// The condition is also looked at every kLookMs when no event comes (e.g. a
// file that another process writes). Objects deleted later are deleted on
// the way, as in qWaitFor.

#include "controller/controllerlink.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

namespace EventWait {

constexpr int kLookMs = 5;
constexpr int kDefaultTimeoutMs = 5000;
// Longer than the longest exchange with the controller.
constexpr int kExchangeEndMs = 60000;

template<typename Predicate>
bool until(Predicate predicate, int timeoutMs = kDefaultTimeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Wakes the loop when nothing else does.
    QTimer look;
    look.start(kLookMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Until what was queued to the event loop so far (queued calls and posted
// events), and what that queued in turn, has run: e.g. a question asked from
// the loop and the answer its box queued. Queued calls run in the order they
// were queued, so a marker queued now runs after everything queued before it,
// and the marker it queues in turn after everything those queued.
inline bool untilQueuedWorkDone(int timeoutMs = kDefaultTimeoutMs)
{
    QObject marker;
    bool done = false;
    QMetaObject::invokeMethod(
        &marker,
        [&marker, &done] {
            QMetaObject::invokeMethod(
                &marker, [&done] { done = true; }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return until([&done] { return done; }, timeoutMs);
}

// Until the link has no exchange running or waiting for its turn.
inline bool untilLinkIdle(const ControllerLink &link, int timeoutMs = kExchangeEndMs)
{
    return until([&link] { return !link.isBusy(); }, timeoutMs);
}

} // namespace EventWait

#pragma once

#include "midi/dcmididata.h"
#include "midi/dcsignal.h"

#include <QList>
#include <QMutex>
#include <QRegExp>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <memory>

class QObject;

// A filter on an input port (QRtMidiIn::addTrigger): the incoming messages
// whose hexadecimal text contains a match of the pattern are queued here, for
// a consumer on any thread to take, wait for, or be notified of. The queue
// keeps at most kMaxQueued messages; newer ones are dropped.
//
// The input port does not own its channels: remove a channel from every port
// before destroying it.
class QRtTriggerChannel
{
public:
    static constexpr int kMaxQueued = 200;

    // The pattern is the data's hexadecimal text.
    explicit QRtTriggerChannel(const QRtMidiData &pattern);
    explicit QRtTriggerChannel(const QString &pattern);
    // As above; each queued message also makes a queued call of the
    // receiver's slot (a SLOT() specification taking one void*) with this
    // channel as its argument.
    QRtTriggerChannel(const QString &pattern, QObject *receiver, const char *member);
    ~QRtTriggerChannel();

    QRtTriggerChannel(const QRtTriggerChannel &) = delete;
    QRtTriggerChannel &operator=(const QRtTriggerChannel &) = delete;

    // Spaces and "0x" are removed; the rest is a case-sensitive QRegExp
    // matched against a message's hex text. Empties the queue.
    void setPattern(const QString &pattern);
    QString pattern() const;
    // True when the pattern is found anywhere in the message's hex text.
    bool matches(const QRtMidiData &message) const;

    // Called by the input port on its receiving thread: queues a copy, wakes
    // a waiting thread, notifies. Returns whether the port should still emit
    // the message.
    bool push(const QRtMidiData &message);
    // Moves the oldest queued message into message; false (message left
    // unchanged) when the queue is empty.
    bool take(QRtMidiData &message);
    // Blocks until the next push or the time-out; false on time-out. A
    // message pushed before the call does not end the wait: consumers take()
    // what is queued first.
    bool wait(unsigned long timeoutMs);
    // hits = 0, waiting = false, passThrough = true.
    void reset();

    int hits() const;
    int queuedCount() const;
    bool isWaiting() const { return m_waiting.load(); }
    bool passThrough() const;

private:
    QRegExp m_pattern;
    QList<QRtMidiData> m_queue;
    mutable QMutex m_queueMutex;
    QMutex m_waitMutex;
    QWaitCondition m_waitCondition;
    std::atomic<bool> m_waiting{false};
    int m_hits = 0;
    bool m_passThrough = true;
    std::unique_ptr<DcSignal> m_notifier;
};

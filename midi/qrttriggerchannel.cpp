#include "qrttriggerchannel.h"

#include <QMutexLocker>

QRtTriggerChannel::QRtTriggerChannel(const QRtMidiData &pattern)
{
    setPattern(pattern.toHexString());
}

QRtTriggerChannel::QRtTriggerChannel(const QString &pattern)
{
    setPattern(pattern);
}

QRtTriggerChannel::QRtTriggerChannel(const QString &pattern, QObject *receiver, const char *member)
    : m_notifier(std::make_unique<DcSignal>(receiver, member, this))
{
    setPattern(pattern);
}

QRtTriggerChannel::~QRtTriggerChannel() = default;

void QRtTriggerChannel::setPattern(const QString &pattern)
{
    QString expression = pattern;
    expression.remove(QLatin1Char(' '));
    expression.remove(QStringLiteral("0x"), Qt::CaseSensitive);
    QMutexLocker locker(&m_queueMutex);
    m_pattern = QRegExp(expression, Qt::CaseSensitive, QRegExp::RegExp);
    m_queue.clear();
}

QString QRtTriggerChannel::pattern() const
{
    QMutexLocker locker(&m_queueMutex);
    return m_pattern.pattern();
}

bool QRtTriggerChannel::matches(const QRtMidiData &message) const
{
    // QRegExp keeps match state inside, so it is used under the lock.
    QMutexLocker locker(&m_queueMutex);
    return message.match(m_pattern, false);
}

bool QRtTriggerChannel::push(const QRtMidiData &message)
{
    QMutexLocker locker(&m_queueMutex);
    m_queue.append(message);
    ++m_hits;

    // Hand-shake with a waiter: a thread that has locked the wait mutex is on
    // its way into wait(); the mutex comes free once it waits, and only then
    // can the wake reach it. (wait() never takes the queue's mutex.)
    {
        QMutexLocker waitLocker(&m_waitMutex);
        if (m_waiting.load()) {
            m_waitCondition.wakeAll();
            m_waiting.store(false);
        }
    }

    if (m_queue.size() > kMaxQueued) {
        m_queue.removeLast();
        qDebug("QRtTriggerChannel Overflow: %p\n", static_cast<void *>(this));
    }

    if (m_notifier)
        m_notifier->invoke();
    return m_passThrough;
}

bool QRtTriggerChannel::take(QRtMidiData &message)
{
    QMutexLocker locker(&m_queueMutex);
    if (m_queue.isEmpty())
        return false;
    message = m_queue.takeFirst();
    return true;
}

bool QRtTriggerChannel::wait(unsigned long timeoutMs)
{
    QMutexLocker locker(&m_waitMutex);
    m_waiting.store(true);
    return m_waitCondition.wait(&m_waitMutex, timeoutMs);
}

void QRtTriggerChannel::reset()
{
    QMutexLocker locker(&m_queueMutex);
    m_hits = 0;
    m_waiting.store(false);
    m_passThrough = true;
}

int QRtTriggerChannel::hits() const
{
    QMutexLocker locker(&m_queueMutex);
    return m_hits;
}

int QRtTriggerChannel::queuedCount() const
{
    QMutexLocker locker(&m_queueMutex);
    return m_queue.size();
}

bool QRtTriggerChannel::passThrough() const
{
    QMutexLocker locker(&m_queueMutex);
    return m_passThrough;
}

#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

// Remembers which slot of which object to call with which pointer, and makes
// that call later as a queued invocation in the receiver's thread. The slot
// must take exactly one void* parameter.
class DcSignal
{
public:
    // member is a slot specification as SLOT() writes it: the code character
    // '1', the name, then "(" and the argument list. An invalid specification
    // leaves the object empty (a warning is written); invoking it does nothing.
    DcSignal(QObject *receiver, const char *member, void *argument);

    // Queues the call of the slot with the stored argument. Safe from any
    // thread; does nothing when the object is empty or the receiver is gone.
    void invoke() const;

    QObject *receiver() const { return m_receiver.data(); }
    QByteArray method() const { return m_method; }
    void *argument() const { return m_argument; }
    bool isValid() const { return !m_method.isEmpty(); }

private:
    // Guarded: a receiver deleted before the call is never touched.
    QPointer<QObject> m_receiver;
    QByteArray m_method;
    void *m_argument = nullptr;
};

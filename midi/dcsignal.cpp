/*
 * Checks and stores a slot call at construction, so that invoke() only has to post it to the
 * receiver's event loop.
 */
#include "dcsignal.h"

#include <QMetaObject>

namespace {
// SLOT() prefixes a slot's signature with this code character.
constexpr char kSlotCode = '1';
} // namespace

DcSignal::DcSignal(QObject *receiver, const char *member, void *argument)
{
    const QByteArray specification(member);
    const int open = specification.indexOf('(');
    if (open < 0 || !specification.startsWith(kSlotCode)) {
        qWarning("DcSignal - Invalid member specification");
        return;
    }
    // Drops the code character and the argument list, because invokeMethod() wants the bare name:
    // "1run(void*)" becomes "run".
    m_method = specification.mid(1, open - 1);
    m_receiver = receiver;
    m_argument = argument;
}

void DcSignal::invoke() const
{
    QObject *target = m_receiver.data();
    if (!target || m_method.isEmpty())
        return;
    QMetaObject::invokeMethod(target, m_method.constData(), Qt::QueuedConnection,
                              Q_ARG(void *, m_argument));
}

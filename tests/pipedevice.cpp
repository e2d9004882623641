/*
 * Carries bytes between two joined ends through queued calls. writeData() appends a packet to the
 * writer's outgoing list and queues deliverOne(), which moves the oldest packet into the peer's
 * incoming buffer, where readData() takes it. inFlight is shared by all pipes and counts hang-up
 * notices as well as packets, so whatever queues, delivers or drops one must adjust it.
 */
#include "pipedevice.h"

#include <QMetaObject>

#include <cstring>

namespace {
int inFlight = 0;
} // namespace

PipeDevice::PipeDevice(QObject *parent)
    : QIODevice(parent)
{ }

PipeDevice::~PipeDevice()
{
    // Queued calls on this end go with it.
    inFlight -= outgoing.size() + (hangUpNoticePending ? 1 : 0);
    if (peer) {
        // The other end may outlive this one: without its pointer cleared it would deliver into a
        // deleted object.
        peer->peer = nullptr;
        peer->peerGone = true;
    }
}

void PipeDevice::join(PipeDevice *a, PipeDevice *b)
{
    a->peer = b;
    b->peer = a;
    a->peerGone = b->peerGone = false;
    // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, so unread bytes stay
    // in incoming.
    a->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
    b->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

int PipeDevice::packetsInFlight()
{
    return inFlight;
}

qint64 PipeDevice::bytesAvailable() const
{
    // The base class adds what it holds itself, such as bytes put back with ungetChar().
    return incoming.size() + QIODevice::bytesAvailable();
}

qint64 PipeDevice::bytesToWrite() const
{
    qint64 bytes = 0;
    for (const QByteArray &packet : outgoing)
        bytes += packet.size();
    return bytes;
}

bool PipeDevice::canReadLine() const
{
    return incoming.contains('\n') || QIODevice::canReadLine();
}

qint64 PipeDevice::readData(char *data, qint64 maxSize)
{
    const int taken = int(qMin<qint64>(maxSize, incoming.size()));
    // Nothing to hand over: the buffer may be null then.
    if (taken <= 0)
        return 0;
    std::memcpy(data, incoming.constData(), size_t(taken));
    incoming.remove(0, taken);
    return taken;
}

qint64 PipeDevice::writeData(const char *data, qint64 maxSize)
{
    if (!peer || peerGone || hungUp)
        return -1;
    if (maxSize <= 0)
        return 0;
    outgoing.append(QByteArray(data, int(maxSize)));
    ++inFlight;
    QMetaObject::invokeMethod(this, &PipeDevice::deliverOne, Qt::QueuedConnection);
    return maxSize;
}

void PipeDevice::deliverOne()
{
    // Normal after deliverAll(): the packets went over early, but their queued calls still arrive
    // and find nothing left.
    if (outgoing.isEmpty())
        return;
    const QByteArray packet = outgoing.takeFirst();
    // Counted down before the peer is checked, so a packet dropped for want of a peer does not
    // stay in the count.
    --inFlight;
    if (!peer || peerGone)
        return;
    peer->incoming.append(packet);
    emit peer->readyRead();
    emit bytesWritten(packet.size());
}

void PipeDevice::deliverAll()
{
    while (!outgoing.isEmpty())
        deliverOne();
}

bool PipeDevice::waitForBytesWritten(int)
{
    if (outgoing.isEmpty())
        return false;
    deliverAll();
    return true;
}

bool PipeDevice::waitForReadyRead(int)
{
    return false;
}

void PipeDevice::close()
{
    deliverAll();
    QIODevice::close();
}

void PipeDevice::hangUp()
{
    if (hungUp)
        return;
    hungUp = true;
    // What was written before goes over first: the notice follows it.
    if (peer && !peerGone && !peer->hangUpNoticePending) {
        // The flag sits on the receiving end because the notice is queued there: if that end is
        // destroyed first, its destructor takes the notice off the count.
        peer->hangUpNoticePending = true;
        QMetaObject::invokeMethod(peer, &PipeDevice::peerHungUp, Qt::QueuedConnection);
        ++inFlight;
    }
}

void PipeDevice::peerHungUp()
{
    hangUpNoticePending = false;
    --inFlight;
    peerGone = true;
    // What this end wrote and the peer never got is dropped. Three waiting packets take 3 off the
    // count here, and their queued deliverOne() calls then return without counting again.
    inFlight -= outgoing.size();
    outgoing.clear();
    emit readChannelFinished();
}

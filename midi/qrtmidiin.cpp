#include "qrtmidiin.h"

#include "midi/qrttriggerchannel.h"

#include <QDateTime>
#include <QDebug>
#include <QReadLocker>
#include <QWriteLocker>

namespace {
const char kInputClientName[] = "RtMidi Input Client";
// Messages RtMidi keeps when nobody reads them (callback not yet installed).
constexpr unsigned int kQueueSizeLimit = 1000;
} // namespace

QRtMidiIn::QRtMidiIn(QObject *parent)
    : QRtMidi(parent)
{ }

QRtMidiIn::~QRtMidiIn()
{
    // Stops RtMidi's thread before the object it calls back goes away.
    destroyRtMidi();
}

RtMidi *QRtMidiIn::rtMidi() const
{
    return m_midiIn.get();
}

bool QRtMidiIn::createRtMidi()
{
    const bool created = createWithFallback([this](RtMidi::Api api) {
        m_midiIn = std::make_unique<RtMidiIn>(api, kInputClientName, kQueueSizeLimit);
        return m_midiIn->getCurrentApi();
    });
    if (!created)
        return false;
    // The callback and the message types are set before any port opens, so
    // that nothing that arrives right after the opening is held back or lost.
    prepareInput();
    return true;
}

void QRtMidiIn::prepareInput()
{
    if (!m_midiIn)
        return;
    // RtMidi keeps the callback installed first; installing again would only
    // earn a warning.
    if (!m_callbackInstalled) {
        m_midiIn->setCallback(&QRtMidiIn::midiCallback, this);
        m_callbackInstalled = true;
    }
    m_midiIn->ignoreTypes(false, false, false);
}

void QRtMidiIn::afterOpen()
{
    prepareInput();
}

void QRtMidiIn::destroyRtMidi()
{
    clearTriggers();
    // Unlike the output, RtMidi's input stops its JACK client, and with it
    // the thread that calls back, before it frees anything: no pause needed.
    if (m_midiIn)
        close();
    m_midiIn.reset();
    m_callbackInstalled = false;
}

void QRtMidiIn::midiCallback(double deltaTime, std::vector<unsigned char> *message, void *userData)
{
    Q_UNUSED(deltaTime)
    if (message && userData)
        static_cast<QRtMidiIn *>(userData)->receive(*message);
}

void QRtMidiIn::receive(const std::vector<unsigned char> &message)
{
    QRtMidiData data(message);
    data.timestamp = QDateTime::currentMSecsSinceEpoch();
    {
        QWriteLocker locker(&m_triggersLock);
        m_lastMessage = data;
    }

    bool pass = true;
    {
        QReadLocker locker(&m_triggersLock);
        for (QRtTriggerChannel *channel : qAsConst(m_triggers)) {
            if (channel->matches(data))
                pass = channel->push(data);
        }
    }
    if (pass)
        emit dataIn(data.bytes);
}

void QRtMidiIn::setSlot(QObject *receiver, const char *member)
{
    if (!disconnect(this, SIGNAL(dataIn(QByteArray)), nullptr, nullptr))
        qDebug().noquote() << QStringLiteral("setSlot")
                + QStringLiteral(" Failed to disconnect previous receiver");
    connect(this, SIGNAL(dataIn(QByteArray)), receiver, member);
}

void QRtMidiIn::addTrigger(QRtTriggerChannel *channel)
{
    if (!channel)
        return;
    QWriteLocker locker(&m_triggersLock);
    m_triggers.removeAll(channel);
    m_triggers.append(channel);
}

void QRtMidiIn::removeTrigger(QRtTriggerChannel *channel)
{
    QWriteLocker locker(&m_triggersLock);
    m_triggers.removeOne(channel);
}

void QRtMidiIn::clearTriggers()
{
    QWriteLocker locker(&m_triggersLock);
    m_triggers.clear();
}

QRtMidiData QRtMidiIn::lastMessage() const
{
    QReadLocker locker(&m_triggersLock);
    return m_lastMessage;
}

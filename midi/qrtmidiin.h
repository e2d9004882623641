#pragma once

#include "midi/qrtmidi.h"

#include <QByteArray>
#include <QList>
#include <QReadWriteLock>

#include <memory>
#include <vector>

class QRtTriggerChannel;

// A MIDI input port. RtMidi hands every complete incoming message (a SysEx
// message whole, F0 to F7) to a callback on RtMidi's own thread; the message
// becomes lastMessage(), is offered to the trigger channels, and unless the
// last matching channel holds it back is emitted with dataIn(). Receivers in
// the object's thread get dataIn() through queued delivery, in arrival order.
class QRtMidiIn : public QRtMidi
{
    Q_OBJECT

public:
    explicit QRtMidiIn(QObject *parent = nullptr);
    ~QRtMidiIn() override;

    // Disconnects every receiver of dataIn(), then connects it to member (a
    // SLOT() specification) of receiver.
    void setSlot(QObject *receiver, const char *member);

    // The channels are not owned; each is consulted in list order.
    void addTrigger(QRtTriggerChannel *channel);
    void removeTrigger(QRtTriggerChannel *channel);
    void clearTriggers();

    // A copy of the most recent message, with its receipt time.
    QRtMidiData lastMessage() const;

signals:
    void dataIn(const QByteArray &d);

protected:
    void afterOpen() override;
    RtMidi *rtMidi() const override;
    bool createRtMidi() override;
    void destroyRtMidi() override;

private:
    static void midiCallback(double deltaTime, std::vector<unsigned char> *message, void *userData);
    void receive(const std::vector<unsigned char> &message);
    void prepareInput();

    std::unique_ptr<RtMidiIn> m_midiIn;
    bool m_callbackInstalled = false;
    QRtMidiData m_lastMessage;
    QList<QRtTriggerChannel *> m_triggers;
    // Guards m_triggers and m_lastMessage against RtMidi's thread.
    mutable QReadWriteLock m_triggersLock;
};

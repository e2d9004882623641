#pragma once

#include "midi/qrtmidi.h"

#include <memory>

// A MIDI output port: messages handed to dataOut() are sent whole through
// RtMidi, and each one sent is echoed by dataOutMonitor().
class QRtMidiOut : public QRtMidi
{
    Q_OBJECT

public:
    explicit QRtMidiOut(QObject *parent = nullptr);
    ~QRtMidiOut() override;

signals:
    void dataOutMonitor(const QRtMidiData &data);

public slots:
    // Sends one message when the RtMidi object exists (whether or not a port
    // is open); otherwise does nothing.
    void dataOut(const QRtMidiData &data);
    // Hexadecimal text, parsed as the DcMidiData text constructor does.
    void dataOut(const QString &hexStr);
    void dataOut(const char *hexStr);
    // Sends data in pieces of at most maxMsg bytes, sleeping delayPerMsg ms
    // after each piece; blocks the calling thread meanwhile.
    void dataOutSplit(const QRtMidiData &data, int maxMsg, int delayPerMsg);

protected:
    void afterOpen() override;
    RtMidi *rtMidi() const override;
    bool createRtMidi() override;
    void destroyRtMidi() override;

private:
    std::unique_ptr<RtMidiOut> m_midiOut;
};

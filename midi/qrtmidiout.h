#pragma once

#include "midi/qrtmidi.h"

#include <QList>

#include <memory>

class Clock;
class ClockTimer;

// A MIDI output port: messages handed to dataOut() are sent whole through
// RtMidi, and each one sent is echoed by dataOutMonitor().
class QRtMidiOut : public QRtMidi
{
    Q_OBJECT

public:
    // The pauses of dataOutSplit() run on `clock` (null: the system's).
    explicit QRtMidiOut(QObject *parent = nullptr, Clock *clock = nullptr);
    ~QRtMidiOut() override;

signals:
    void dataOutMonitor(const QRtMidiData &data);
    // The last piece of dataOutSplit() has gone out, and its pause is over.
    void splitSent();

public slots:
    // Sends one message when the RtMidi object exists (whether or not a port
    // is open); otherwise does nothing.
    void dataOut(const QRtMidiData &data);
    // Hexadecimal text, parsed as the DcMidiData text constructor does.
    void dataOut(const QString &hexStr);
    void dataOut(const char *hexStr);
    // Sends data in pieces of at most maxMsg bytes with a pause of
    // delayPerMsg ms after each piece, the last one included: the first
    // piece goes at once, the others from the event loop, each when the
    // pause after the one before it is over; splitSent() comes after the
    // last pause. Nothing waits meanwhile. Data split again before then goes
    // after what is pending.
    void dataOutSplit(const QRtMidiData &data, int maxMsg, int delayPerMsg);

protected:
    void afterOpen() override;
    RtMidi *rtMidi() const override;
    bool createRtMidi() override;
    void destroyRtMidi() override;

private:
    // Sends the next piece and starts the pause after it.
    void sendNextPiece();

    std::unique_ptr<RtMidiOut> m_midiOut;
    Clock *m_clock;
    ClockTimer *m_pause = nullptr;
    // The pieces still to go, each with the pause that follows it.
    QList<QPair<QRtMidiData, int>> m_pieces;
};

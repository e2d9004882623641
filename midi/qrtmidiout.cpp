/*
 * Sends MIDI messages through an RtMidi output object and spreads long data over time. The text
 * overloads of dataOut() end in the QRtMidiData one, which sendNextPiece() uses too, so pieces get
 * the same error handling and echo. dataOutSplit() fills m_pieces, and a single-shot timer brings
 * control back to sendNextPiece() until that list is empty.
 */
#include "qrtmidiout.h"

#include "controller/clock.h"
#include "controller/clocktimer.h"

namespace {
const char kOutputClientName[] = "RtMidi Output Client";
} // namespace

QRtMidiOut::QRtMidiOut(QObject *parent, Clock *clock)
    : QRtMidi(parent)
    , m_clock(Clock::orSystem(clock))
{ }

QRtMidiOut::~QRtMidiOut()
{
    // Has to happen here: in the base destructor the override can no longer be reached and
    // m_midiOut is gone.
    destroyRtMidi();
}

void QRtMidiOut::afterOpen() { }

RtMidi *QRtMidiOut::rtMidi() const
{
    return m_midiOut.get();
}

bool QRtMidiOut::createRtMidi()
{
    return createWithFallback([this](RtMidi::Api api) {
        m_midiOut = std::make_unique<RtMidiOut>(api, kOutputClientName);
        return m_midiOut->getCurrentApi();
    });
}

void QRtMidiOut::destroyRtMidi()
{
    if (!m_midiOut)
        return;
    // RtMidi's JACK output may still be reading its buffers in the process
    // cycle under way when its port closes, and its destructor frees them
    // before it stops that cycle: the object goes only after a pause.
    close();
    // release() makes rtMidi() null at once, though the object itself may live on until its grace
    // is over.
    retire(std::shared_ptr<RtMidiOut>(m_midiOut.release()));
}

void QRtMidiOut::dataOut(const QRtMidiData &data)
{
    if (!m_midiOut)
        return;
    const std::vector<unsigned char> message = data.toStdVector();
    try {
        m_midiOut->sendMessage(&message);
    } catch (const RtError &error) {
        // No echo follows a failed send, but sendNextPiece() still goes on to the next piece.
        appendError(QStringLiteral("dataOut : ") + QString::fromStdString(error.getMessage()));
        return;
    }
    emit dataOutMonitor(data);
}

void QRtMidiOut::dataOut(const QString &hexStr)
{
    dataOut(QRtMidiData(hexStr.toUtf8().constData()));
}

void QRtMidiOut::dataOut(const char *hexStr)
{
    dataOut(QRtMidiData(hexStr));
}

void QRtMidiOut::dataOutSplit(const QRtMidiData &data, int maxMsg, int delayPerMsg)
{
    // Read before appending. An empty list with the timer running still counts as busy, so new
    // data waits out the last pause.
    const bool idle = m_pieces.isEmpty() && !(m_pause && m_pause->isActive());
    if (maxMsg <= 0 || data.size() <= maxMsg) {
        m_pieces.append(qMakePair(data, delayPerMsg));
    } else {
        const QList<QRtMidiData> pieces = data.split(maxMsg);
        for (const QRtMidiData &piece : pieces)
            m_pieces.append(qMakePair(piece, delayPerMsg));
    }
    if (idle)
        sendNextPiece();
}

void QRtMidiOut::sendNextPiece()
{
    while (!m_pieces.isEmpty()) {
        const QPair<QRtMidiData, int> piece = m_pieces.takeFirst();
        dataOut(piece.first);
        // Without a pause the loop goes straight on: three pieces with delay 0 leave in one call,
        // followed by splitSent().
        if (piece.second > 0) {
            if (!m_pause) {
                m_pause = m_clock->createTimer(Qt::PreciseTimer, this);
                m_pause->setSingleShot(true);
                m_pause->setKind(ClockTimer::Kind::LocalWait);
                connect(m_pause, &ClockTimer::timeout, this, &QRtMidiOut::sendNextPiece);
            }
            m_pause->start(piece.second);
            return;
        }
    }
    emit splitSent();
}

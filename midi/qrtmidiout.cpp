#include "qrtmidiout.h"

#include <QThread>

namespace {
const char kOutputClientName[] = "RtMidi Output Client";
} // namespace

QRtMidiOut::QRtMidiOut(QObject *parent)
    : QRtMidi(parent)
{ }

QRtMidiOut::~QRtMidiOut()
{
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
    waitAfterClose();
    m_midiOut.reset();
}

void QRtMidiOut::dataOut(const QRtMidiData &data)
{
    if (!m_midiOut)
        return;
    const std::vector<unsigned char> message = data.toStdVector();
    try {
        m_midiOut->sendMessage(&message);
    } catch (const RtError &error) {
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
    if (maxMsg <= 0 || data.size() <= maxMsg) {
        dataOut(data);
        return;
    }
    const QList<QRtMidiData> pieces = data.split(maxMsg);
    for (const QRtMidiData &piece : pieces) {
        dataOut(piece);
        if (delayPerMsg > 0)
            QThread::msleep(unsigned(delayPerMsg));
    }
}

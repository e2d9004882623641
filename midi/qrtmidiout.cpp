#include "qrtmidiout.h"

#include <QThread>

namespace {
const char kClientName[] = "RtMidi Output Client";
} // namespace

QRtMidiOut::QRtMidiOut(QObject *parent) : QRtMidi(parent) {}

QRtMidiOut::~QRtMidiOut()
{
    destroyRtMidi();
}

void QRtMidiOut::afterOpen() {}

RtMidi *QRtMidiOut::rtMidi() const
{
    return m_midiOut.get();
}

bool QRtMidiOut::createRtMidi()
{
    try {
        m_midiOut = std::make_unique<RtMidiOut>(midiApi(), kClientName);
    } catch (const RtError &error) {
        appendError(QStringLiteral("init : ") + QString::fromStdString(error.getMessage()));
        return false;
    }
    return true;
}

void QRtMidiOut::destroyRtMidi()
{
    if (m_midiOut)
        m_midiOut->closePort();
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

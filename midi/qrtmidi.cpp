#include "qrtmidi.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegExp>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

// Name that RtMidi gives the port it creates on our side of a connection.
const char kOwnPortName[] = "RtMidi";
// The ALSA sequencer device; without it RtMidi's ALSA API cannot start.
const char kAlsaSequencerDevice[] = "/dev/snd/seq";

constexpr int kNoPort = -1;
// setMidiApi() not called: the platform's choice applies.
constexpr int kAutomaticApi = -1;
std::atomic<int> apiOverride{kAutomaticApi};

bool apiCompiled(RtMidi::Api api)
{
    std::vector<RtMidi::Api> apis;
    RtMidi::getCompiledApi(apis);
    return std::find(apis.begin(), apis.end(), api) != apis.end();
}

} // namespace

QRtMidi::QRtMidi(QObject *parent) : QObject(parent)
{
    DcMidiData::registerMetaType();
}

// The subclasses destroy their RtMidi objects in their own destructors.
QRtMidi::~QRtMidi() = default;

RtMidi::Api QRtMidi::midiApi()
{
    const int forced = apiOverride.load();
    if (forced != kAutomaticApi)
        return RtMidi::Api(forced);
#if defined(Q_OS_LINUX)
    const bool alsaUsable = apiCompiled(RtMidi::LINUX_ALSA)
                            && QFileInfo::exists(QLatin1String(kAlsaSequencerDevice));
    if (!alsaUsable && apiCompiled(RtMidi::UNIX_JACK))
        return RtMidi::UNIX_JACK;
#endif
    return RtMidi::UNSPECIFIED;
}

void QRtMidi::setMidiApi(RtMidi::Api api)
{
    apiOverride.store(int(api));
}

bool QRtMidi::init()
{
    reset();
    const bool created = createRtMidi();
    if (created)
        refreshPorts();
    else
        reset();
    return created;
}

void QRtMidi::reset()
{
    m_portMap.clear();
    m_portName.clear();
    destroyRtMidi();
    m_portIndex = kNoPort;
}

bool QRtMidi::refreshPorts()
{
    if (!rtMidi() && !init())
        return false;
    m_portMap.clear();
    m_errorText.clear();
    RtMidi *midi = rtMidi();
    try {
        const unsigned int count = midi->getPortCount();
        for (unsigned int i = 0; i < count; ++i) {
            const std::string name = midi->getPortName(i);
            // A port that vanished since the count reads as an empty name.
            if (!name.empty())
                m_portMap.insert(QString::fromStdString(name), int(i));
        }
    } catch (const RtError &error) {
        appendError(QStringLiteral("refreshPorts : ") + QString::fromStdString(error.getMessage()));
    }
    return true;
}

QStringList QRtMidi::portNames() const
{
    return m_portMap.keys();
}

int QRtMidi::portCount() const
{
    RtMidi *midi = rtMidi();
    return midi ? int(midi->getPortCount()) : 0;
}

int QRtMidi::lookUpPort(const QString &name) const
{
    return m_portMap.value(name, kNoPort);
}

bool QRtMidi::open(const QString &name)
{
    m_errorText.clear();
    RtMidi *midi = rtMidi();
    if (!midi) {
        m_errorText = QStringLiteral("Can't open, not initialized");
        return false;
    }
    if (isOpen())
        close();
    if (!name.isEmpty())
        m_portName = name;
    else if (m_portName.isEmpty()) {
        m_errorText = QStringLiteral("Can't open, no port selected");
        return false;
    }

    int index = lookUpPort(m_portName);
    if (index != kNoPort && QString::fromStdString(midi->getPortName(unsigned(index))) != m_portName) {
        // Ports came or went since the map was built, so the numbers moved:
        // read them again rather than connect to whatever port has the number
        // now.
        refreshPorts();
        index = lookUpPort(m_portName);
    }
    if (index == kNoPort) {
        m_errorText = QStringLiteral("open  - Port Name \"") + m_portName
                      + QStringLiteral("\" was not found");
        return false;
    }

    try {
        midi->openPort(unsigned(index), kOwnPortName);
        m_portIndex = index;
        afterOpen();
    } catch (const RtError &error) {
        close();
        const QString message = QString::fromStdString(error.getMessage());
        m_errorText = QStringLiteral("open") + QStringLiteral(" : ") + message;
        qDebug().noquote() << QStringLiteral("RtMidi Open Error: ") + message;
        return false;
    }
    return true;
}

void QRtMidi::close()
{
    if (RtMidi *midi = rtMidi()) {
        midi->closePort();
        m_portIndex = kNoPort;
    }
}

bool QRtMidi::isOpen() const
{
    return m_portIndex != kNoPort;
}

void QRtMidi::clearError()
{
    m_errorText.clear();
}

QString QRtMidi::errorText() const
{
    return m_errorText;
}

void QRtMidi::appendError(const QString &text)
{
    m_errorText += text;
}

QString QRtMidi::normalizedPortName(const QString &name)
{
    QString normalized = name;
    normalized.remove(QRegExp(QStringLiteral("([- ]in|[- ]out)"), Qt::CaseInsensitive));
    normalized.replace(QStringLiteral("  "), QStringLiteral(" "));
    return normalized;
}

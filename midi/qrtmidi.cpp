#include "qrtmidi.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Name that RtMidi gives the port it creates on our side of a connection.
const char kOwnPortName[] = "RtMidi";
const char kCreateErrorPrefix[] = "init : ";

constexpr int kNoPort = -1;

// RtMidi objects waiting out their grace after closing.
int retiringObjects = 0;

// What RtMidi reports through its error callback while an object is asked
// for its ports.
struct Complaint
{
    bool raised = false;
    std::string text;
};

void recordComplaint(RtMidiError::Type type, const std::string &text, void *userData)
{
    Q_UNUSED(type)
    auto *complaint = static_cast<Complaint *>(userData);
    if (!complaint->raised)
        complaint->text = text;
    complaint->raised = true;
}

} // namespace

QRtMidi::QRtMidi(QObject *parent)
    : QObject(parent)
{
    DcMidiData::registerMetaType();
}

// The subclasses destroy their RtMidi objects in their own destructors.
QRtMidi::~QRtMidi() = default;

bool QRtMidi::createWithFallback(const RtMidiMaker &make)
{
    std::vector<RtMidi::Api> compiled;
    RtMidi::getCompiledApi(compiled);
    // RtMidi's default goes through the compiled APIs from the first one and
    // gives up at the first that throws: after it, the others are tried.
    std::vector<RtMidi::Api> attempts{RtMidi::UNSPECIFIED};
    if (!compiled.empty())
        attempts.insert(attempts.end(), compiled.begin() + 1, compiled.end());
    for (const RtMidi::Api api : attempts) {
        if (tryApi(make, api))
            return true;
    }
    return false;
}

bool QRtMidi::tryApi(const RtMidiMaker &make, RtMidi::Api api)
{
    try {
        m_api = make(api);
    } catch (const RtError &error) {
        appendCreateError(error.getMessage());
        destroyRtMidi();
        m_api = RtMidi::UNSPECIFIED;
        return false;
    }
    // Listing the ports makes the object connect if it is not connected yet;
    // an object that cannot reach its MIDI system complains instead.
    RtMidi *midi = rtMidi();
    Complaint complaint;
    midi->setErrorCallback(&recordComplaint, &complaint);
    midi->getPortCount();
    // Later problems are reported by RtMidi in its own way again.
    midi->setErrorCallback(nullptr, nullptr);
    if (!complaint.raised)
        return true;
    appendCreateError(complaint.text);
    destroyRtMidi();
    m_api = RtMidi::UNSPECIFIED;
    return false;
}

void QRtMidi::appendCreateError(const std::string &message)
{
    if (!m_errorText.isEmpty())
        m_errorText += QLatin1Char('\n');
    appendError(QLatin1String(kCreateErrorPrefix) + QString::fromStdString(message));
}

int QRtMidi::retiringCount()
{
    return retiringObjects;
}

void QRtMidi::retire(std::shared_ptr<void> midi)
{
    if (!midi)
        return;
    const qint64 remaining = m_sinceClose.isValid() ? kCloseGraceMs - m_sinceClose.elapsed() : 0;
    m_sinceClose.invalidate();
    // Without an application there is no event loop to come back to, and
    // without a recent close nothing to wait for.
    if (remaining <= 0 || !QCoreApplication::instance())
        return;
    // Counts the object while it waits.
    struct Retiring
    {
        std::shared_ptr<void> object;
        explicit Retiring(std::shared_ptr<void> object)
            : object(std::move(object))
        {
            ++retiringObjects;
        }
        ~Retiring()
        {
            object.reset();
            --retiringObjects;
        }
        Retiring(const Retiring &) = delete;
        Retiring &operator=(const Retiring &) = delete;
    };
    auto held = std::make_shared<Retiring>(std::move(midi));
    // The timer's call holds the object: it goes when the call has run, or
    // with the application.
    QTimer::singleShot(int(remaining), Qt::PreciseTimer, QCoreApplication::instance(),
                       [held]() mutable { held.reset(); });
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
    m_api = RtMidi::UNSPECIFIED;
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
    if (index != kNoPort
        && QString::fromStdString(midi->getPortName(unsigned(index))) != m_portName) {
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
        // RtMidi may have registered its port before it fails to connect it.
        m_portRegistered = true;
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
        if (m_portRegistered)
            m_sinceClose.start();
        m_portRegistered = false;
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
    normalized.remove(QRegularExpression(QStringLiteral("([- ]in|[- ]out)"),
                                         QRegularExpression::CaseInsensitiveOption));
    normalized.replace(QStringLiteral("  "), QStringLiteral(" "));
    return normalized;
}

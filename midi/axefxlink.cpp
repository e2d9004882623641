#include "axefxlink.h"

#include "midi/qrtmidiin.h"
#include "midi/qrtmidiout.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstring>

namespace {

// Every AxeFx message begins with F0 00 01 74, then the model byte and the
// function id.
const unsigned char kHeader[] = {0xF0, 0x00, 0x01, 0x74};
constexpr int kHeaderLength = int(sizeof kHeader);
constexpr int kModelOffset = 4;
constexpr int kFunctionOffset = 5;
constexpr int kFullHeaderLength = 6; // header, model and function
constexpr unsigned char kSysExEnd = 0xF7;
constexpr unsigned char kDataMask = 0x7F;
constexpr int kSeptetBits = 7;
constexpr int kSeptetsPerWord = 5;

// The identify request goes out before the model is known: model byte 7F.
const unsigned char kIdentifyRequest[] = {0xF0, 0x00, 0x01, 0x74, 0x7F, 0x00, 0x7A, 0xF7};
static_assert(sizeof kIdentifyRequest == AxeFxLink::kIdentifyRequestLength,
              "identify request length");

// Slot requests: block and parameter ids as two septets each, low first.
constexpr int kBlockOffset = 6;
constexpr int kParamOffset = 8;
constexpr int kSlotChecksumOffset = 10;
constexpr int kSeptetsPerId = 2;
static_assert(kBlockOffset == kFullHeaderLength && kParamOffset == kBlockOffset + kSeptetsPerId
                  && kSlotChecksumOffset == kParamOffset + kSeptetsPerId,
              "slot request: block, then parameter, then the checksum");

// Parameter-information reply: five septet words, the first holding the
// packed fields, the other four the values.
constexpr int kPackedWordOffset = 6;
constexpr int kValueWordOffsets[] = {11, 16, 21, 26};
constexpr uint32_t kPackedLowBits = 0xF0; // bits 4-7 ...
constexpr int kPackedLowShift = 4; // ... to bits 0-3
constexpr int kPackedHighShift = 3; // bits 8-10 ...
constexpr uint32_t kPackedHighBits = 0xE0; // ... to bits 5-7
constexpr uint32_t kByteMask = 0xFF;

// Value-names reply: the names start after the full header; a reply this
// short, or with F7 right after the checksum position, has none.
constexpr int kMinNamesReplyLength = 8;
constexpr int kEmptyNamesEndOffset = 7;

uint8_t byteAt(const QByteArray &bytes, int index)
{
    return static_cast<uint8_t>(bytes.at(index));
}

QByteArray fullHeader(uint8_t modelId, uint8_t function)
{
    QByteArray header(reinterpret_cast<const char *>(kHeader), kHeaderLength);
    header.append(char(modelId));
    header.append(char(function));
    return header;
}

float floatFromBits(uint32_t bits)
{
    float value = 0.0f;
    static_assert(sizeof value == sizeof bits, "32-bit float");
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString firstNameWith(const QStringList &names, const char *mark)
{
    for (const QString &name : names)
        if (name.contains(QLatin1String(mark), Qt::CaseSensitive))
            return name;
    return QString();
}

} // namespace

const char *const AxeFxLink::kPortNameMark = "AXE";

AxeFxLink::AxeFxLink(QObject *parent)
    : QObject(parent)
    , m_out(std::make_unique<QRtMidiOut>())
    , m_in(std::make_unique<QRtMidiIn>())
    , m_listener(std::make_unique<QObject>())
{
    // One receiver for the link's life: deleting a receiver while RtMidi's
    // thread emits to it races inside Qt, and a connection made and dropped
    // for every request costs time in a harvest of some 1900 requests.
    connect(m_in.get(), &QRtMidiIn::dataIn, m_listener.get(), [this](const QByteArray &message) {
        if (!m_listening)
            return;
        m_received.append(message);
        if (m_waitLoop)
            m_waitLoop->quit();
    });
}

AxeFxLink::~AxeFxLink()
{
    stopListening();
    // The port objects close their ports as they go.
    m_in.reset();
    m_out.reset();
}

// ---------------------------------------------------------------------------
// Sending and waiting

bool AxeFxLink::send(const unsigned char *bytes, int length)
{
    m_out->dataOut(QRtMidiData(QByteArray(reinterpret_cast<const char *>(bytes), length)));
    return true;
}

void AxeFxLink::startListening()
{
    m_received.clear();
    m_listening = true;
}

void AxeFxLink::stopListening()
{
    m_listening = false;
    m_received.clear();
    // Deliveries still queued belong to this request: a late reply must not
    // be taken for the next one.
    QCoreApplication::removePostedEvents(m_listener.get(), QEvent::MetaCall);
}

bool AxeFxLink::waitMessage(QByteArray &message)
{
    const bool ownListening = !m_listening;
    if (ownListening)
        startListening();

    // A message that came while the previous one was examined is taken at
    // once; otherwise wait for the next one or the time-out.
    if (m_received.isEmpty()) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        // A coarse timer may fire up to 5 % early; the time-out is a full second.
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QEventLoop *outerLoop = m_waitLoop;
        m_waitLoop = &loop;
        timer.start(kReplyTimeoutMs);
        loop.exec();
        m_waitLoop = outerLoop;
    }

    const bool received = !m_received.isEmpty();
    if (received)
        message = m_received.takeFirst();
    if (ownListening)
        stopListening();
    return received;
}

bool AxeFxLink::requestFixed(const unsigned char *request, int requestLength, int replyLength,
                             uint8_t function, unsigned char *reply)
{
    startListening();
    send(request, requestLength);
    QByteArray message;
    bool found = false;
    while (!found && waitMessage(message)) {
        const int position = replyPosition(message, m_modelId, function, replyLength);
        if (position >= 0) {
            std::memcpy(reply, message.constData() + position, std::size_t(replyLength));
            found = true;
        }
    }
    stopListening();
    return found;
}

bool AxeFxLink::requestMessage(const unsigned char *request, int requestLength, uint8_t function,
                               QByteArray &reply)
{
    startListening();
    send(request, requestLength);
    QByteArray message;
    bool found = false;
    while (!found && waitMessage(message)) {
        if (headerPosition(message, m_modelId, function) >= 0) {
            reply.append(message);
            found = true;
        }
    }
    stopListening();
    return found;
}

// ---------------------------------------------------------------------------
// The exchanges

bool AxeFxLink::discover()
{
    if (!m_out->init() || !m_in->init())
        return false;
    const QString outName = firstNameWith(m_out->portNames(), kPortNameMark);
    const QString inName = firstNameWith(m_in->portNames(), kPortNameMark);
    if (outName.isEmpty() || inName.isEmpty())
        return false;
    if (!m_out->open(outName) || !m_in->open(inName))
        return false;

    unsigned char reply[kIdentifyReplyLength];
    if (!requestFixed(kIdentifyRequest, kIdentifyRequestLength, kIdentifyReplyLength,
                      kFunctionIdentifyReply, reply))
        return false;
    m_modelId = reply[kModelOffset];
    return true;
}

bool AxeFxLink::queryParamInfo(int block, int param, param_infos &record)
{
    const QByteArray request = slotRequest(m_modelId, kFunctionParamInfo, block, param);
    unsigned char reply[kParamInfoReplyLength];
    if (!requestFixed(reinterpret_cast<const unsigned char *>(request.constData()), request.size(),
                      kParamInfoReplyLength, kFunctionParamInfo, reply))
        return false;
    record = decodeParamInfo(reply);
    return true;
}

bool AxeFxLink::queryValueNames(int block, int param, QStringList &names)
{
    const QByteArray request = slotRequest(m_modelId, kFunctionValueNames, block, param);
    QByteArray reply;
    if (!requestMessage(reinterpret_cast<const unsigned char *>(request.constData()),
                        request.size(), kFunctionValueNames, reply))
        return false;
    // The reply may carry other bytes before the AxeFx message: the names
    // are read from where its header starts.
    names += parseValueNames(reply, qMax(0, headerPosition(reply, m_modelId, kFunctionValueNames)));
    return true;
}

// ---------------------------------------------------------------------------
// Message forms

uint8_t AxeFxLink::checksum(const unsigned char *bytes, int length)
{
    uint8_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum ^= bytes[i];
    return sum & kDataMask;
}

QByteArray AxeFxLink::slotRequest(uint8_t modelId, uint8_t function, int block, int param)
{
    QByteArray request = fullHeader(modelId, function);
    request.append(char(block & kDataMask));
    request.append(char((block >> kSeptetBits) & kDataMask));
    request.append(char(param & kDataMask));
    request.append(char((param >> kSeptetBits) & kDataMask));
    Q_ASSERT(request.size() == kSlotChecksumOffset);
    request.append(char(
        checksum(reinterpret_cast<const unsigned char *>(request.constData()), request.size())));
    request.append(char(kSysExEnd));
    return request;
}

int AxeFxLink::headerPosition(const QByteArray &message, uint8_t modelId, uint8_t function)
{
    return message.indexOf(fullHeader(modelId, function));
}

int AxeFxLink::replyPosition(const QByteArray &message, uint8_t modelId, uint8_t function,
                             int replyLength)
{
    if (modelId != 0) {
        const int position = headerPosition(message, modelId, function);
        if (position < 0 || message.size() - position < replyLength
            || byteAt(message, position + replyLength - 1) != kSysExEnd)
            return -1;
        return position;
    }
    // The model is not known yet: any model byte, the function and room for
    // the whole reply.
    const QByteArray header(reinterpret_cast<const char *>(kHeader), kHeaderLength);
    for (int position = message.indexOf(header); position >= 0;
         position = message.indexOf(header, position + 1)) {
        if (message.size() - position < replyLength)
            return -1; // later positions have even less room
        if (byteAt(message, position + kFunctionOffset) == function)
            return position;
    }
    return -1;
}

uint32_t AxeFxLink::septetWord(const unsigned char *bytes)
{
    uint32_t word = 0;
    for (int i = 0; i < kSeptetsPerWord; ++i)
        word |= uint32_t(bytes[i]) << (kSeptetBits * i);
    return word;
}

param_infos AxeFxLink::decodeParamInfo(const unsigned char *reply)
{
    param_infos record;
    const uint32_t first = septetWord(reply + kPackedWordOffset);
    record.packed = uint8_t((((first & kPackedLowBits) >> kPackedLowShift)
                             | ((first >> kPackedHighShift) & kPackedHighBits))
                            & kByteMask);
    float *const values[] = {&record.value1, &record.value2, &record.value3, &record.value4};
    for (int i = 0; i < int(sizeof kValueWordOffsets / sizeof kValueWordOffsets[0]); ++i)
        *values[i] = floatFromBits(septetWord(reply + kValueWordOffsets[i]));
    return record;
}

QStringList AxeFxLink::parseValueNames(const QByteArray &reply, int start)
{
    QStringList names;
    const QByteArray message = reply.mid(start);
    if (message.size() < kMinNamesReplyLength || byteAt(message, kEmptyNamesEndOffset) == kSysExEnd)
        return names;
    const int last = message.size() - 1;
    int position = kFullHeaderLength;
    for (;;) {
        const int end = message.indexOf('\0', position);
        if (end < 0)
            break; // a name without its terminator is not taken
        names << QString::fromUtf8(message.constData() + position, end - position);
        position = end + 1;
        if (position >= last || byteAt(message, position + 1) == kSysExEnd)
            break;
    }
    return names;
}

#include "axefxlink.h"

#include "controller/clock.h"
#include "controller/clocktimer.h"
#include "midi/qrtmidiin.h"
#include "midi/qrtmidiout.h"

#include <QCoreApplication>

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

AxeFxLink::AxeFxLink(Clock *clock, QObject *parent)
    : QObject(parent)
    , m_out(std::make_unique<QRtMidiOut>())
    , m_in(std::make_unique<QRtMidiIn>())
    , m_listener(std::make_unique<QObject>())
    , m_timeout(Clock::orSystem(clock)->createTimer(Qt::PreciseTimer, this))
{
    // A coarse timer may fire up to 5 % early; the time-out is a full second.
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(kReplyTimeoutMs);
    m_timeout->setKind(ClockTimer::Kind::DataWait);
    connect(m_timeout, &ClockTimer::timeout, this, [this] { finish(false); });
    // One receiver for the link's life: deleting a receiver while RtMidi's
    // thread emits to it races inside Qt, and a connection made and dropped
    // for every request costs time in a harvest of some 1900 requests.
    connect(m_in.get(), &QRtMidiIn::dataIn, m_listener.get(),
            [this](const QByteArray &message) { receive(message); });
}

AxeFxLink::~AxeFxLink()
{
    close();
    // The port objects go with their RtMidi objects.
    m_in.reset();
    m_out.reset();
}

// ---------------------------------------------------------------------------
// Sending and listening

bool AxeFxLink::send(const unsigned char *bytes, int length)
{
    m_out->dataOut(QRtMidiData(QByteArray(reinterpret_cast<const char *>(bytes), length)));
    return true;
}

void AxeFxLink::request(const QByteArray &bytes, Matcher matcher, Done done)
{
    Q_ASSERT(!m_done);
    // Listening starts before the request goes out, so that a fast reply is
    // never missed.
    dropQueued();
    m_matcher = std::move(matcher);
    m_done = std::move(done);
    m_timeout->start();
    send(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
}

void AxeFxLink::receive(const QByteArray &message)
{
    if (!m_done)
        return;
    if (m_matcher(message))
        finish(true);
    else
        m_timeout->start();
}

void AxeFxLink::finish(bool ok)
{
    if (!m_done)
        return;
    m_timeout->stop();
    // Deliveries still queued belong to this request: a late reply must not
    // be taken for the next one.
    dropQueued();
    const Done done = std::move(m_done);
    m_done = nullptr;
    m_matcher = nullptr;
    // The callback may start the next request, or end the link's owner's
    // use of it: nothing of the link is touched after it.
    done(ok);
}

void AxeFxLink::dropQueued()
{
    QCoreApplication::removePostedEvents(m_listener.get(), QEvent::MetaCall);
}

void AxeFxLink::cancel()
{
    m_timeout->stop();
    m_done = nullptr;
    m_matcher = nullptr;
    dropQueued();
}

void AxeFxLink::close()
{
    cancel();
    if (m_in->isOpen())
        m_in->close();
    if (m_out->isOpen())
        m_out->close();
}

// ---------------------------------------------------------------------------
// The exchanges

void AxeFxLink::discover(Done done)
{
    const auto ports = [this] {
        if (!m_out->init() || !m_in->init())
            return false;
        const QString outName = firstNameWith(m_out->portNames(), kPortNameMark);
        const QString inName = firstNameWith(m_in->portNames(), kPortNameMark);
        if (outName.isEmpty() || inName.isEmpty())
            return false;
        return m_out->open(outName) && m_in->open(inName);
    };
    if (!ports()) {
        done(false);
        return;
    }
    const QByteArray identify(reinterpret_cast<const char *>(kIdentifyRequest),
                              kIdentifyRequestLength);
    auto model = std::make_shared<uint8_t>(0);
    request(
        identify,
        [this, model](const QByteArray &message) {
            const int position
                = replyPosition(message, m_modelId, kFunctionIdentifyReply, kIdentifyReplyLength);
            if (position < 0)
                return false;
            *model = byteAt(message, position + kModelOffset);
            return true;
        },
        [this, model, done = std::move(done)](bool ok) {
            if (ok)
                m_modelId = *model;
            done(ok);
        });
}

void AxeFxLink::queryParamInfo(int block, int param, ParamInfoDone done)
{
    auto record = std::make_shared<param_infos>();
    request(
        slotRequest(m_modelId, kFunctionParamInfo, block, param),
        [this, record](const QByteArray &message) {
            const int position
                = replyPosition(message, m_modelId, kFunctionParamInfo, kParamInfoReplyLength);
            if (position < 0)
                return false;
            *record = decodeParamInfo(reinterpret_cast<const unsigned char *>(message.constData())
                                      + position);
            return true;
        },
        [record, done = std::move(done)](bool ok) { done(ok, *record); });
}

void AxeFxLink::queryValueNames(int block, int param, ValueNamesDone done)
{
    auto names = std::make_shared<QStringList>();
    request(
        slotRequest(m_modelId, kFunctionValueNames, block, param),
        [this, names](const QByteArray &message) {
            // The reply may carry other bytes before the AxeFx message: the
            // names are read from where its header starts.
            const int position = headerPosition(message, m_modelId, kFunctionValueNames);
            if (position < 0)
                return false;
            *names = parseValueNames(message, position);
            return true;
        },
        [names, done = std::move(done)](bool ok) { done(ok, *names); });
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

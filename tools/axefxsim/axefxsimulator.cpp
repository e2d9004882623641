/*
 * Plays the device's side of a MIDI conversation: it receives SysEx requests on one virtual port
 * and sends the answers from another. RtMidi's thread passes messages through midiCallback() to
 * enqueue(), and the thread in run() takes them out and hands them to handle(), which checks them
 * and picks an answer. Answers are built from header(), a payload and a checksum, then leave
 * through reply(), which adds the delay, chatter and prefix asked for in the options. The mutex
 * guards only the queue shared by the two threads. open() must have succeeded before run() is
 * called, since sending uses the output port without checking for it.
 */
#include "axefxsimulator.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

// Every AxeFx message begins with these bytes; then the model and function.
const unsigned char kHeader[] = {0xF0, 0x00, 0x01, 0x74};
constexpr int kHeaderLength = int(sizeof kHeader);
// The header fills bytes 0 to 3, so the model is byte 4, the function byte 5, and the payload
// starts at byte 6.
constexpr int kModelOffset = 4;
constexpr int kFunctionOffset = 5;
constexpr int kPayloadOffset = 6;
constexpr unsigned char kSysExEnd = 0xF7;
constexpr unsigned char kDataMask = 0x7F;
constexpr int kSeptetBits = 7;
// Five septets carry 35 bits, enough for a 32-bit word; four would carry only 28.
constexpr int kSeptetsPerWord = 5;

constexpr unsigned char kFunctionIdentify = 0x00;
constexpr unsigned char kFunctionIdentifyReply = 0x64;
constexpr unsigned char kFunctionParamInfo = 0x16;
constexpr unsigned char kFunctionValueNames = 0x28;
// A function the editor never asks for, used for unrelated traffic.
constexpr unsigned char kFunctionOther = 0x10;

// Requests: F0 00 01 74 mm fn [b0 b1 p0 p1] cs F7.
constexpr int kIdentifyLength = 8;
// Four header bytes, model, function, two septets each for block and parameter, checksum and end:
// 4 + 2 + 4 + 2 = 12. Without the four id bytes this is the 8 of the identify request.
constexpr int kSlotRequestLength = 12;
constexpr int kBlockOffset = 6;
constexpr int kParamOffset = 8;

// Firmware version bytes of the identify reply (the editor ignores them).
const unsigned char kIdentifyPayload[] = {0x02, 0x0A};
// The parameter-information reply is 33 bytes with F7 at byte 32; the
// look-alike has one byte more, so its byte 32 is data.
constexpr int kParamInfoReplyLength = 33;
// Below 0x80, so it counts as data inside a SysEx message and cannot be taken for its end.
constexpr unsigned char kLookAlikeFiller = 0x01;

const unsigned char kChatterNote[] = {0x90, 0x3C, 0x40};
const unsigned char kChatterSysEx[] = {0xF0, 0x7D, 0x01, 0x02, 0x03, 0xF7};

// Waits for a message in slices, so that a stop request is seen promptly.
constexpr auto kStopPollInterval = std::chrono::milliseconds(50);
// RtMidi's JACK output may still be reading its buffer right after the port
// closes; give it time before the object goes.
constexpr auto kCloseGrace = std::chrono::milliseconds(50);
// Limits RtMidi's own queue, which messages handed to a callback do not pass through; m_queue has
// no limit.
constexpr unsigned int kInputQueueLimit = 1000;

QByteArray bytes(const unsigned char *data, int length)
{
    return QByteArray(reinterpret_cast<const char *>(data), length);
}

// The cast matters where char is signed: there 0xF7 would come out as -9 and fail to equal
// kSysExEnd.
unsigned char at(const QByteArray &message, int index)
{
    return static_cast<unsigned char>(message.at(index));
}

// Exclusive-or of every byte, masked to seven bits.
unsigned char checksum(const QByteArray &bytesBeforeChecksum)
{
    // For F0 00 01 74 10 00 the running value ends at 0x95, and the mask makes it 0x15.
    unsigned char sum = 0;
    for (char byte : bytesBeforeChecksum)
        sum ^= static_cast<unsigned char>(byte);
    return sum & kDataMask;
}

// To be called last, when the payload is complete: the checksum covers what is in the message at
// that moment, the leading F0 included.
void appendChecksumAndEnd(QByteArray *message)
{
    message->append(char(checksum(*message)));
    message->append(char(kSysExEnd));
}

// A 32-bit value as five septets, least significant first.
void appendWord(QByteArray *message, uint32_t word)
{
    // The word 300 becomes 2C 02 00 00 00, because 300 = 2 * 128 + 44. The last septet holds just
    // the top four bits.
    for (int i = 0; i < kSeptetsPerWord; ++i)
        message->append(char((word >> (kSeptetBits * i)) & kDataMask));
}

// The low septet comes first: 2C 02 gives 44 + 2 * 128 = 300. Two data bytes reach at most 0x3FFF.
int twoSeptets(const QByteArray &message, int offset)
{
    return at(message, offset) | (at(message, offset + 1) << kSeptetBits);
}

RtMidi::Api apiNamed(const QString &name)
{
    // Any name other than "alsa" selects JACK; parseSimOptions() has already refused names that
    // are neither.
    return name == QLatin1String("alsa") ? RtMidi::LINUX_ALSA : RtMidi::UNIX_JACK;
}

} // namespace

AxeFxSimulator::AxeFxSimulator(const SimOptions &options, const SimTable &table)
    : m_options(options)
    , m_table(table)
{ }

AxeFxSimulator::~AxeFxSimulator()
{
    // The input closes first, and here rather than in the member's destructor: the queue, its
    // mutex and its condition are declared after m_in, so they are destroyed before it, and a late
    // callback would touch dead objects.
    if (m_in)
        m_in->closePort();
    if (m_out)
        m_out->closePort();
    std::this_thread::sleep_for(kCloseGrace);
}

bool AxeFxSimulator::open()
{
    const RtMidi::Api api = apiNamed(m_options.api);
    // The process id keeps the client names apart when several simulators run at once.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString inClient = m_options.clientName + QLatin1Char(' ') + pid + QStringLiteral(" in");
    const QString outClient
        = m_options.clientName + QLatin1Char(' ') + pid + QStringLiteral(" out");
    // The record file is opened before any port, so a bad path fails without a port having
    // appeared to other clients.
    if (!m_options.recordFile.isEmpty()) {
        m_record.setFileName(m_options.recordFile);
        if (!m_record.open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_error = QStringLiteral("cannot write ") + m_options.recordFile;
            return false;
        }
    }
    try {
        m_in = std::make_unique<RtMidiIn>(api, inClient.toStdString(), kInputQueueLimit);
        // RtMidi drops SysEx by default. Without this call no request would ever arrive.
        m_in->ignoreTypes(false, false, false);
        // Set before the port opens, so that even the first message reaches the callback.
        m_in->setCallback(&AxeFxSimulator::midiCallback, this);
        m_in->openVirtualPort(m_options.inPortName.toStdString());
        m_out = std::make_unique<RtMidiOut>(api, outClient.toStdString());
        m_out->openVirtualPort(m_options.outPortName.toStdString());
    } catch (const RtMidiError &error) {
        m_error = QString::fromStdString(error.getMessage());
        return false;
    }
    m_inFullName = inClient + QLatin1Char(':') + m_options.inPortName;
    m_outFullName = outClient + QLatin1Char(':') + m_options.outPortName;
    return true;
}

void AxeFxSimulator::midiCallback(double deltaTime, std::vector<unsigned char> *message,
                                  void *userData)
{
    Q_UNUSED(deltaTime)
    if (message && userData)
        static_cast<AxeFxSimulator *>(userData)->enqueue(*message);
}

void AxeFxSimulator::enqueue(const std::vector<unsigned char> &message)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back(bytes(message.data(), int(message.size())));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    m_queueCondition.notify_one();
}

bool AxeFxSimulator::takeMessage(QByteArray *message, const std::atomic<bool> &stop)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    // A loop, since a wait may end by timeout or spuriously with the queue still empty. The time
    // limit is needed because the signal handler only sets the flag and does not notify the
    // condition.
    while (m_queue.empty()) {
        if (stop.load())
            return false;
        m_queueCondition.wait_for(lock, kStopPollInterval);
    }
    *message = m_queue.front();
    m_queue.pop_front();
    return true;
}

void AxeFxSimulator::run(const std::atomic<bool> &stop)
{
    QByteArray message;
    // The flag is checked before each message, so requests still queued when a stop arrives are
    // dropped unanswered.
    while (!stop.load() && takeMessage(&message, stop))
        handle(message);
}

void AxeFxSimulator::record(const QByteArray &message)
{
    if (!m_record.isOpen())
        return;
    m_record.write(message.toHex(' ').toUpper() + '\n');
    // Flushed line by line, so another process can read the record while the simulator is still
    // running.
    m_record.flush();
}

void AxeFxSimulator::handle(const QByteArray &message)
{
    // Recorded ahead of the checks, so ignored messages appear in the file as well.
    record(message);
    // Only complete, well-formed requests with a correct checksum are
    // answered, as the device does; anything else is ignored.
    if (message.size() < kIdentifyLength || !message.startsWith(bytes(kHeader, kHeaderLength))
        || at(message, message.size() - 1) != kSysExEnd)
        return;
    const QByteArray beforeChecksum = message.left(message.size() - 2);
    if (checksum(beforeChecksum) != at(message, message.size() - 2))
        return;

    const unsigned char function = at(message, kFunctionOffset);
    // The identify request is answered whatever model byte it carries; the model is compared only
    // for the slot requests below.
    if (function == kFunctionIdentify && message.size() == kIdentifyLength) {
        if (m_options.answerIdentify)
            answerIdentify();
        return;
    }
    // The length check also guarantees that the id bytes 6 to 9 exist before they are read.
    if (message.size() != kSlotRequestLength || at(message, kModelOffset) != m_options.modelId)
        return;
    const int block = twoSeptets(message, kBlockOffset);
    const int param = twoSeptets(message, kParamOffset);
    if (function == kFunctionParamInfo)
        answerParamInfo(block, param);
    else if (function == kFunctionValueNames && m_options.answerNames)
        answerValueNames(block, param);
}

QByteArray AxeFxSimulator::header(int function) const
{
    QByteArray message = bytes(kHeader, kHeaderLength);
    message.append(char(m_options.modelId));
    message.append(char(function));
    return message;
}

void AxeFxSimulator::answerIdentify()
{
    QByteArray message = header(kFunctionIdentifyReply);
    message.append(bytes(kIdentifyPayload, int(sizeof kIdentifyPayload)));
    appendChecksumAndEnd(&message);
    reply(message);
}

QByteArray AxeFxSimulator::paramInfoReply(const SimTable::Words &words) const
{
    QByteArray message = header(kFunctionParamInfo);
    // With five words the message is 6 + 5 * 5 + 2 = 33 bytes, the length the look-alike and the
    // chatter rely on.
    for (uint32_t word : words)
        appendWord(&message, word);
    appendChecksumAndEnd(&message);
    return message;
}

void AxeFxSimulator::answerParamInfo(int block, int param)
{
    const int slot = SimOptions::slotKey(block, param);
    // Checked first, so a slot listed as both silent and bad-end gets neither the reply nor the
    // look-alike.
    if (m_options.silentSlots.contains(slot))
        return;
    const SimTable::Words words = m_table.words(block, param);
    if (m_options.badEndSlots.contains(slot)) {
        // Same header, other values, and a data byte where F7 should be.
        SimTable::Words other = words;
        // Inverting the bits makes each word differ from the real one, whatever its value, so a
        // receiver that accepts the look-alike shows wrong data.
        for (uint32_t &word : other)
            word = ~word;
        QByteArray lookAlike = paramInfoReply(other);
        lookAlike.insert(kParamInfoReplyLength - 1, char(kLookAlikeFiller));
        // Sent directly, so the delay, chatter and prefix apply to the real reply alone.
        send(lookAlike);
    }
    reply(paramInfoReply(words));
}

void AxeFxSimulator::answerValueNames(int block, int param)
{
    QByteArray message = header(kFunctionValueNames);
    // Each name ends with a zero byte, the last one too. A slot without names still gets an
    // answer, with an empty payload.
    for (const QString &name : m_table.valueNames(block, param)) {
        message.append(name.toUtf8());
        message.append('\0');
    }
    appendChecksumAndEnd(&message);
    reply(message);
}

void AxeFxSimulator::reply(const QByteArray &message)
{
    // The sleep holds up the answering thread: later requests wait in the queue, and a stop is
    // noticed only afterwards.
    if (m_options.replyDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_options.replyDelayMs));
    if (m_options.chatter) {
        send(bytes(kChatterNote, int(sizeof kChatterNote)));
        send(bytes(kChatterSysEx, int(sizeof kChatterSysEx)));
        // An AxeFx message of another function, as long as a parameter reply.
        QByteArray other = header(kFunctionOther);
        // 33 - 6 - 2 = 25 zero bytes, which brings the whole message to 33.
        other.append(QByteArray(kParamInfoReplyLength - kPayloadOffset - 2, '\0'));
        appendChecksumAndEnd(&other);
        send(other);
    }
    // Joined into one buffer, so the receiver finds the reply at an offset inside a single MIDI
    // message.
    send(m_options.replyPrefix + message);
}

void AxeFxSimulator::send(const QByteArray &message)
{
    try {
        m_out->sendMessage(reinterpret_cast<const unsigned char *>(message.constData()),
                           std::size_t(message.size()));
    } catch (const RtMidiError &error) {
        // A failed send is reported and the loop goes on; the request simply stays unanswered.
        std::fprintf(stderr, "axefxsim: %s\n", error.getMessage().c_str());
    }
}

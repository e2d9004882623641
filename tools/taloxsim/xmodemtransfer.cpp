/*
 * Runs one side of an XMODEM-CRC transfer as a state machine. receiving() begins in AwaitBlock and
 * is driven by receiveStep(); sending() begins in AwaitStart and is driven by sendStep(), which
 * moves on with the receiver's answers until EOT is acknowledged. The caller sends what start()
 * returns, then passes arriving bytes to feed() until isFinished(), keeping in the buffer whatever
 * feed() left there.
 */
#include "xmodemtransfer.h"

namespace {

constexpr char kStartOfBlock = 0x01; // SOH
constexpr char kEndOfTransfer = 0x04; // EOT
constexpr char kAck = 0x06;
constexpr char kNak = 0x15;
constexpr char kCancel = 0x18; // CAN
constexpr char kCrcStart = 'C';

constexpr int kNumberOffset = 1;
constexpr int kComplementOffset = 2;
constexpr int kDataOffset = 3;
// 3 header bytes, 128 data bytes and 2 CRC bytes make 133, with the CRC at offset 131.
constexpr int kFrameSize = kDataOffset + XmodemTransfer::kBlockSize + 2;
constexpr int kCrcOffset = kDataOffset + XmodemTransfer::kBlockSize;
constexpr quint8 kByteMask = 0xFF;
constexpr int kByteBits = 8;

constexpr quint16 kCrcPolynomial = 0x1021;
constexpr quint16 kCrcTopBit = 0x8000;

} // namespace

XmodemTransfer::XmodemTransfer(State state, QByteArray payload, int size)
    : state(state)
    , payload(std::move(payload))
    , size(size)
{ }

XmodemTransfer XmodemTransfer::receiving(int size)
{
    return XmodemTransfer(State::AwaitBlock, QByteArray(), size);
}

XmodemTransfer XmodemTransfer::sending(const QByteArray &data)
{
    return XmodemTransfer(State::AwaitStart, data, data.size());
}

QByteArray XmodemTransfer::start() const
{
    return state == State::AwaitBlock ? QByteArray(1, kCrcStart) : QByteArray();
}

// Loops because the buffer may hold several blocks or answers. Bytes that follow the end of the
// transfer stay in it for the caller.
QByteArray XmodemTransfer::feed(QByteArray *input)
{
    QByteArray answer;
    while (!input->isEmpty() && !isFinished()) {
        const int before = input->size();
        answer += state == State::AwaitBlock ? receiveStep(input) : sendStep(input);
        if (input->size() == before)
            break; // an incomplete block: wait for the rest
    }
    return answer;
}

QByteArray XmodemTransfer::receiveStep(QByteArray *input)
{
    const char first = input->at(0);
    if (first == kEndOfTransfer) {
        input->remove(0, 1);
        // Blocks are always full, so 300 announced bytes arrive as 384 and the padding is cut off
        // here.
        payload.truncate(size);
        state = State::Done;
        return QByteArray(1, kAck);
    }
    if (first == kCancel) {
        input->remove(0, 1);
        state = State::Cancelled;
        return QByteArray();
    }
    if (first != kStartOfBlock) {
        input->remove(0, 1); // line noise between blocks
        return QByteArray();
    }
    // A partial frame is left untouched, and the unchanged size tells feed() to wait.
    if (input->size() < kFrameSize)
        return QByteArray();

    const QByteArray frame = input->left(kFrameSize);
    input->remove(0, kFrameSize);
    const quint8 number = quint8(frame.at(kNumberOffset));
    const quint8 complement = quint8(frame.at(kComplementOffset));
    const quint16 crc
        = quint16((quint8(frame.at(kCrcOffset)) << kByteBits) | quint8(frame.at(kCrcOffset + 1)));
    // Block 5 must come with the complement 0xFA, since 5 ^ 0xFA is 0xFF.
    if (quint8(number ^ complement) != kByteMask
        || crc16(frame.constData() + kDataOffset, kBlockSize) != crc)
        return QByteArray(1, kNak);
    // blockNumber counts on past 255 while the line carries only its low byte, so block 256
    // arrives as 0.
    if (number == quint8(blockNumber & kByteMask)) {
        payload.append(frame.mid(kDataOffset, kBlockSize));
        ++blockNumber;
        return QByteArray(1, kAck);
    }
    // The sender missed our ACK and repeats the previous block.
    if (number == quint8((blockNumber - 1) & kByteMask))
        return QByteArray(1, kAck);
    return QByteArray(1, kNak);
}

// Each call uses up one byte, even one that is ignored, so feed() keeps going.
QByteArray XmodemTransfer::sendStep(QByteArray *input)
{
    const char answer = input->at(0);
    input->remove(0, 1);
    if (answer == kCancel) {
        state = State::Cancelled;
        return QByteArray();
    }
    switch (state) {
    case State::AwaitStart:
        if (answer != kCrcStart)
            return QByteArray();
        if (blockCount() == 0) {
            state = State::AwaitEndAck;
            return QByteArray(1, kEndOfTransfer);
        }
        state = State::AwaitAck;
        return block(blockNumber);
    // blockNumber moves on only with an ACK, so a NAK gets the same block again.
    case State::AwaitAck:
        if (answer == kAck) {
            ++blockNumber;
            if (blockNumber > blockCount()) {
                state = State::AwaitEndAck;
                return QByteArray(1, kEndOfTransfer);
            }
            return block(blockNumber);
        }
        // A NAK, or the receiver asking again for the first block.
        if (answer == kNak || (answer == kCrcStart && blockNumber == 1))
            return block(blockNumber);
        return QByteArray();
    case State::AwaitEndAck:
        if (answer == kAck) {
            state = State::Done;
            return QByteArray();
        }
        return answer == kNak ? QByteArray(1, kEndOfTransfer) : QByteArray();
    default:
        return QByteArray();
    }
}

// number counts from 1. Of 300 bytes, block 3 carries the last 44 and 84 zeros, which the CRC
// covers too.
QByteArray XmodemTransfer::block(int number) const
{
    QByteArray data = payload.mid((number - 1) * kBlockSize, kBlockSize);
    data.append(QByteArray(kBlockSize - data.size(), '\0'));
    const quint16 crc = crc16(data.constData(), kBlockSize);
    QByteArray frame;
    frame.reserve(kFrameSize);
    frame.append(kStartOfBlock);
    frame.append(char(number & kByteMask));
    frame.append(char(~number & kByteMask));
    frame.append(data);
    frame.append(char(crc >> kByteBits));
    frame.append(char(crc & kByteMask));
    return frame;
}

int XmodemTransfer::blockCount() const
{
    // Rounds up: 300 bytes give 427 / 128 = 3 blocks, and 0 bytes give none.
    return (size + kBlockSize - 1) / kBlockSize;
}

quint16 XmodemTransfer::crc16(const char *data, int size)
{
    // Starts at 0 and takes each byte high bit first. The single byte 0x01 becomes 0x0100, reaches
    // 0x8000 after seven shifts, and the eighth leaves 0x1021.
    quint16 crc = 0;
    for (int i = 0; i < size; ++i) {
        crc ^= quint16(quint8(data[i]) << kByteBits);
        for (int bit = 0; bit < kByteBits; ++bit)
            crc = (crc & kCrcTopBit) ? quint16((crc << 1) ^ kCrcPolynomial) : quint16(crc << 1);
    }
    return crc;
}

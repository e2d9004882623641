#pragma once

// One XMODEM-CRC transfer as the boot loader's monitor runs it on a serial
// line. Blocks are SOH, block number, its complement, 128 data bytes and a
// CRC-16 (high byte first); the receiver starts the transfer with 'C',
// answers every block with ACK (or NAK to have it sent again) and the
// sender ends with EOT, which is acknowledged as well.
//
// The transfer is fed the bytes that arrive and returns the bytes to send
// back; it never waits on its own.

#include <QByteArray>

class XmodemTransfer
{
public:
    static constexpr int kBlockSize = 128;

    // Receiving `size` bytes; start() gives the 'C' that asks for block 1.
    static XmodemTransfer receiving(int size);
    // Sending `data` (the last block is padded with zeros); the transfer
    // begins when the receiver's 'C' arrives.
    static XmodemTransfer sending(const QByteArray &data);

    // Bytes to send when the transfer begins.
    QByteArray start() const;
    // Takes what the transfer needs from the front of `input` and returns
    // the answer to send (possibly empty).
    QByteArray feed(QByteArray *input);

    bool isFinished() const { return state == State::Done || state == State::Cancelled; }
    bool isCancelled() const { return state == State::Cancelled; }
    // The bytes received (cut to the announced size).
    const QByteArray &data() const { return payload; }

    static quint16 crc16(const char *data, int size);

private:
    enum class State {
        AwaitBlock, // receiving: a block or EOT
        AwaitStart, // sending: the receiver's 'C'
        AwaitAck, // sending: the answer to the last block
        AwaitEndAck, // sending: the answer to EOT
        Done,
        Cancelled,
    };

    XmodemTransfer(State state, QByteArray payload, int size);
    QByteArray receiveStep(QByteArray *input);
    QByteArray sendStep(QByteArray *input);
    QByteArray block(int number) const;
    int blockCount() const;

    State state;
    QByteArray payload;
    int size;
    int blockNumber = 1; // the block expected or being sent
};

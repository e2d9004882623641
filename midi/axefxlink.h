#pragma once

// The conversation with an AxeFx over MIDI System Exclusive messages, for one
// parameter harvest: finds the device among the MIDI ports, identifies it and
// asks it for parameter information and value names. Everything runs on the
// main thread; each wait runs a local event loop, so the user interface keeps
// working meanwhile.

#include "midi/paraminfos.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <memory>

class QEventLoop;
class QRtMidiIn;
class QRtMidiOut;

class AxeFxLink : public QObject
{
    Q_OBJECT

public:
    // Function ids (byte 5 of every message).
    static constexpr uint8_t kFunctionIdentify = 0x00;
    static constexpr uint8_t kFunctionIdentifyReply = 0x64;
    static constexpr uint8_t kFunctionParamInfo = 0x16;
    static constexpr uint8_t kFunctionValueNames = 0x28;
    // Message lengths.
    static constexpr int kIdentifyRequestLength = 8;
    static constexpr int kIdentifyReplyLength = 10;
    static constexpr int kSlotRequestLength = 12;
    static constexpr int kParamInfoReplyLength = 33;
    // A request fails when no message at all arrives for this long.
    static constexpr int kReplyTimeoutMs = 1000;
    // What a port's name must contain (case-sensitive) to be the AxeFx's.
    static const char *const kPortNameMark;

    explicit AxeFxLink(QObject *parent = nullptr);
    // Closes the input and then the output port and destroys both.
    ~AxeFxLink() override;

    // 0 until discover() has identified the device.
    uint8_t modelId() const { return m_modelId; }

    // Sends the bytes as one message through the output port; true.
    bool send(const unsigned char *bytes, int length);
    // Waits, at most kReplyTimeoutMs, for the next message of the input
    // port; false on time-out. Only messages that arrive while a request
    // listens are seen.
    bool waitMessage(QByteArray &message);
    // Sends the request and waits for a reply of exactly replyLength bytes
    // with the function id; copies it into reply (replyLength bytes).
    bool requestFixed(const unsigned char *request, int requestLength, int replyLength,
                      uint8_t function, unsigned char *reply);
    // Sends the request and waits for a message holding the AxeFx header
    // with the function id; appends that whole message to reply.
    bool requestMessage(const unsigned char *request, int requestLength, uint8_t function,
                        QByteArray &reply);

    // Opens the first output and input ports whose names contain "AXE" and
    // identifies the device; false when there is none or it does not answer.
    bool discover();
    // Parameter information of one slot; record is left as it was on failure.
    bool queryParamInfo(int block, int param, param_infos &record);
    // Value names of one parameter, appended to names.
    bool queryValueNames(int block, int param, QStringList &names);

    // ---- The message forms (pure functions). ----
    // Exclusive-or of the bytes, masked to seven bits.
    static uint8_t checksum(const unsigned char *bytes, int length);
    // F0 00 01 74 mm fn b0 b1 p0 p1 cs F7.
    static QByteArray slotRequest(uint8_t modelId, uint8_t function, int block, int param);
    // Where the reply starts in a message, or -1 (see requestFixed). With
    // model id 0 (not yet known) the first header with the function and
    // room for replyLength bytes is taken; otherwise the first header with
    // the model and function, which must end with F7 at replyLength - 1.
    static int replyPosition(const QByteArray &message, uint8_t modelId, uint8_t function,
                             int replyLength);
    // Where the six bytes F0 00 01 74 mm fn first occur, or -1.
    static int headerPosition(const QByteArray &message, uint8_t modelId, uint8_t function);
    // The 32-bit value of the five septets at bytes (least significant first).
    static uint32_t septetWord(const unsigned char *bytes);
    // The record a parameter-information reply describes.
    static param_infos decodeParamInfo(const unsigned char *reply);
    // The names of a value-names reply that starts at offset `start` of
    // `reply`; empty when it holds none.
    static QStringList parseValueNames(const QByteArray &reply, int start = 0);

private:
    void startListening();
    void stopListening();

    std::unique_ptr<QRtMidiOut> m_out;
    std::unique_ptr<QRtMidiIn> m_in;
    uint8_t m_modelId = 0;

    // Receives dataIn; what arrives while no request listens is dropped.
    std::unique_ptr<QObject> m_listener;
    bool m_listening = false;
    // Messages received while listening and not yet examined, oldest first.
    QList<QByteArray> m_received;
    // The loop of the running wait, ended by the next message.
    QEventLoop *m_waitLoop = nullptr;
};

#pragma once

// The conversation with an AxeFx over MIDI System Exclusive messages, for one
// parameter harvest: finds the device among the MIDI ports, identifies it and
// asks it for parameter information and value names. Everything runs on the
// main thread and nothing waits there: a request is sent, and its callback
// runs when the reply has come or the time-out of the link's clock has
// passed. One request at a time.

#include "midi/paraminfos.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class Clock;
class ClockTimer;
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

    // The outcome of a request; `ok` is false on time-out.
    using Done = std::function<void(bool ok)>;
    using ParamInfoDone = std::function<void(bool ok, const param_infos &record)>;
    using ValueNamesDone = std::function<void(bool ok, const QStringList &names)>;

    // The reply time-out runs on `clock` (null: the system clock).
    explicit AxeFxLink(Clock *clock = nullptr, QObject *parent = nullptr);
    // Drops the request under way, closes the input and then the output port
    // and destroys both.
    ~AxeFxLink() override;

    // 0 until discover() has identified the device.
    uint8_t modelId() const { return m_modelId; }
    // A request is under way.
    bool isBusy() const { return bool(m_done); }

    // Sends the bytes as one message through the output port; true.
    bool send(const unsigned char *bytes, int length);

    // Opens the first output and input ports whose names contain "AXE" and
    // identifies the device. `done` gets false when there is none or it does
    // not answer; when no port fits, it is called before discover() returns.
    void discover(Done done);
    // Parameter information of one slot; the record is only valid with ok.
    void queryParamInfo(int block, int param, ParamInfoDone done);
    // Value names of one parameter.
    void queryValueNames(int block, int param, ValueNamesDone done);
    // Drops the request under way: its callback is not called, and a reply
    // still on its way is not taken for a later request.
    void cancel();
    // cancel(), then the input and the output ports close (the objects stay).
    void close();

    // ---- The message forms (pure functions). ----
    // Exclusive-or of the bytes, masked to seven bits.
    static uint8_t checksum(const unsigned char *bytes, int length);
    // F0 00 01 74 mm fn b0 b1 p0 p1 cs F7.
    static QByteArray slotRequest(uint8_t modelId, uint8_t function, int block, int param);
    // Where the reply starts in a message, or -1 (see queryParamInfo). With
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
    // Tells whether a message is the reply; copies what the caller needs.
    using Matcher = std::function<bool(const QByteArray &message)>;

    // Listens, sends the request and calls `done` with the outcome. Each
    // message that arrives restarts the time-out, so a request fails only
    // when nothing at all arrives for kReplyTimeoutMs.
    void request(const QByteArray &bytes, Matcher matcher, Done done);
    void receive(const QByteArray &message);
    void finish(bool ok);
    // Drops deliveries still queued for the listener.
    void dropQueued();

    std::unique_ptr<QRtMidiOut> m_out;
    std::unique_ptr<QRtMidiIn> m_in;
    uint8_t m_modelId = 0;

    // Receives dataIn; what arrives while no request listens is dropped.
    std::unique_ptr<QObject> m_listener;
    ClockTimer *m_timeout = nullptr;
    // The request under way: how its reply looks and who gets the outcome.
    Matcher m_matcher;
    Done m_done;
};

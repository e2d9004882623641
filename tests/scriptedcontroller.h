#pragma once

// The controller's side of the serial protocol, in process: it answers the
// editor's commands over a PipeDevice as the simulated controller (taloxsim)
// does over its pseudo-terminal, with the same faults, but every delay is
// counted on a VirtualClock. The editor's end of the pipe is editorEnd(); the
// test opens a ControllerSession on it.
//
// Commands: "version", "light" (and "light N"), "where", "reset", "log",
// "getconfig", "setconfig" (length line, image, then the answer; "CRC?"
// asks for the checksum line, answered with "CRC OK" or "CRC ERROR" and
// further "CONFIG STORED" lines), and the commands without an answer
// ("page N", "spi N", "savelight", ...).

#include <QByteArray>
#include <QObject>

class PipeDevice;
class VirtualClock;

class ScriptedController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kImageSize = 2576;
    static constexpr int kRefusedSize = 255;

    // How the controller behaves; the defaults are a healthy controller.
    struct Script
    {
        QByteArray versionText = "1.5.4";
        // "version" is answered no earlier than this after the first one.
        int versionDelayMs = 0;
        // Delay before every answer (to the first delayedCommands commands
        // only, when that is not negative).
        int replyDelayMs = 0;
        int delayedCommands = -1;
        // Answers go out in packets of at most this many bytes (0: each
        // answer as one packet, as the simulator's pseudo-terminal mostly
        // hands them on).
        int packetBytes = 0;
        int lightLevel = 255;
        bool hasLightReply = false; // answer lightReply to "light" instead
        QByteArray lightReply;
        QByteArray whereText = "TALOX here";
        QByteArray resetText = "TALOX restarting";
        QByteArray logText = "TALOX log\nno entries\n";
        qint64 logAnnounce = -1; // -1: the text's size
        QByteArray servedImage; // empty: a built-in pattern
        int configAnnounce = -1; // -1: the image's size
        int configSend = -1; // bytes sent; -1: as announced (none for 255)
        QByteArray setConfigAnswer = "OK";
        int linesAfterChecksum = 1;
        bool silent = false; // never answers
        bool garbage = false; // answers every line with garbage
        int leadingNulReplies = 0; // this many first reply lines start with NUL
        int unansweredCommands = 0; // the answers to this many first commands are lost
        // Hangs up after this many image bytes of a transfer (-1: never).
        qint64 vanishAfter = -1;
    };

    ScriptedController(VirtualClock *clock, const Script &script, QObject *parent = nullptr);
    ~ScriptedController() override;

    // The end the editor reads and writes.
    PipeDevice *editorEnd() const { return editor; }
    // Every byte received so far.
    const QByteArray &received() const { return receivedBytes; }
    // The last image received with "setconfig" (empty when none).
    const QByteArray &storedImage() const { return stored; }
    bool hasVanished() const { return vanished; }
    // The image served to "getconfig".
    const QByteArray &servedImage() const { return served; }
    static QByteArray builtInImage();

    static constexpr char kGarbageLine[] = "\x01#?garbage?#\x7f";

private:
    enum class InputState { Commands, UploadLength, UploadImage, UploadChecksum };

    void onReadyRead();
    void processInput();
    void handleCommand(const QByteArray &text);
    void handleUploadLength(const QByteArray &text);
    void handleUploadedImage();
    void handleChecksum(const QByteArray &text);
    QByteArray line(const QByteArray &text);
    // Queues one answer after the reply delay plus `extraDelayMs`; `then`
    // runs once it is out.
    void answer(const QByteArray &bytes, int extraDelayMs = 0,
                std::function<void()> then = nullptr);
    void send(const QByteArray &bytes);
    void vanish();

    VirtualClock *clock;
    const Script script;
    PipeDevice *editor;
    PipeDevice *own;
    QByteArray served;
    QByteArray receivedBytes;
    QByteArray input;
    QByteArray stored;
    QByteArray uploaded;
    InputState state = InputState::Commands;
    int uploadLength = 0;
    int lightLevel;
    int nulRepliesLeft;
    int unansweredLeft;
    int delayedLeft;
    qint64 firstVersionAt = -1;
    bool vanished = false;
};

#pragma once

// The controller firmware's side of the serial protocol, without a line and
// without a clock of its own: it takes the bytes that reach the controller,
// reads command lines and uploaded images, and hands its answers ("\r\n"-
// terminated lines and counted binary blocks) to its owner with the delay
// after which they go out. The faults of SimulatorOptions that concern the
// answers (silence, garbage, NUL-prefixed lines, lost and delayed answers,
// a controller that vanishes in the middle of a transfer) are played here.
// The simulator (on a pseudo-terminal, in real time) and the tests' scripted
// controller (on an in-process pipe, in virtual time) both answer with it.

#include "simulatoroptions.h"

#include <QByteArray>

#include <functional>

class ControllerFirmware
{
public:
    static constexpr int kImageSize = 2576; // size of a complete configuration image
    static constexpr int kRefusedSize = 255; // "getconfig" answer of a controller that refuses

    // What the firmware does to its line.
    struct Output
    {
        // Sends `bytes` after `delayMs`.
        std::function<void(const QByteArray &bytes, int delayMs)> answer;
        // Goes away once the answers queued so far (the last of them due
        // after `delayMs`) have been sent and read.
        std::function<void(int delayMs)> vanishWhenSent;
        // Goes away at once: what is still queued is lost.
        std::function<void()> vanishNow;
        // An uploaded image has been received whole.
        std::function<void(const QByteArray &image)> imageStored;
    };

    // `servedImage` answers "getconfig"; `nowMs` reads the time (for the
    // delay after the first "version").
    ControllerFirmware(const SimulatorOptions &options, const QByteArray &servedImage,
                       std::function<qint64()> nowMs, Output output);

    // Bytes that have reached the controller.
    void receive(const QByteArray &bytes);
    // The processor restarted: pending input and any upload in progress are
    // lost.
    void restart();
    // Answers "version" with `text` from now on.
    void setVersionText(const QByteArray &text) { versionText = text; }
    // Once it has vanished in the middle of an upload it takes nothing in
    // any more.
    bool hasVanished() const { return vanished; }

    // A configuration image of kImageSize bytes with a recognisable pattern.
    static QByteArray builtInImage();
    // The checksum the controller expects after "CRC?".
    static quint8 xorOf(const QByteArray &bytes);

private:
    enum class InputState {
        Commands, // reading command lines
        UploadLength, // after "setconfig": reading the length line
        UploadImage, // reading the announced number of image bytes
        UploadChecksum, // after "CRC?": reading the checksum line
    };

    void processInput();
    void handleCommand(const QByteArray &line);
    void handleUploadLength(const QByteArray &line);
    void handleUploadedImage();
    void handleChecksum(const QByteArray &line);
    // Queues one answer (line texts get "\r\n"; binary blocks go as they are)
    // after the reply delay plus `extraDelayMs`. False when it is not sent
    // (a silent controller, a lost answer).
    bool answer(const QByteArray &bytes, int extraDelayMs = 0);
    QByteArray line(const QByteArray &text);
    void vanishNow();

    const SimulatorOptions options;
    const QByteArray served;
    const std::function<qint64()> nowMs;
    const Output output;
    QByteArray versionText;
    QByteArray input;
    InputState state = InputState::Commands;
    int lightLevel;
    int uploadLength = 0;
    QByteArray uploadedImage;
    int nulRepliesLeft;
    int unansweredLeft;
    int delayedLeft;
    // When the first "version" came: answers to it come no earlier than
    // versionDelayMs after it, as from a controller that is still busy.
    qint64 firstVersionAt = -1;
    bool vanished = false;
};

#pragma once

// The simulated controller in process: the firmware's side of the protocol
// that the simulator (taloxsim) plays on its pseudo-terminal, here on a
// PipeDevice, with the same behaviour switches, but every delay counted on a
// VirtualClock. The editor's end of the pipe is editorEnd(); the test opens
// a ControllerSession on it.

#include "controllerfirmware.h"
#include "simulatoroptions.h"

#include <QByteArray>
#include <QObject>

#include <memory>

class PipeDevice;
class VirtualClock;

class ScriptedController : public QObject
{
    Q_OBJECT

public:
    // How the controller behaves (the simulator's options; the defaults are
    // a healthy controller), and what only an in-process controller has.
    struct Script : SimulatorOptions
    {
        // Served to "getconfig"; empty: the simulator's built-in pattern.
        QByteArray servedImage;
        // Answers go out in packets of at most this many bytes (0: each
        // answer as one packet, as the simulator's pseudo-terminal mostly
        // hands them on).
        int packetBytes = 0;
        // The line speed (lineRate, in baud) holds for the answers only: they
        // go out one packet after the other (of packetBytes, or of the
        // simulator's 64 bytes), each once the line has carried it on the
        // clock; what the controller receives takes effect at once.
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
    // The controller goes at once (unplugged): it answers nothing more and
    // its end of the pipe hangs up.
    void vanish();
    // The answers to the next `commands` command lines received go out
    // `delayMs` later than the script says (a controller that is slow for a
    // while).
    void answerLate(int commands, int delayMs);

private:
    void onReadyRead();
    void answer(const QByteArray &bytes, int delayMs);
    // Runs `then` after `delayMs` of the clock (at once for 0).
    void after(int delayMs, const std::function<void()> &then);
    void send(const QByteArray &bytes);
    // Sends `bytes` over the line at its speed.
    void carry(const QByteArray &bytes);

    VirtualClock *clock;
    const int packetBytes;
    const int lineRate;
    // When the line is free again for the next answer's packets (clock time).
    qint64 lineFreeAtMs = 0;
    PipeDevice *editor;
    PipeDevice *own;
    std::unique_ptr<ControllerFirmware> firmware;
    QByteArray receivedBytes;
    QByteArray stored;
    bool vanished = false;
    int lateCommandsLeft = 0;
    int lateDelayMs = 0;
    // Added to the delay of the answers given now.
    int extraDelayMs = 0;
};

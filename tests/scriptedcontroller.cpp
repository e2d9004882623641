/*
 * Runs a ControllerFirmware on one end of a pipe and times its answers on the clock. onReadyRead()
 * passes the bytes on to the firmware, which calls back through its Output functions; answer()
 * applies the delays, send() cuts the bytes into packets, and carry() takes over when a line rate
 * is set. Once vanish() has set its flag, answers still waiting on timers are discarded when they
 * come due.
 */
#include "scriptedcontroller.h"

#include "pipedevice.h"
#include "virtualclock.h"

#include "controller/clocktimer.h"

namespace {
// A serial line carries ten bits a byte (start, eight data, stop), and the
// simulator hands its line's bytes on in packets of this size.
constexpr qint64 kBitsPerByte = 10;
constexpr int kLinePacketBytes = 64;
constexpr qint64 kMillisecondsPerSecond = 1000;
} // namespace

ScriptedController::ScriptedController(VirtualClock *clock, const Script &script, QObject *parent)
    : QObject(parent)
    , clock(clock)
    , packetBytes(script.packetBytes)
    , lineRate(script.lineRate)
    , editor(new PipeDevice(this))
    , own(new PipeDevice(this))
{
    ControllerFirmware::Output output;
    output.answer = [this](const QByteArray &bytes, int delayMs) { answer(bytes, delayMs); };
    // Timers of the same deadline fire in the order they were started: the
    // controller goes once the answers queued before are out.
    output.vanishWhenSent = [this](int delayMs) { after(delayMs, [this] { vanish(); }); };
    output.vanishNow = [this] { vanish(); };
    output.imageStored = [this](const QByteArray &image) { stored = image; };
    firmware = std::make_unique<ControllerFirmware>(
        script,
        script.servedImage.isEmpty() ? ControllerFirmware::builtInImage() : script.servedImage,
        [clock] { return clock->nowMs(); }, output);
    PipeDevice::join(editor, own);
    connect(own, &QIODevice::readyRead, this, &ScriptedController::onReadyRead);
}

ScriptedController::~ScriptedController() = default;

void ScriptedController::onReadyRead()
{
    const QByteArray bytes = own->readAll();
    // Recorded before the check, so received() also holds bytes that arrive after the controller
    // has vanished.
    receivedBytes.append(bytes);
    if (vanished)
        return;
    const int lines = int(bytes.count('\n'));
    // The delay holds for the whole batch of bytes. After answerLate(1, 500), two lines arriving
    // together are both answered 500 ms late, and the count stops at 0 instead of going to -1.
    extraDelayMs = lateCommandsLeft > 0 && lines > 0 ? lateDelayMs : 0;
    lateCommandsLeft = qMax(0, lateCommandsLeft - lines);
    firmware->receive(bytes);
    // Only answers given during receive() get the extra delay, so it must be cleared before
    // anything else can call answer().
    extraDelayMs = 0;
}

void ScriptedController::answerLate(int commands, int delayMs)
{
    lateCommandsLeft = commands;
    lateDelayMs = delayMs;
}

void ScriptedController::answer(const QByteArray &bytes, int delayMs)
{
    after(delayMs + extraDelayMs, [this, bytes] { send(bytes); });
}

void ScriptedController::after(int delayMs, const std::function<void()> &then)
{
    // Runs before after() returns, with no pass through the event loop.
    if (delayMs <= 0) {
        then();
        return;
    }
    ClockTimer *timer = clock->createTimer(Qt::PreciseTimer, this);
    timer->setSingleShot(true);
    connect(timer, &ClockTimer::timeout, this, [timer, then] {
        // The timer is still emitting its signal here, so it must not be deleted directly.
        timer->deleteLater();
        then();
    });
    timer->start(delayMs);
}

void ScriptedController::carry(const QByteArray &bytes)
{
    const int packet = packetBytes > 0 ? packetBytes : kLinePacketBytes;
    for (int at = 0; at < bytes.size(); at += packet) {
        const QByteArray part = bytes.mid(at, packet);
        // At 9600 baud a packet of 64 bytes takes 64 * 10 * 1000 / 9600 = 66 ms, rounded down. The
        // minimum of 1 ms keeps short packets on fast lines from taking no time.
        const qint64 lineMs
            = qMax<qint64>(1, part.size() * kBitsPerByte * kMillisecondsPerSecond / lineRate);
        // An idle line starts now, a busy one when its last packet is through. On a line idle at
        // 0, 150 bytes at 9600 baud leave as 64, 64 and 22 bytes at 66, 132 and 154 ms.
        lineFreeAtMs = qMax(lineFreeAtMs, clock->nowMs()) + lineMs;
        after(int(lineFreeAtMs - clock->nowMs()), [this, part] {
            // Asked again when the packet is due, since the controller may have vanished in the
            // meantime.
            if (!vanished)
                own->write(part);
        });
    }
}

void ScriptedController::send(const QByteArray &bytes)
{
    if (vanished)
        return;
    if (lineRate > 0) {
        carry(bytes);
        return;
    }
    // An empty answer makes the packet size 0, but then the loop does not run at all.
    const int packet = packetBytes > 0 ? packetBytes : bytes.size();
    for (int at = 0; at < bytes.size(); at += packet)
        own->write(bytes.mid(at, packet));
}

void ScriptedController::vanish()
{
    if (vanished)
        return;
    vanished = true;
    own->hangUp();
}

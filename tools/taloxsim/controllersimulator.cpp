/*
 * Runs the simulated controller on the master side of a pseudo-terminal, driven by Qt's event
 * loop. Incoming bytes go to the firmware or, after a 1200-baud touch, to the boot loader's
 * monitor; replies return through send() to the output buffer and onWritable(). When a line rate
 * is simulated, both directions first wait in queues that one shared timer empties packet by
 * packet. A generation counter, raised when the mode changes, makes delayed answers from before
 * the change fall away. start() has to succeed before the event loop delivers anything, since it
 * creates the firmware and the notifiers.
 */
#include "controllersimulator.h"

#include "pseudoterminal.h"
#include "touchdetector.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTime>
#include <QTimer>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace {

// Most bytes taken by one read; the notifier fires again while more are waiting.
constexpr int kReadChunk = 4096;
constexpr int kVanishPollMs = 5;
// Data written on the master reaches the slave's input queue a moment later;
// before that the queue looks empty.
constexpr int kVanishLingerMs = 50;
// The firmware image's version: the text after the marker and one separator
// byte, up to the next NUL.
constexpr char kVersionMarker[] = "VERSIONSTRING";
constexpr int kVersionSeparatorSize = 1;
// The simulated serial line: a start bit, eight data bits and a stop bit a
// byte, handed on in the controller's USB full-speed packets.
constexpr qint64 kBitsPerByte = 10;
constexpr int kLinePacketBytes = 64;
constexpr qint64 kNanosecondsPerSecond = 1000000000;
constexpr qint64 kNanosecondsPerMillisecond = 1000000;

// A configuration image: version, then a byte pattern.
QByteArray versionInImage(const QByteArray &image)
{
    // With the marker at 512, the text starts at 512 + 13 + 1 = 526. Without a closing NUL it runs
    // to the end of the image. An empty result tells the caller to keep the version it has.
    const QByteArray marker(kVersionMarker);
    const int at = image.indexOf(marker);
    if (at < 0)
        return QByteArray();
    const int start = at + marker.size() + kVersionSeparatorSize;
    const int end = image.indexOf('\0', start);
    return image.mid(start, end < 0 ? -1 : end - start);
}

} // namespace

ControllerSimulator::ControllerSimulator(const PseudoTerminal &terminal,
                                         const SimulatorOptions &options, QObject *parent)
    : QObject(parent)
    , terminal(terminal)
    , master(terminal.masterFd())
    , options(options)
    , monitor(flash, options.corruptReadback)
    , versionText(options.versionText)
{
    // The firmware takes its time from this clock, so it has to run before the first "version"
    // arrives.
    sinceStart.start();
}

ControllerSimulator::~ControllerSimulator()
{
    // Keeps what was flashed even when no processor reset followed.
    saveFlash();
}

bool ControllerSimulator::start()
{
    // The files come first, so a failure returns before anything listens on the terminal.
    if (options.configFile.isEmpty()) {
        servedImage = ControllerFirmware::builtInImage();
    } else {
        QFile file(options.configFile);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "taloxsim: cannot read %s\n", qPrintable(options.configFile));
            return false;
        }
        servedImage = file.readAll();
    }
    if (!options.recordFile.isEmpty()) {
        recordFile.setFileName(options.recordFile);
        if (!recordFile.open(QIODevice::WriteOnly | QIODevice::Append)) {
            std::fprintf(stderr, "taloxsim: cannot write %s\n", qPrintable(options.recordFile));
            return false;
        }
    }
    if (!options.bootLogFile.isEmpty()) {
        bootLogFile.setFileName(options.bootLogFile);
        if (!bootLogFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            std::fprintf(stderr, "taloxsim: cannot write %s\n", qPrintable(options.bootLogFile));
            return false;
        }
        flash.onCommand = [this](const QString &text) { bootLog(text); };
        monitor.onLog = [this](const QString &text) { bootLog(text); };
    }
    ControllerFirmware::Output firmwareOutput;
    firmwareOutput.answer
        = [this](const QByteArray &bytes, int delayMs) { answer(bytes, delayMs); };
    // Even with no delay this runs from the event loop, after the firmware has handed over its
    // answer; send() would drop an answer that came once vanishing is set.
    firmwareOutput.vanishWhenSent = [this](int delayMs) {
        QTimer::singleShot(delayMs, this, &ControllerSimulator::vanishWhenSent);
    };
    firmwareOutput.vanishNow = [this] { vanishNow(); };
    firmwareOutput.imageStored = [this](const QByteArray &image) { saveImage(image); };
    firmware = std::make_unique<ControllerFirmware>(
        options, servedImage, [this] { return sinceStart.elapsed(); }, firmwareOutput);
    if (!options.presenceFile.isEmpty())
        setListed(true);
    // The monitor's output skips the reply delays, which belong to the firmware alone.
    monitor.onOutput = [this](const QByteArray &bytes) { send(bytes); };
    monitor.onReset = [this] { onProcessorReset(); };
    touchDetector = new TouchDetector(master, this);
    connect(touchDetector, &TouchDetector::touchBegun, this,
            [this] { bootLog(QStringLiteral("port set to 1200 baud")); });
    connect(touchDetector, &TouchDetector::touched, this, &ControllerSimulator::enterBootLoader);
    touchDetector->start();

    readNotifier = new QSocketNotifier(master, QSocketNotifier::Read, this);
    connect(readNotifier, &QSocketNotifier::activated, this, &ControllerSimulator::onReadable);
    writeNotifier = new QSocketNotifier(master, QSocketNotifier::Write, this);
    // A terminal with room is writable all the time, so the notifier is on only while output is
    // stuck.
    writeNotifier->setEnabled(false);
    connect(writeNotifier, &QSocketNotifier::activated, this, &ControllerSimulator::onWritable);
    if (linePaced()) {
        lineTimer = new QTimer(this);
        lineTimer->setSingleShot(true);
        // A coarse timer may fire early or late by several milliseconds.
        lineTimer->setTimerType(Qt::PreciseTimer);
        connect(lineTimer, &QTimer::timeout, this, &ControllerSimulator::onLineTimer);
    }
    return true;
}

void ControllerSimulator::onReadable()
{
    char buffer[kReadChunk];
    const ssize_t read = ::read(master, buffer, sizeof buffer);
    if (read <= 0)
        return; // EAGAIN, or nobody has the terminal open
    const QByteArray bytes(buffer, int(read));
    // Paced bytes reach receive() later, from onLineTimer().
    if (linePaced())
        putOnLine(lineIn, bytes);
    else
        receive(bytes);
}

void ControllerSimulator::receive(const QByteArray &bytes)
{
    // Recorded ahead of the checks below, so the file also holds bytes that are then ignored and
    // those meant for the boot loader.
    record(bytes);
    if (vanishing)
        return;
    if (mode == Mode::BootLoader) {
        if (!options.silentBootLoader)
            monitor.receive(bytes);
        return;
    }
    firmware->receive(bytes);
}

void ControllerSimulator::record(const QByteArray &bytes)
{
    if (!recordFile.isOpen())
        return;
    recordFile.write(bytes);
    // Flushed at once so that another process can follow the file.
    recordFile.flush();
}

void ControllerSimulator::answer(const QByteArray &bytes, int delayMs)
{
    if (delayMs <= 0) {
        send(bytes);
        return;
    }
    // An answer queued in generation 0 for 200 ms later is dropped if a touch after 100 ms has
    // raised the generation to 1.
    const int queuedIn = generation;
    QTimer::singleShot(delayMs, this, [this, bytes, queuedIn] {
        if (queuedIn == generation)
            send(bytes);
    });
}

void ControllerSimulator::send(const QByteArray &bytes)
{
    if (vanishing)
        return;
    if (linePaced()) {
        putOnLine(lineOut, bytes);
        return;
    }
    output.append(bytes);
    onWritable();
}

void ControllerSimulator::putOnLine(LineDirection &direction, const QByteArray &bytes)
{
    // An idle line starts carrying at once; a busy one carries the new bytes
    // after those still waiting.
    if (direction.waiting.isEmpty()) {
        // Due times count from the start of a burst, so clock and byte count are reset together.
        direction.clock.start();
        direction.carried = 0;
    }
    direction.waiting.append(bytes);
    scheduleLine();
}

// Rounds up, so a packet is never due early: 64 bytes at 115200 baud take 5,555,556 ns. The rate
// must not be zero, and the product fits 64 bits up to about 922 million bytes in one burst.
qint64 ControllerSimulator::lineNanoseconds(qint64 bytes) const
{
    const qint64 rate = options.lineRate;
    return (bytes * kBitsPerByte * kNanosecondsPerSecond + rate - 1) / rate;
}

// Gives -1 for an idle direction and 0 for an overdue packet. Measuring from the start of the
// burst keeps late timers from adding up: at 115200 baud the second full packet is due at
// 11,111,112 ns, whenever the first one left. A short packet grows, and falls due later, if bytes
// join it while it waits.
qint64 ControllerSimulator::nanosecondsToNextPacket(const LineDirection &direction) const
{
    if (direction.waiting.isEmpty())
        return -1;
    const int packet = qMin(kLinePacketBytes, direction.waiting.size());
    const qint64 dueAt = lineNanoseconds(direction.carried + packet);
    return qMax(dueAt - direction.clock.nsecsElapsed(), qint64(0));
}

QByteArray ControllerSimulator::takeCarried(LineDirection &direction)
{
    QByteArray carried;
    const qint64 now = direction.clock.nsecsElapsed();
    // Takes each packet already due, so a late timer catches up in one call.
    while (!direction.waiting.isEmpty()) {
        const int packet = qMin(kLinePacketBytes, direction.waiting.size());
        if (now < lineNanoseconds(direction.carried + packet))
            break;
        carried.append(direction.waiting.constData(), packet);
        direction.waiting.remove(0, packet);
        direction.carried += packet;
    }
    return carried;
}

void ControllerSimulator::onLineTimer()
{
    // Departing bytes are offered to the terminal first, before arriving ones can make the
    // firmware vanish and clear the output.
    const QByteArray departed = takeCarried(lineOut);
    if (!departed.isEmpty()) {
        output.append(departed);
        onWritable();
    }
    const QByteArray arrived = takeCarried(lineIn);
    if (!arrived.isEmpty())
        receive(arrived);
    // Needed even if receive() has rescheduled, because it may not have, and both queues may have
    // changed.
    scheduleLine();
}

void ControllerSimulator::scheduleLine()
{
    // One timer serves both directions, so it is set for whichever packet is due first.
    qint64 next = -1;
    for (const LineDirection *direction : {&lineIn, &lineOut}) {
        const qint64 wait = nanosecondsToNextPacket(*direction);
        if (wait >= 0 && (next < 0 || wait < next))
            next = wait;
    }
    if (next < 0) {
        lineTimer->stop();
        return;
    }
    // Rounded up to whole milliseconds, so the packet is due when the timer fires.
    lineTimer->start(int((next + kNanosecondsPerMillisecond - 1) / kNanosecondsPerMillisecond));
}

void ControllerSimulator::onWritable()
{
    while (!output.isEmpty()) {
        // May accept only part of the output; the loop goes on with the rest.
        const ssize_t written = ::write(master, output.constData(), size_t(output.size()));
        if (written <= 0) {
            if (written < 0 && errno == EINTR)
                continue;
            writeNotifier->setEnabled(true); // the terminal's buffer is full
            return;
        }
        output.remove(0, int(written));
    }
    writeNotifier->setEnabled(false);
    // The last queued bytes may just have gone, so the departure can move on.
    if (vanishing)
        vanishWhenRead();
}

void ControllerSimulator::vanishWhenSent()
{
    // Set first so that send() and receive() turn away anything new while the queued bytes drain.
    vanishing = true;
    vanishWhenRead();
}

void ControllerSimulator::vanishWhenRead()
{
    // Called again once the line and the terminal have taken the rest.
    if (!output.isEmpty() || !lineOut.waiting.isEmpty())
        return;
    // The linger time starts only when both queues are empty. From then on the timer checks every
    // 5 ms, and the program leaves after at least 50 ms, once the slave has read everything.
    if (!vanishPoll) {
        sinceVanishing.start();
        vanishPoll = new QTimer(this);
        connect(vanishPoll, &QTimer::timeout, this, &ControllerSimulator::vanishWhenRead);
        vanishPoll->start(kVanishPollMs);
    }
    if (sinceVanishing.elapsed() >= kVanishLingerMs && terminal.unreadBySlave() == 0)
        QCoreApplication::exit(0);
}

void ControllerSimulator::vanishNow()
{
    // exit() only asks the event loop to end and returns here, so the flag keeps out bytes handled
    // before that.
    vanishing = true;
    output.clear();
    QCoreApplication::exit(0);
}

void ControllerSimulator::saveImage(const QByteArray &image)
{
    if (options.imageOutFile.isEmpty())
        return;
    // Each upload replaces the one before.
    QFile file(options.imageOutFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(image);
}

void ControllerSimulator::enterBootLoader()
{
    // A repeated touch must not wipe a boot loader session in progress.
    if (mode == Mode::BootLoader || vanishing)
        return;
    // The firmware clears boot-from-flash and resets the processor, which
    // then starts the ROM's monitor; whatever the controller had pending
    // is lost.
    mode = Mode::BootLoader;
    // Allows saveFlash() to write; without a touch the flash file is left alone.
    bootLoaderRan = true;
    ++generation;
    firmware->restart();
    // If the write notifier is still on, the next onWritable() finds nothing to send and turns it
    // off.
    output.clear();
    lineIn.waiting.clear();
    lineOut.waiting.clear();
    flash.setBootFromFlash(false);
    monitor.reset();
    bootLog(QStringLiteral("1200-baud touch: boot loader started"));
}

void ControllerSimulator::onProcessorReset()
{
    // Saved on each reset, whichever way the processor then starts.
    saveFlash();
    if (!flash.bootFromFlash()) {
        monitor.reset();
        bootLog(QStringLiteral("reset: boot-from-flash clear, boot loader restarted"));
        return;
    }
    mode = Mode::Controller;
    ++generation;
    firmware->restart();
    // Flash content without a version marker leaves the previous version in force.
    const QByteArray found = versionInImage(flash.content());
    if (!found.isEmpty()) {
        versionText = found;
        firmware->setVersionText(found);
    }
    bootLog(QStringLiteral("reset: controller started, version %1")
                .arg(QString::fromLatin1(versionText)));
    if (!options.leavesOnReset)
        return;
    setListed(false);
    if (options.reenumerateDelayMs == SimulatorOptions::kNeverReenumerates)
        return;
    // Another touch or controller start within the delay raises the generation, and this timer
    // then does nothing.
    const int resetIn = generation;
    QTimer::singleShot(options.reenumerateDelayMs, this, [this, resetIn] {
        if (resetIn == generation)
            setListed(true);
    });
}

void ControllerSimulator::setListed(bool listed)
{
    if (options.presenceFile.isEmpty())
        return;
    if (listed) {
        // The file's existence is the signal; it stays empty.
        QFile file(options.presenceFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::fprintf(stderr, "taloxsim: cannot write %s\n", qPrintable(options.presenceFile));
    } else {
        QFile::remove(options.presenceFile);
    }
    bootLog(listed ? QStringLiteral("port listed") : QStringLiteral("port left the bus"));
}

void ControllerSimulator::saveFlash()
{
    if (!bootLoaderRan || options.flashOutFile.isEmpty())
        return;
    if (!flash.saveTo(options.flashOutFile))
        std::fprintf(stderr, "taloxsim: cannot write %s\n", qPrintable(options.flashOutFile));
}

void ControllerSimulator::bootLog(const QString &text)
{
    // Callers need not check whether a boot log was asked for.
    if (!bootLogFile.isOpen())
        return;
    const QString stamp = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    // Both values go in with one arg() call, so a "%1" inside the text is not replaced.
    bootLogFile.write(QStringLiteral("%1 %2\n").arg(stamp, text).toUtf8());
    bootLogFile.flush();
}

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

constexpr int kImageSize = 2576; // size of a complete configuration image
constexpr int kRefusedSize = 255; // "getconfig" answer of a controller that refuses
constexpr int kImageVersion = 8; // version field of the built-in image
constexpr int kPatternModulus = 251; // fills the built-in image with a recognisable pattern
constexpr int kReadChunk = 4096;
constexpr int kVanishPollMs = 5;
// Data written on the master reaches the slave's input queue a moment later;
// before that the queue looks empty.
constexpr int kVanishLingerMs = 50;
constexpr char kLineEnd[] = "\r\n";
constexpr char kChecksumRequest[] = "CRC?";
constexpr char kChecksumOk[] = "CRC OK";
constexpr char kChecksumError[] = "CRC ERROR";
constexpr char kStoredLine[] = "CONFIG STORED";
constexpr char kGarbageLine[] = "\x01#?garbage?#\x7f";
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
QByteArray builtInImage()
{
    QByteArray image(kImageSize, '\0');
    for (int i = 0; i < kImageSize; ++i)
        image[i] = char(i % kPatternModulus);
    image[0] = char(kImageVersion);
    image[1] = image[2] = image[3] = '\0';
    return image;
}

QByteArray versionInImage(const QByteArray &image)
{
    const QByteArray marker(kVersionMarker);
    const int at = image.indexOf(marker);
    if (at < 0)
        return QByteArray();
    const int start = at + marker.size() + kVersionSeparatorSize;
    const int end = image.indexOf('\0', start);
    return image.mid(start, end < 0 ? -1 : end - start);
}

quint8 xorOf(const QByteArray &bytes)
{
    quint8 checksum = 0;
    for (const char byte : bytes)
        checksum ^= quint8(byte);
    return checksum;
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
    , lightLevel(options.lightLevel)
    , nulRepliesLeft(options.leadingNulReplies)
    , unansweredLeft(options.unansweredCommands)
{ }

ControllerSimulator::~ControllerSimulator()
{
    saveFlash();
}

bool ControllerSimulator::start()
{
    if (options.configFile.isEmpty()) {
        servedImage = builtInImage();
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
    if (!options.presenceFile.isEmpty())
        setListed(true);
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
    if (linePaced())
        putOnLine(lineIn, bytes);
    else
        receive(bytes);
}

void ControllerSimulator::receive(const QByteArray &bytes)
{
    record(bytes);
    if (vanishing)
        return;
    if (mode == Mode::BootLoader) {
        if (!options.silentBootLoader)
            monitor.receive(bytes);
        return;
    }
    input.append(bytes);
    processInput();
}

void ControllerSimulator::record(const QByteArray &bytes)
{
    if (!recordFile.isOpen())
        return;
    recordFile.write(bytes);
    recordFile.flush();
}

void ControllerSimulator::processInput()
{
    while (!vanishing) {
        if (state == InputState::UploadImage) {
            const int wanted = uploadLength - uploadedImage.size();
            const int taken = qMin(wanted, input.size());
            if (taken == 0)
                return;
            uploadedImage.append(input.left(taken));
            input.remove(0, taken);
            if (options.vanishAfter >= 0 && uploadedImage.size() >= options.vanishAfter) {
                vanishNow();
                return;
            }
            if (uploadedImage.size() == uploadLength)
                handleUploadedImage();
            continue;
        }
        const int end = input.indexOf('\n');
        if (end < 0)
            return;
        QByteArray text = input.left(end);
        input.remove(0, end + 1);
        if (text.endsWith('\r'))
            text.chop(1);
        switch (state) {
        case InputState::Commands:
            handleCommand(text);
            break;
        case InputState::UploadLength:
            handleUploadLength(text);
            break;
        case InputState::UploadChecksum:
            handleChecksum(text);
            break;
        case InputState::UploadImage:
            break;
        }
    }
}

void ControllerSimulator::handleCommand(const QByteArray &text)
{
    const int space = text.indexOf(' ');
    const QByteArray keyword = space < 0 ? text : text.left(space);
    const QByteArray argument = space < 0 ? QByteArray() : text.mid(space + 1);

    if (keyword == "version") {
        if (!sinceFirstVersion.isValid())
            sinceFirstVersion.start();
        const int busyLeft = options.versionDelayMs - int(sinceFirstVersion.elapsed());
        answer(line(versionText), qMax(busyLeft, 0));
    } else if (keyword == "light") {
        if (!argument.isEmpty())
            lightLevel = argument.toInt();
        else
            answer(
                line(options.hasLightReply ? options.lightReply : QByteArray::number(lightLevel)));
    } else if (keyword == "where") {
        answer(line(options.whereText));
    } else if (keyword == "reset") {
        answer(line(options.resetText));
    } else if (keyword == "log") {
        const int announced = options.hasLogAnnounce ? options.logAnnounce : options.logText.size();
        answer(line(QByteArray::number(announced)) + options.logText);
    } else if (keyword == "getconfig") {
        const int announced
            = options.configAnnounce >= 0 ? options.configAnnounce : servedImage.size();
        int sent = options.configSend >= 0 ? options.configSend
                                           : (announced == kRefusedSize ? 0 : announced);
        const bool vanish = options.vanishAfter >= 0 && options.vanishAfter < sent;
        if (vanish)
            sent = int(options.vanishAfter);
        QByteArray image = servedImage.left(sent);
        image.append(QByteArray(sent - image.size(), '\0'));
        answer(line(QByteArray::number(announced)) + image);
        if (vanish && !options.silent)
            QTimer::singleShot(options.replyDelayMs, this, &ControllerSimulator::vanishWhenSent);
    } else if (keyword == "setconfig") {
        state = InputState::UploadLength;
    }
    // "savelight", "spi N", "page N" and unknown commands are not answered.
}

void ControllerSimulator::handleUploadLength(const QByteArray &text)
{
    bool ok = false;
    uploadLength = text.toInt(&ok);
    uploadedImage.clear();
    state = ok && uploadLength > 0 ? InputState::UploadImage : InputState::Commands;
}

void ControllerSimulator::handleUploadedImage()
{
    saveImage(uploadedImage);
    state = options.setConfigAnswer == kChecksumRequest ? InputState::UploadChecksum
                                                        : InputState::Commands;
    answer(line(options.setConfigAnswer));
}

void ControllerSimulator::handleChecksum(const QByteArray &text)
{
    state = InputState::Commands;
    bool ok = false;
    const int checksum = text.toInt(&ok);
    QByteArray lines;
    for (int i = 0; i < options.linesAfterChecksum; ++i) {
        if (i == 0)
            lines += line(ok && checksum == xorOf(uploadedImage) ? kChecksumOk : kChecksumError);
        else
            lines += line(kStoredLine);
    }
    if (!lines.isEmpty())
        answer(lines);
}

QByteArray ControllerSimulator::line(const QByteArray &text)
{
    QByteArray bytes = options.garbage ? QByteArray(kGarbageLine) : text;
    if (nulRepliesLeft > 0) {
        --nulRepliesLeft;
        bytes.prepend('\0');
    }
    return bytes + kLineEnd;
}

void ControllerSimulator::answer(const QByteArray &bytes, int extraDelayMs)
{
    if (options.silent)
        return;
    if (unansweredLeft > 0) {
        --unansweredLeft;
        return;
    }
    const int delay = options.replyDelayMs + extraDelayMs;
    if (delay <= 0) {
        send(bytes);
        return;
    }
    const int queuedIn = generation;
    QTimer::singleShot(delay, this, [this, bytes, queuedIn] {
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
        direction.clock.start();
        direction.carried = 0;
    }
    direction.waiting.append(bytes);
    scheduleLine();
}

qint64 ControllerSimulator::lineNanoseconds(qint64 bytes) const
{
    const qint64 rate = options.lineRate;
    return (bytes * kBitsPerByte * kNanosecondsPerSecond + rate - 1) / rate;
}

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
    const QByteArray departed = takeCarried(lineOut);
    if (!departed.isEmpty()) {
        output.append(departed);
        onWritable();
    }
    const QByteArray arrived = takeCarried(lineIn);
    if (!arrived.isEmpty())
        receive(arrived);
    scheduleLine();
}

void ControllerSimulator::scheduleLine()
{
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
    if (vanishing)
        vanishWhenRead();
}

void ControllerSimulator::vanishWhenSent()
{
    vanishing = true;
    vanishWhenRead();
}

void ControllerSimulator::vanishWhenRead()
{
    // Called again once the line and the terminal have taken the rest.
    if (!output.isEmpty() || !lineOut.waiting.isEmpty())
        return;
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
    vanishing = true;
    output.clear();
    QCoreApplication::exit(0);
}

void ControllerSimulator::saveImage(const QByteArray &image)
{
    if (options.imageOutFile.isEmpty())
        return;
    QFile file(options.imageOutFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(image);
}

void ControllerSimulator::enterBootLoader()
{
    if (mode == Mode::BootLoader || vanishing)
        return;
    // The firmware clears boot-from-flash and resets the processor, which
    // then starts the ROM's monitor; whatever the controller had pending
    // is lost.
    mode = Mode::BootLoader;
    bootLoaderRan = true;
    ++generation;
    input.clear();
    output.clear();
    lineIn.waiting.clear();
    lineOut.waiting.clear();
    state = InputState::Commands;
    flash.setBootFromFlash(false);
    monitor.reset();
    bootLog(QStringLiteral("1200-baud touch: boot loader started"));
}

void ControllerSimulator::onProcessorReset()
{
    saveFlash();
    if (!flash.bootFromFlash()) {
        monitor.reset();
        bootLog(QStringLiteral("reset: boot-from-flash clear, boot loader restarted"));
        return;
    }
    mode = Mode::Controller;
    ++generation;
    input.clear();
    state = InputState::Commands;
    const QByteArray found = versionInImage(flash.content());
    if (!found.isEmpty())
        versionText = found;
    bootLog(QStringLiteral("reset: controller started, version %1")
                .arg(QString::fromLatin1(versionText)));
    if (!options.leavesOnReset)
        return;
    setListed(false);
    if (options.reenumerateDelayMs == SimulatorOptions::kNeverReenumerates)
        return;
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
    if (!bootLogFile.isOpen())
        return;
    const QString stamp = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    bootLogFile.write(QStringLiteral("%1 %2\n").arg(stamp, text).toUtf8());
    bootLogFile.flush();
}

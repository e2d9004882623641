#include "scriptedcontroller.h"

#include "pipedevice.h"
#include "virtualclock.h"

#include "controller/clocktimer.h"

namespace {
constexpr int kImageVersion = 8;
constexpr int kPatternModulus = 251;
constexpr char kLineEnd[] = "\r\n";
constexpr char kChecksumRequest[] = "CRC?";
constexpr char kChecksumOk[] = "CRC OK";
constexpr char kChecksumError[] = "CRC ERROR";
constexpr char kStoredLine[] = "CONFIG STORED";

quint8 xorOf(const QByteArray &bytes)
{
    quint8 checksum = 0;
    for (const char byte : bytes)
        checksum ^= quint8(byte);
    return checksum;
}
} // namespace

ScriptedController::ScriptedController(VirtualClock *clock, const Script &script, QObject *parent)
    : QObject(parent)
    , clock(clock)
    , script(script)
    , editor(new PipeDevice(this))
    , own(new PipeDevice(this))
    , served(script.servedImage.isEmpty() ? builtInImage() : script.servedImage)
    , lightLevel(script.lightLevel)
    , nulRepliesLeft(script.leadingNulReplies)
    , unansweredLeft(script.unansweredCommands)
    , delayedLeft(script.delayedCommands)
{
    PipeDevice::join(editor, own);
    connect(own, &QIODevice::readyRead, this, &ScriptedController::onReadyRead);
}

ScriptedController::~ScriptedController() = default;

QByteArray ScriptedController::builtInImage()
{
    QByteArray image(kImageSize, '\0');
    for (int i = 0; i < kImageSize; ++i)
        image[i] = char(i % kPatternModulus);
    image[0] = char(kImageVersion);
    image[1] = image[2] = image[3] = '\0';
    return image;
}

void ScriptedController::onReadyRead()
{
    const QByteArray bytes = own->readAll();
    receivedBytes.append(bytes);
    if (vanished)
        return;
    input.append(bytes);
    processInput();
}

void ScriptedController::processInput()
{
    while (!vanished) {
        if (state == InputState::UploadImage) {
            const int taken = qMin(uploadLength - uploaded.size(), input.size());
            if (taken == 0)
                return;
            uploaded.append(input.left(taken));
            input.remove(0, taken);
            if (script.vanishAfter >= 0 && uploaded.size() >= script.vanishAfter) {
                vanish();
                return;
            }
            if (uploaded.size() == uploadLength)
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

void ScriptedController::handleCommand(const QByteArray &text)
{
    const int space = text.indexOf(' ');
    const QByteArray keyword = space < 0 ? text : text.left(space);
    const QByteArray argument = space < 0 ? QByteArray() : text.mid(space + 1);

    if (keyword == "version") {
        if (firstVersionAt < 0)
            firstVersionAt = clock->nowMs();
        const qint64 busyLeft = script.versionDelayMs - (clock->nowMs() - firstVersionAt);
        answer(line(script.versionText), int(qMax<qint64>(busyLeft, 0)));
    } else if (keyword == "light") {
        if (!argument.isEmpty())
            lightLevel = argument.toInt();
        else
            answer(line(script.hasLightReply ? script.lightReply : QByteArray::number(lightLevel)));
    } else if (keyword == "where") {
        answer(line(script.whereText));
    } else if (keyword == "reset") {
        answer(line(script.resetText));
    } else if (keyword == "log") {
        const qint64 announced
            = script.logAnnounce >= 0 || script.logAnnounce < -1 ? script.logAnnounce
                                                                 : script.logText.size();
        answer(line(QByteArray::number(announced)) + script.logText);
    } else if (keyword == "getconfig") {
        const int announced = script.configAnnounce >= 0 ? script.configAnnounce : served.size();
        int sent = script.configSend >= 0 ? script.configSend
                                          : (announced == kRefusedSize ? 0 : announced);
        const bool vanishing = script.vanishAfter >= 0 && script.vanishAfter < sent;
        if (vanishing)
            sent = int(script.vanishAfter);
        QByteArray image = served.left(sent);
        image.append(QByteArray(sent - image.size(), '\0'));
        answer(line(QByteArray::number(announced)) + image, 0,
               vanishing ? std::function<void()>([this] { vanish(); }) : nullptr);
    } else if (keyword == "setconfig") {
        state = InputState::UploadLength;
    }
}

void ScriptedController::handleUploadLength(const QByteArray &text)
{
    bool ok = false;
    uploadLength = text.toInt(&ok);
    uploaded.clear();
    state = ok && uploadLength > 0 ? InputState::UploadImage : InputState::Commands;
}

void ScriptedController::handleUploadedImage()
{
    stored = uploaded;
    state = script.setConfigAnswer == kChecksumRequest ? InputState::UploadChecksum
                                                       : InputState::Commands;
    answer(line(script.setConfigAnswer));
}

void ScriptedController::handleChecksum(const QByteArray &text)
{
    state = InputState::Commands;
    bool ok = false;
    const int checksum = text.toInt(&ok);
    QByteArray lines;
    for (int i = 0; i < script.linesAfterChecksum; ++i)
        lines += line(i > 0                               ? kStoredLine
                          : ok && checksum == xorOf(stored) ? kChecksumOk
                                                            : kChecksumError);
    if (!lines.isEmpty())
        answer(lines);
}

QByteArray ScriptedController::line(const QByteArray &text)
{
    QByteArray bytes = script.garbage ? QByteArray(kGarbageLine) : text;
    if (nulRepliesLeft > 0) {
        --nulRepliesLeft;
        bytes.prepend('\0');
    }
    return bytes + kLineEnd;
}

void ScriptedController::answer(const QByteArray &bytes, int extraDelayMs,
                                std::function<void()> then)
{
    if (script.silent)
        return;
    if (unansweredLeft > 0) {
        --unansweredLeft;
        return;
    }
    const bool delayed = delayedLeft != 0;
    if (delayedLeft > 0)
        --delayedLeft;
    const int delay = (delayed ? script.replyDelayMs : 0) + extraDelayMs;
    if (delay <= 0) {
        send(bytes);
        if (then)
            then();
        return;
    }
    ClockTimer *timer = clock->createTimer(Qt::PreciseTimer, this);
    timer->setSingleShot(true);
    connect(timer, &ClockTimer::timeout, this, [this, timer, bytes, then] {
        timer->deleteLater();
        send(bytes);
        if (then)
            then();
    });
    timer->start(delay);
}

void ScriptedController::send(const QByteArray &bytes)
{
    if (vanished)
        return;
    const int packet = script.packetBytes > 0 ? script.packetBytes : bytes.size();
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

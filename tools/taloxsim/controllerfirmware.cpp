/*
 * Plays the controller's end of the serial protocol as a state machine over the bytes it receives.
 * receive() appends to one input buffer, and processInput() takes lines or counted image bytes
 * from it as the current state demands, so commands may arrive split or joined. Reply lines are
 * built by line() and leave through answer(), which plays silence, loss and delay before calling
 * the owner. An upload runs from length to image to an optional checksum, then back to commands.
 */
#include "controllerfirmware.h"

namespace {
constexpr int kImageVersion = 8; // version field of the built-in image
constexpr int kPatternModulus = 251; // fills the built-in image with a recognisable pattern
constexpr char kLineEnd[] = "\r\n";
constexpr char kChecksumRequest[] = "CRC?";
constexpr char kChecksumOk[] = "CRC OK";
constexpr char kChecksumError[] = "CRC ERROR";
constexpr char kStoredLine[] = "CONFIG STORED";
constexpr char kGarbageLine[] = "\x01#?garbage?#\x7f";
} // namespace

ControllerFirmware::ControllerFirmware(const SimulatorOptions &options,
                                       const QByteArray &servedImage, std::function<qint64()> nowMs,
                                       Output output)
    : options(options)
    , served(servedImage)
    , nowMs(std::move(nowMs))
    , output(std::move(output))
    , versionText(options.versionText)
    , lightLevel(options.lightLevel)
    , nulRepliesLeft(options.leadingNulReplies)
    , unansweredLeft(options.unansweredCommands)
    , delayedLeft(options.delayedAnswers)
{ }

QByteArray ControllerFirmware::builtInImage()
{
    QByteArray image(kImageSize, '\0');
    for (int i = 0; i < kImageSize; ++i)
        image[i] = char(i % kPatternModulus);
    // The first four bytes read 8 as a little-endian number. The pattern shows from byte 4 on and
    // wraps at 251, so byte 256 holds 5.
    image[0] = char(kImageVersion);
    image[1] = image[2] = image[3] = '\0';
    return image;
}

// Bytes 0x12 and 0x34 give 0x26, which the checksum line must carry as the decimal text "38". An
// empty array gives 0.
quint8 ControllerFirmware::xorOf(const QByteArray &bytes)
{
    quint8 checksum = 0;
    for (const char byte : bytes)
        checksum ^= quint8(byte);
    return checksum;
}

void ControllerFirmware::receive(const QByteArray &bytes)
{
    if (vanished)
        return;
    input.append(bytes);
    processInput();
}

// The light level, the version text and the remaining fault counts carry over.
void ControllerFirmware::restart()
{
    input.clear();
    state = InputState::Commands;
}

void ControllerFirmware::processInput()
{
    // One batch can hold several steps: "setconfig\n2\nAB" passes through three states in this
    // loop. It ends when the input runs short or the controller vanishes.
    while (!vanished) {
        if (state == InputState::UploadImage) {
            const int wanted = uploadLength - uploadedImage.size();
            const int taken = qMin(wanted, input.size());
            if (taken == 0)
                return;
            uploadedImage.append(input.left(taken));
            input.remove(0, taken);
            // Tested before completion, so an upload exactly vanishAfter bytes long is never
            // reported as stored.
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
        // Handled by the branch above, since image bytes are counted and may contain '\n'.
        case InputState::UploadImage:
            break;
        }
    }
}

void ControllerFirmware::handleCommand(const QByteArray &text)
{
    const int space = text.indexOf(' ');
    const QByteArray keyword = space < 0 ? text : text.left(space);
    const QByteArray argument = space < 0 ? QByteArray() : text.mid(space + 1);

    if (keyword == "version") {
        if (firstVersionAt < 0)
            firstVersionAt = nowMs();
        // With a delay of 2000 ms, a first request at 100 and a second at 600 wait 2000 and 1500
        // ms, so both are due at 2100.
        const qint64 busyLeft = options.versionDelayMs - (nowMs() - firstVersionAt);
        answer(line(versionText), int(qMax<qint64>(busyLeft, 0)));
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
        // The announced length may differ from the text, which is sent whole either way.
        const int announced = options.hasLogAnnounce ? options.logAnnounce : options.logText.size();
        answer(line(QByteArray::number(announced)) + options.logText);
    } else if (keyword == "getconfig") {
        const int announced = options.configAnnounce >= 0 ? options.configAnnounce : served.size();
        // An explicit configSend wins; otherwise a refusal (255) sends no image bytes and other
        // sizes send what was announced.
        int sent = options.configSend >= 0 ? options.configSend
                                           : (announced == kRefusedSize ? 0 : announced);
        const bool vanish = options.vanishAfter >= 0 && options.vanishAfter < sent;
        if (vanish)
            sent = int(options.vanishAfter);
        QByteArray image = served.left(sent);
        // Pads with zeros when more is to be sent than the image holds: 3000 bytes from an image
        // of 2576 get 424 zeros.
        image.append(QByteArray(sent - image.size(), '\0'));
        answer(line(QByteArray::number(announced)) + image);
        if (vanish && !options.silent)
            output.vanishWhenSent(options.replyDelayMs);
    } else if (keyword == "setconfig") {
        state = InputState::UploadLength;
    }
    // Anything else (page, spi, savelight...) needs no answer.
}

void ControllerFirmware::handleUploadLength(const QByteArray &text)
{
    bool ok = false;
    uploadLength = text.toInt(&ok);
    uploadedImage.clear();
    // A length that is no number, zero or negative drops the upload without an answer.
    state = ok && uploadLength > 0 ? InputState::UploadImage : InputState::Commands;
}

void ControllerFirmware::handleUploadedImage()
{
    // The owner gets the image before any checksum is compared, so a later "CRC ERROR" does not
    // take it back.
    output.imageStored(uploadedImage);
    state = options.setConfigAnswer == kChecksumRequest ? InputState::UploadChecksum
                                                        : InputState::Commands;
    answer(line(options.setConfigAnswer));
}

void ControllerFirmware::handleChecksum(const QByteArray &text)
{
    state = InputState::Commands;
    bool ok = false;
    const int checksum = text.toInt(&ok);
    QByteArray lines;
    for (int i = 0; i < options.linesAfterChecksum; ++i) {
        // Only the first line carries the verdict. A count of 2 with a matching checksum gives
        // "CRC OK" and "CONFIG STORED", sent as one answer.
        if (i == 0)
            lines += line(ok && checksum == xorOf(uploadedImage) ? kChecksumOk : kChecksumError);
        else
            lines += line(kStoredLine);
    }
    if (!lines.isEmpty())
        answer(lines);
}

QByteArray ControllerFirmware::line(const QByteArray &text)
{
    QByteArray bytes = options.garbage ? QByteArray(kGarbageLine) : text;
    // Counted per line built, even if answer() then drops it.
    if (nulRepliesLeft > 0) {
        --nulRepliesLeft;
        bytes.prepend('\0');
    }
    return bytes + kLineEnd;
}

bool ControllerFirmware::answer(const QByteArray &bytes, int extraDelayMs)
{
    if (options.silent)
        return false;
    // Tested before the delay count, so a lost answer uses up no delayed one.
    if (unansweredLeft > 0) {
        --unansweredLeft;
        return false;
    }
    // A negative count is never decremented and so delays every answer; a positive one delays that
    // many.
    const bool delayed = delayedLeft != 0;
    if (delayedLeft > 0)
        --delayedLeft;
    output.answer(bytes, (delayed ? options.replyDelayMs : 0) + extraDelayMs);
    return true;
}

void ControllerFirmware::vanishNow()
{
    vanished = true;
    output.vanishNow();
}

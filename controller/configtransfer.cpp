/*
 * Runs the two configuration exchanges over the session as blocking sequences of writes and timed
 * waits, with the outcome returned in a result struct. Reading judges the announced size before it
 * takes the counted bytes. Sending drains old input, writes the header, then the blocks, and at
 * last gathers the answer lines, among which may be a request for the checksum.
 */
#include "configtransfer.h"

#include "clock.h"
#include "config/configrecord.h"
#include "controllerprotocol.h"

#include <QSerialPort>

using namespace ControllerProtocol;

ConfigTransfer::ConfigTransfer(ControllerSession *session, Clock *clock)
    : session(session)
    , clock(clock ? clock : session->clock())
{ }

quint8 ConfigTransfer::xorChecksum(const QByteArray &image)
{
    // Bytes 0x12, 0x34 and 0x12 take it through 0x12 and 0x26 to 0x34.
    quint8 checksum = 0;
    for (const char byte : image)
        checksum ^= quint8(byte);
    return checksum;
}

GetConfigResult ConfigTransfer::getConfig(const ProgressHooks &hooks)
{
    // The status starts as NoReply, so the return on an empty reply needs no assignment.
    GetConfigResult result;
    const QString reply = session->query(QByteArray(kGetConfigCommand));
    if (reply.isEmpty())
        return result;
    result.replyText = reply;
    result.replyText.remove(QLatin1Char('\n'));
    result.announcedSize = ControllerSession::replyNumber(reply);
    const int size = result.announcedSize;

    // Tested before the size check, because the refusal arrives in place of a size and would
    // otherwise be reported as WrongSize.
    if (size == kRefusedSize) {
        result.status = GetConfigResult::Refused;
        return result;
    }
    if (!ConfigRecord::isAcceptedImageSize(size)) {
        // Let the announced data arrive so that it is not taken for a reply later.
        session->waitForBytes(size);
        session->clearInput();
        result.status = GetConfigResult::WrongSize;
        return result;
    }

    if (hooks.started)
        hooks.started();
    session->waitForBytes(size, hooks.progress);
    // The port may have closed during the wait; the empty image then ends as ShortRead below.
    QSerialPort *port = session->port();
    // Read into a separate buffer so that only a complete image reaches the caller.
    const QByteArray image = port->isOpen() ? port->read(size) : QByteArray();
    session->clearInput();
    // read() returns at most `size` bytes, so too few is the one mismatch possible: 2500 of 2576
    // announced bytes are dropped, not handed on.
    if (image.size() < size) {
        result.status = GetConfigResult::ShortRead;
        return result;
    }
    result.status = GetConfigResult::Ok;
    result.image = image;
    return result;
}

void ConfigTransfer::drainInput()
{
    QSerialPort *port = session->port();
    // Reads first and waits afterwards, so input already buffered goes even when nothing more
    // arrives.
    do {
        port->readAll();
    } while (clock->waitForReadyRead(*port, kSetConfigDrainWaitMs));
}

QByteArray ConfigTransfer::readBufferedLine()
{
    // readLine() ends the data with a zero byte, so one call yields at most one byte less than the
    // buffer; a longer line comes in pieces over several calls.
    char line[kReplyLineBufferSize];
    const qint64 read = session->port()->readLine(line, kReplyLineBufferSize);
    return read > 0 ? QByteArray(line, int(read)) : QByteArray();
}

SendConfigResult ConfigTransfer::sendConfig(const QByteArray &image, const ProgressHooks &hooks)
{
    SendConfigResult result;
    QSerialPort *port = session->port();
    // Nothing can be written on a closed port; the header write would fail.
    if (image.size() != ConfigLayout::kImageSize || !port->isOpen())
        return result;

    drainInput();
    const QByteArray header
        = kSetConfigCommand + QByteArray::number(ConfigLayout::kImageSize) + kLineEnd;
    if (!session->writeCommand(header, kSetConfigHeaderWriteWaitMs))
        return result;
    result.headerWritten = true;
    clock->sleep(kSetConfigPauseMs);
    if (hooks.started)
        hooks.started();

    // The last block may be shorter. If blocks were 64 bytes, it would start at 2560 and mid()
    // would return the remaining 16, while qMin() below keeps `sent` at 2576.
    for (int offset = 0; offset < image.size(); offset += kSetConfigBlockBytes) {
        port->write(image.mid(offset, kSetConfigBlockBytes));
        // Whether the block went out in time is not checked; the controller's
        // answer tells.
        clock->waitForBytesWritten(*port, kSetConfigBlockWriteWaitMs);
        if (hooks.progress) {
            const int sent = qMin(offset + kSetConfigBlockBytes, image.size());
            hooks.progress(sent * kPercent / image.size());
        }
    }
    clock->sleep(kSetConfigPauseMs);

    // Complete silence counts as a timeout. Data that stops before a line end adds no outcome, so
    // the list can be empty although the header was written.
    if (!clock->waitForReadyRead(*port, kSetConfigAnswerWaitMs)) {
        result.outcomes << QString::fromLatin1(kOutcomeTimeout);
        return result;
    }
    // Each arrival starts a new wait, so the limit applies to the gap between pieces of the line,
    // not to the line as a whole.
    while (!port->canReadLine()) {
        if (!clock->waitForReadyRead(*port, kSetConfigLineWaitMs))
            break;
    }
    while (port->canReadLine()) {
        const QByteArray line = readBufferedLine();
        if (line.isEmpty())
            continue; // nothing read: test for a line again
        // readLine() keeps the line feed, so the whole line as received is compared, line end
        // included.
        if (line == QByteArray(kReplyOk))
            result.outcomes << QString::fromLatin1(kOutcomeOk);
        else if (line == QByteArray(kReplyChecksumRequest))
            answerChecksumRequest(image, &result.outcomes);
        else
            result.outcomes << QString::fromUtf8(line);
    }
    return result;
}

void ConfigTransfer::answerChecksumRequest(const QByteArray &image, QStringList *outcomes)
{
    // Sent as decimal text, not as a raw byte: a checksum of 0x34 goes out as the digits 52.
    const QByteArray checksumLine = QByteArray::number(int(xorChecksum(image))) + kLineEnd;
    if (!session->writeCommand(checksumLine, kChecksumWriteWaitMs)) {
        *outcomes << QString::fromLatin1(kOutcomeTimeout);
        return;
    }
    QSerialPort *port = session->port();
    // Silence after the checksum adds no outcome, whereas a failed write above adds a timeout.
    if (!clock->waitForReadyRead(*port, kAfterChecksumWaitMs))
        return;
    // The controller's lines after the checksum each count as a confirmation;
    // their content is not examined.
    while (port->canReadLine()) {
        if (!readBufferedLine().isEmpty())
            *outcomes << QString::fromLatin1(kOutcomeOk);
    }
}

/*
 * Sends a configuration image as a chain of timed callbacks: old input is drained, the header is
 * written, the blocks follow one at a time, and then the answer lines are read. The controller may
 * ask for a checksum in between, after which reading resumes. The image is fixed in run, so blocks
 * and checksum cover the same bytes, and outcome gathers the results until finish.
 */
#include "sendconfigjob.h"

#include "config/configrecord.h"
#include "controllerprotocol.h"

using namespace ControllerProtocol;

SendConfigJob::SendConfigJob(ControllerSession *session, ImageSource image,
                             const ProgressHooks &hooks, QObject *parent)
    : ControllerJob(session, parent)
    , source(std::move(image))
    , hooks(hooks)
{ }

// The lambda holds its own copy of the image, so later changes to the caller's array do not affect
// the job.
SendConfigJob::SendConfigJob(ControllerSession *session, const QByteArray &image,
                             const ProgressHooks &hooks, QObject *parent)
    : SendConfigJob(
        session, [image] { return image; }, hooks, parent)
{ }

// The order of the bytes does not matter, and equal pairs cancel out. Bytes 0x12 and 0x34 give
// 0x26, which answerChecksumRequest sends as decimal "38".
quint8 SendConfigJob::xorChecksum(const QByteArray &image)
{
    quint8 checksum = 0;
    for (const char byte : image)
        checksum ^= quint8(byte);
    return checksum;
}

void SendConfigJob::run()
{
    // A missing source yields an empty image, which fails the size test below and ends the job
    // with headerWritten false.
    image = source ? source() : QByteArray();
    // Nothing can be written on a closed port; the header write would fail.
    if (image.size() != ConfigLayout::kImageSize || !device()->isOpen()) {
        finish();
        return;
    }
    drainInput();
}

void SendConfigJob::drainInput()
{
    // Repeats until a full wait passes without data, so leftovers of earlier exchanges are not
    // taken for answers to this one.
    discardBuffered();
    waitForData(kSetConfigDrainWaitMs, [this](bool arrived) {
        if (arrived) {
            drainInput();
            return;
        }
        const QByteArray header
            = kSetConfigCommand + QByteArray::number(ConfigLayout::kImageSize) + kLineEnd;
        writeAndWait(header, kSetConfigHeaderWriteWaitMs, [this](bool written) {
            if (!written) {
                finish();
                return;
            }
            outcome.headerWritten = true;
            pause(kSetConfigPauseMs, [this] {
                if (hooks.started)
                    hooks.started();
                sendBlock(0);
            });
        });
    });
}

// Sends one block, then calls itself with the next offset once the wait ends. If a block were 1000
// bytes, the offsets would be 0, 1000, 2000 and 2576, the last block holding 576 bytes.
void SendConfigJob::sendBlock(int offset)
{
    if (offset >= image.size()) {
        pause(kSetConfigPauseMs, [this] { awaitAnswer(); });
        return;
    }
    if (device()->isOpen())
        device()->write(image.mid(offset, kSetConfigBlockBytes));
    // Whether the block went out in time is not checked; the controller's
    // answer tells.
    waitForWritten(kSetConfigBlockWriteWaitMs, [this, offset](bool) {
        const int sent = qMin(offset + kSetConfigBlockBytes, image.size());
        if (hooks.progress)
            hooks.progress(sent * kPercent / image.size());
        sendBlock(sent);
    });
}

void SendConfigJob::awaitAnswer()
{
    waitForData(kSetConfigAnswerWaitMs, [this](bool arrived) {
        if (!arrived) {
            outcome.outcomes << QString::fromLatin1(kOutcomeTimeout);
            finish();
            return;
        }
        awaitLine();
    });
}

// Keeps waiting while data arrives without completing a line. After a quiet wait readAnswerLines
// runs anyway; if it finds no full line, it finishes without adding an outcome.
void SendConfigJob::awaitLine()
{
    if (device()->canReadLine()) {
        readAnswerLines();
        return;
    }
    waitForData(kSetConfigLineWaitMs, [this](bool arrived) {
        if (arrived)
            awaitLine();
        else
            readAnswerLines();
    });
}

void SendConfigJob::readAnswerLines()
{
    while (device()->canReadLine()) {
        const QByteArray line = readBufferedLine();
        if (line.isEmpty())
            continue; // nothing read: test for a line again
        if (line == QByteArray(kReplyOk)) {
            outcome.outcomes << QString::fromLatin1(kOutcomeOk);
        } else if (line == QByteArray(kReplyChecksumRequest)) {
            // Reading stops here because answerChecksumRequest calls readAnswerLines again when it
            // is done; going on would run two chains at once.
            answerChecksumRequest();
            return;
        } else {
            outcome.outcomes << QString::fromUtf8(line);
        }
    }
    finish();
}

void SendConfigJob::answerChecksumRequest()
{
    const QByteArray checksumLine = QByteArray::number(int(xorChecksum(image))) + kLineEnd;
    writeAndWait(checksumLine, kChecksumWriteWaitMs, [this](bool written) {
        if (!written) {
            outcome.outcomes << QString::fromLatin1(kOutcomeTimeout);
            readAnswerLines();
            return;
        }
        waitForData(kAfterChecksumWaitMs, [this](bool arrived) {
            // The controller's lines after the checksum each count as a
            // confirmation; their content is not examined.
            while (arrived && device()->canReadLine()) {
                if (!readBufferedLine().isEmpty())
                    outcome.outcomes << QString::fromLatin1(kOutcomeOk);
            }
            readAnswerLines();
        });
    });
}

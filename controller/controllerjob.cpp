#include "controllerjob.h"

#include "clock.h"
#include "clocktimer.h"
#include "controllerprotocol.h"
#include "controllersession.h"

#include <QIODevice>

using namespace ControllerProtocol;

namespace {
// The share of `total` (> 0) that `buffered` bytes are, in percent: at most
// 100, as a late answer may already follow the counted data.
int bufferedPercent(qint64 buffered, qint64 total)
{
    return int(qMin(buffered, total) * kPercent / total);
}
} // namespace

ControllerJob::ControllerJob(ControllerSession *session, QObject *parent)
    : QObject(parent)
    , controllerSession(session)
    , timer(session->clock()->createTimer(Qt::PreciseTimer, this))
{
    timer->setSingleShot(true);
    connect(timer, &ClockTimer::timeout, this, &ControllerJob::onTimeout);
    QIODevice *channel = session->device();
    connect(channel, &QIODevice::readyRead, this, &ControllerJob::onReadyRead);
    connect(channel, &QIODevice::bytesWritten, this, &ControllerJob::onBytesWritten);
    connect(session, &ControllerSession::channelFailed, this, &ControllerJob::onChannelFailed);
}

ControllerJob::~ControllerJob() = default;

QIODevice *ControllerJob::device() const
{
    return controllerSession->device();
}

Clock *ControllerJob::clock() const
{
    return controllerSession->clock();
}

void ControllerJob::start()
{
    if (started)
        return;
    started = true;
    run();
}

void ControllerJob::cancel()
{
    if (started)
        return;
    started = true;
    cancelled = true;
    finish();
}

void ControllerJob::finish()
{
    if (done)
        return;
    if (lateBytesOwed > 0 && device()->isOpen()) {
        discardLateAnswers([this] { finish(); });
        return;
    }
    done = true;
    waiting = Waiting::Nothing;
    pending = nullptr;
    timer->stop();
    emit finished();
}

void ControllerJob::beginWait(Waiting what, int ms, Then then)
{
    waiting = what;
    pending = std::move(then);
    switch (what) {
    case Waiting::Data:
        timer->setKind(ClockTimer::Kind::DataWait);
        break;
    case Waiting::Count:
        timer->setKind(ClockTimer::Kind::PeerWait);
        break;
    case Waiting::Written:
    case Waiting::Pause:
    case Waiting::Nothing:
        timer->setKind(ClockTimer::Kind::LocalWait);
        break;
    }
    timer->start(ms);
}

void ControllerJob::endWait(bool ok)
{
    timer->stop();
    waiting = Waiting::Nothing;
    countProgress = nullptr;
    const Then then = std::move(pending);
    pending = nullptr;
    if (then)
        then(ok);
}

bool ControllerJob::channelUsable() const
{
    return device()->isOpen() && !channelGone;
}

void ControllerJob::waitForData(int ms, Then then)
{
    if (!channelUsable()) {
        then(false);
        return;
    }
    if (arrivedUnseen) {
        arrivedUnseen = false;
        then(true);
        return;
    }
    beginWait(Waiting::Data, ms, std::move(then));
}

void ControllerJob::waitForWritten(int ms, Then then)
{
    if (!channelUsable() || device()->bytesToWrite() <= 0) {
        then(false);
        return;
    }
    beginWait(Waiting::Written, ms, std::move(then));
}

void ControllerJob::writeAndWait(const QByteArray &bytes, int ms, Then then)
{
    if (!channelUsable() || device()->write(bytes) <= 0) {
        then(false);
        return;
    }
    waitForWritten(ms, std::move(then));
}

void ControllerJob::pause(int ms, std::function<void()> then)
{
    beginWait(Waiting::Pause, ms, [then](bool) { then(); });
}

void ControllerJob::onReadyRead()
{
    switch (waiting) {
    case Waiting::Data:
        endWait(true);
        break;
    case Waiting::Count: {
        const qint64 buffered = device()->bytesAvailable();
        if (countProgress && countTarget > 0)
            countProgress(bufferedPercent(buffered, countTarget));
        if (buffered >= countTarget)
            endWait(true);
        break;
    }
    case Waiting::Written:
    case Waiting::Pause:
    case Waiting::Nothing:
        // The answer may come before the port reports its bytes written.
        if (started && !done)
            arrivedUnseen = true;
        break;
    }
}

void ControllerJob::onBytesWritten()
{
    if (waiting == Waiting::Written && device()->bytesToWrite() == 0)
        endWait(true);
}

void ControllerJob::onChannelFailed()
{
    // A channel that has gone away brings no more data and takes no more
    // bytes: no later wait of this job waits for it either.
    channelGone = true;
    switch (waiting) {
    case Waiting::Data:
    case Waiting::Written:
    case Waiting::Count:
        endWait(false);
        break;
    case Waiting::Pause:
    case Waiting::Nothing:
        break;
    }
}

void ControllerJob::onTimeout()
{
    if (waiting != Waiting::Nothing)
        endWait(false);
}

void ControllerJob::query(const QByteArray &command, std::function<void(const QString &)> then)
{
    // Every write would fail on a closed port.
    if (!device()->isOpen()) {
        then(QString());
        return;
    }
    if (lateBytesOwed > 0) {
        discardLateAnswers([this, command, then] { query(command, then); });
        return;
    }
    discardBuffered();
    sendingsUnanswered = 0;
    queryAttempt(command, 0, then);
}

void ControllerJob::queryAttempt(const QByteArray &command, int attempt,
                                 const std::function<void(const QString &)> &then)
{
    if (attempt >= kQueryAttempts) {
        then(QString());
        return;
    }
    const auto again = [this, command, attempt, then] { queryAttempt(command, attempt + 1, then); };
    if (!device()->isOpen() || device()->write(command) <= 0) {
        again();
        return;
    }
    waitForWritten(kQueryWriteWaitMs, [this, again, then](bool written) {
        if (!written) {
            // The line may still go out, and be answered.
            ++sendingsUnanswered;
            again();
            return;
        }
        waitForData(kQueryDataWaitMs, [this, again, then](bool arrived) {
            // Without a complete line the command is sent again; this
            // sending may still be answered.
            if (!arrived || !device()->canReadLine()) {
                ++sendingsUnanswered;
                again();
                return;
            }
            char line[kReplyLineBufferSize];
            const qint64 read = device()->readLine(line, kReplyLineBufferSize);
            if (read < 0) {
                then(QString());
                return;
            }
            // A reply starting with NUL is empty and the query goes on.
            const QString reply
                = read == 0 ? QString() : ControllerSession::textUpToNul(line, read);
            if (reply.isEmpty()) {
                again();
                return;
            }
            lateBytesOwed = qint64(sendingsUnanswered) * read;
            then(reply);
        });
    });
}

void ControllerJob::waitForBytes(qint64 count, std::function<void(int)> progress,
                                 std::function<void(qint64)> then)
{
    const auto report = [&](qint64 buffered) {
        if (progress && count > 0)
            progress(bufferedPercent(buffered, count));
    };
    // Everything may have come with the reply line already; no later arrival
    // would then end the wait before its limit.
    const qint64 buffered = device()->isOpen() ? device()->bytesAvailable() : 0;
    if (!device()->isOpen() || (count > 0 && buffered >= count)) {
        if (device()->isOpen())
            report(buffered);
        then(buffered);
        return;
    }
    countTarget = count;
    // The limit counts from the start of the wait, not from the last byte.
    beginWait(Waiting::Count, kCountedReadLimitMs,
              [this, then](bool) { then(device()->isOpen() ? device()->bytesAvailable() : 0); });
    countProgress = std::move(progress);
    // Data that came before the wait started is taken as an arrival.
    if (arrivedUnseen) {
        arrivedUnseen = false;
        onReadyRead();
    }
}

void ControllerJob::discardWhileArriving(int ms, std::function<void()> then)
{
    waitForData(ms, [this, ms, then](bool arrived) {
        if (!arrived) {
            then();
            return;
        }
        dropped(device()->readAll().size());
        discardWhileArriving(ms, then);
    });
}

void ControllerJob::expectDataAfterReply(qint64 bytes)
{
    if (bytes > 0)
        lateBytesOwed += qint64(sendingsUnanswered) * bytes;
}

void ControllerJob::discardLateAnswers(std::function<void()> then)
{
    discardBuffered();
    if (lateBytesOwed <= 0 || !device()->isOpen()) {
        lateBytesOwed = 0;
        then();
        return;
    }
    waitForData(kLateAnswerWaitMs, [this, then](bool arrived) {
        if (arrived) {
            discardLateAnswers(then);
            return;
        }
        // On a busy machine the wait may run out with bytes already waiting
        // at the port, their notice not yet served: one more pass of the
        // event loop takes them in before the answers are given up.
        pause(kLateAnswerLastLookMs, [this, then] {
            if (arrivedUnseen || (device()->isOpen() && device()->bytesAvailable() > 0)) {
                discardLateAnswers(then);
                return;
            }
            // Not every sending was answered after all.
            lateBytesOwed = 0;
            then();
        });
    });
}

void ControllerJob::dropped(qint64 bytes)
{
    lateBytesOwed = qMax<qint64>(0, lateBytesOwed - bytes);
}

void ControllerJob::clearInput()
{
    if (lateBytesOwed > 0) {
        // Bytes the port's clearing would drop unseen could not be counted.
        discardBuffered();
        return;
    }
    arrivedUnseen = false;
    session()->clearInput();
}

void ControllerJob::discardBuffered()
{
    arrivedUnseen = false;
    while (device()->bytesAvailable() > 0)
        dropped(device()->readAll().size());
}

qint64 ControllerJob::discardUpTo(qint64 maxBytes)
{
    const qint64 read = device()->read(maxBytes).size();
    dropped(read);
    return read;
}

QByteArray ControllerJob::readBufferedLine()
{
    char line[kReplyLineBufferSize];
    const qint64 read = device()->readLine(line, kReplyLineBufferSize);
    return read > 0 ? QByteArray(line, int(read)) : QByteArray();
}

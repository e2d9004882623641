#include "controllersession.h"

#include "clock.h"
#include "clocktimer.h"
#include "controllerprotocol.h"

#include <QEventLoop>
#include <QSerialPort>

using namespace ControllerProtocol;

ControllerSession::ControllerSession(QSerialPort *port, QObject *parent, Clock *clock)
    : QObject(parent)
    , serialPort(port)
    , sessionClock(Clock::orSystem(clock))
{ }

bool ControllerSession::open(const QString &portName)
{
    serialPort->setPortName(portName);
    serialPort->setBaudRate(kBaudRate);
    serialPort->setDataBits(kDataBits);
    serialPort->setParity(kParity);
    serialPort->setStopBits(kStopBits);
    serialPort->setFlowControl(kFlowControl);
    if (!serialPort->open(QIODevice::ReadWrite))
        return false;
    serialPort->setBreakEnabled(false);
    serialPort->setTextModeEnabled(false);
    return true;
}

void ControllerSession::close(bool sendSaveLight)
{
    if (!serialPort->isOpen())
        return;
    const bool saveLightWritten
        = sendSaveLight && writeCommand(QByteArray(kSaveLightCommand), kSaveLightWriteWaitMs);
    // Once "savelight" has been handed to the system, purging the output
    // could still discard it before it leaves; nothing else can be pending
    // then, as the port sends in order.
    serialPort->clear(saveLightWritten ? QSerialPort::Input : QSerialPort::AllDirections);
    serialPort->clearError();
    serialPort->close();
}

QString ControllerSession::textUpToNul(const char *data, qint64 size)
{
    return QString::fromUtf8(data, int(qstrnlen(data, size_t(size))));
}

QString ControllerSession::query(const QByteArray &command)
{
    // Every write would fail on a closed port.
    if (!serialPort->isOpen())
        return QString();
    while (serialPort->bytesAvailable() > 0)
        serialPort->readAll();

    QString reply;
    for (int attempt = 0; attempt < kQueryAttempts && reply.isEmpty(); ++attempt) {
        if (serialPort->write(command) <= 0)
            continue;
        if (!sessionClock->waitForBytesWritten(*serialPort, kQueryWriteWaitMs))
            continue;
        if (!sessionClock->waitForReadyRead(*serialPort, kQueryDataWaitMs))
            continue;
        // Without a complete line the command is sent again.
        if (!serialPort->canReadLine())
            continue;
        char line[kReplyLineBufferSize];
        const qint64 read = serialPort->readLine(line, kReplyLineBufferSize);
        if (read < 0)
            return QString();
        if (read == 0)
            continue;
        // A reply starting with NUL is empty and the query goes on.
        reply = textUpToNul(line, read);
    }
    return reply;
}

QString ControllerSession::queryVersion()
{
    const QString reply = query(QByteArray(kVersionCommand));
    // A reply that came late is followed by the answer to the repeated command.
    while (sessionClock->waitForReadyRead(*serialPort, kVersionDrainWaitMs)) {
        if (serialPort->read(kVersionDrainChunkBytes).isEmpty())
            break;
    }
    return reply;
}

int ControllerSession::queryLight()
{
    const QString reply = query(QByteArray(kLightQueryCommand));
    if (!reply.isEmpty()) {
        bool ok = false;
        const int level = replyNumber(reply, &ok);
        if (ok)
            return level;
    }
    discardWhileArriving(kLightDrainWaitMs);
    return kLightFallbackLevel;
}

void ControllerSession::discardWhileArriving(int waitMs)
{
    while (sessionClock->waitForReadyRead(*serialPort, waitMs))
        serialPort->readAll();
}

qint64 ControllerSession::waitForBytes(qint64 count, const std::function<void(int)> &progress)
{
    const auto report = [&](qint64 buffered) {
        if (progress && count > 0)
            progress(int(buffered * kPercent / count));
    };

    // Everything may have come with the reply line already; no later arrival
    // would then end the wait before its limit.
    qint64 buffered = serialPort->bytesAvailable();
    if (count > 0 && buffered >= count) {
        report(buffered);
        return buffered;
    }

    QEventLoop loop;
    // A coarse timer may fire up to 5 % early. The loop owns the timer.
    ClockTimer *limit = sessionClock->createTimer(Qt::PreciseTimer, &loop);
    limit->setSingleShot(true);
    connect(serialPort, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
    connect(limit, &ClockTimer::timeout, &loop, &QEventLoop::quit);
    // A port that has gone away brings no more data (and may keep signalling
    // its failed reads for the rest of the wait).
    bool portFailed = false;
    connect(serialPort, &QSerialPort::errorOccurred, &loop,
            [&](QSerialPort::SerialPortError error) {
                if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
                    portFailed = true;
                    loop.quit();
                }
            });
    limit->start(kCountedReadLimitMs);
    do {
        loop.exec();
        buffered = serialPort->bytesAvailable();
        if (!limit->isActive() || portFailed)
            break;
        report(buffered);
    } while (buffered < count);
    return buffered;
}

bool ControllerSession::writeCommand(const QByteArray &bytes, int writeWaitMs)
{
    if (!serialPort->isOpen() || serialPort->write(bytes) <= 0)
        return false;
    return sessionClock->waitForBytesWritten(*serialPort, writeWaitMs);
}

void ControllerSession::clearInput()
{
    // The port may have been closed while a counted read ran its event loop.
    if (serialPort->isOpen())
        serialPort->clear(QSerialPort::Input);
}

bool ControllerSession::sendLight(int level)
{
    return writeCommand(kLightCommandPrefix + QByteArray::number(level) + kLineEnd,
                        kLightWriteWaitMs);
}

bool ControllerSession::identify()
{
    return writeCommand(QByteArray(kIdentifyCommand), kIdentifyWriteWaitMs);
}

bool ControllerSession::sendSpiDivider(int divider)
{
    return writeCommand(kSpiCommandPrefix + QByteArray::number(divider) + kLineEnd,
                        kSpiWriteWaitMs);
}

bool ControllerSession::showPage(int pageIndex)
{
    return writeCommand(kPageCommandPrefix + QByteArray::number(pageIndex) + kLineEnd,
                        kPageWriteWaitMs);
}

ResetReply ControllerSession::reset()
{
    ResetReply reply;
    if (!serialPort->isOpen())
        return reply;
    // The write goes out while waiting for the answer.
    serialPort->write(QByteArray(kResetCommand));
    if (!sessionClock->waitForReadyRead(*serialPort, kResetAnswerWaitMs))
        return reply;
    const QByteArray answer = serialPort->readAll();
    reply.answered = true;
    reply.text = textUpToNul(answer.constData(), answer.size());
    return reply;
}

LogReply ControllerSession::readLog(const ProgressHooks &hooks)
{
    LogReply result;
    const QString reply = query(QByteArray(kLogCommand));
    if (reply.isEmpty())
        return result;
    const qint64 count = replyNumber(reply);
    result.announcedSize = count;
    if (hooks.started)
        hooks.started();
    const qint64 buffered = waitForBytes(count, hooks.progress);
    if (count < 0 || buffered < count) {
        result.status = LogReply::ShortRead;
        clearInput();
        return result;
    }
    const QByteArray text = serialPort->read(count);
    clearInput();
    if (text.size() < count) {
        result.status = LogReply::ShortRead;
        return result;
    }
    result.status = LogReply::Ok;
    result.text = textUpToNul(text.constData(), text.size());
    return result;
}

int ControllerSession::replyNumber(const QString &reply, bool *ok)
{
    QString digits = reply;
    digits.remove(QLatin1Char('\n'));
    bool converted = false;
    const int number = digits.trimmed().toInt(&converted, 10);
    if (ok)
        *ok = converted;
    return converted ? number : 0;
}

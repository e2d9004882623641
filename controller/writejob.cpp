/*
 * Builds the short command lines and sends one per job. Each factory fixes the bytes and the write
 * wait; run writes them and records whether they went out in time.
 */
#include "writejob.h"

#include "controllerprotocol.h"

using namespace ControllerProtocol;

WriteJob::WriteJob(ControllerSession *session, const QByteArray &bytes, int writeWaitMs,
                   QObject *parent)
    : ControllerJob(session, parent)
    , command(bytes)
    , writeWaitMs(writeWaitMs)
{ }

WriteJob *WriteJob::light(ControllerSession *session, int level, QObject *parent)
{
    return new WriteJob(session, kLightCommandPrefix + QByteArray::number(level) + kLineEnd,
                        kLightWriteWaitMs, parent);
}

WriteJob *WriteJob::identify(ControllerSession *session, QObject *parent)
{
    return new WriteJob(session, QByteArray(kIdentifyCommand), kIdentifyWriteWaitMs, parent);
}

WriteJob *WriteJob::spiDivider(ControllerSession *session, int divider, QObject *parent)
{
    return new WriteJob(session, kSpiCommandPrefix + QByteArray::number(divider) + kLineEnd,
                        kSpiWriteWaitMs, parent);
}

// The index is sent in decimal as given: 3 becomes the prefix, "3" and the line end.
WriteJob *WriteJob::page(ControllerSession *session, int pageIndex, QObject *parent)
{
    return new WriteJob(session, kPageCommandPrefix + QByteArray::number(pageIndex) + kLineEnd,
                        kPageWriteWaitMs, parent);
}

void WriteJob::run()
{
    writeAndWait(command, writeWaitMs, [this](bool written) {
        // Stored before finish, so written() already holds the outcome when the job ends.
        writeCompleted = written;
        finish();
    });
}

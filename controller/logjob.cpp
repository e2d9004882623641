/*
 * Runs the log exchange as a chain of callbacks: the reply line gives a byte count, the job waits
 * for that many bytes, and readCounted turns them into text. An empty reply line ends the job with
 * the initial NoReply status.
 */
#include "logjob.h"

#include "controllerprotocol.h"
#include "controllersession.h"

LogJob::LogJob(ControllerSession *session, const ProgressHooks &hooks, QObject *parent)
    : ControllerJob(session, parent)
    , hooks(hooks)
{ }

void LogJob::run()
{
    query(QByteArray(ControllerProtocol::kLogCommand), [this](const QString &reply) {
        if (reply.isEmpty()) {
            finish();
            return;
        }
        const qint64 count = ControllerSession::replyNumber(reply);
        result.announcedSize = count;
        expectDataAfterReply(count);
        if (hooks.started)
            hooks.started();
        waitForBytes(count, hooks.progress,
                     [this, count](qint64 buffered) { readCounted(count, buffered); });
    });
}

void LogJob::readCounted(qint64 count, qint64 buffered)
{
    // Assumed short until the whole count has been read: with 500 bytes announced and 480
    // buffered, nothing is read and text stays empty.
    result.status = LogReply::ShortRead;
    if (count >= 0 && buffered >= count) {
        const QByteArray text = device()->read(count);
        if (text.size() == count) {
            result.status = LogReply::Ok;
            result.text = ControllerSession::textUpToNul(text.constData(), text.size());
        }
    }
    clearInput();
    finish();
}

/*
 * Reads the configuration in two steps, a reply line giving the size and then a counted read of
 * that many bytes. run() chains them as callbacks, and each path ends in finish() with outcome
 * describing what happened.
 */
#include "getconfigjob.h"

#include "config/configrecord.h"
#include "controllerprotocol.h"
#include "controllersession.h"

using namespace ControllerProtocol;

GetConfigJob::GetConfigJob(ControllerSession *session, const ProgressHooks &hooks, QObject *parent)
    : ControllerJob(session, parent)
    , hooks(hooks)
{ }

void GetConfigJob::run()
{
    query(QByteArray(kGetConfigCommand), [this](const QString &reply) {
        // The status keeps its initial NoReply.
        if (reply.isEmpty()) {
            finish();
            return;
        }
        outcome.replyText = reply;
        outcome.replyText.remove(QLatin1Char('\n'));
        outcome.announcedSize = ControllerSession::replyNumber(reply);
        const int size = outcome.announcedSize;
        // Tested before expectDataAfterReply(), so a refusal makes the job wait for no data.
        if (size == kRefusedSize) {
            outcome.status = GetConfigResult::Refused;
            finish();
            return;
        }
        expectDataAfterReply(size);
        if (!ConfigRecord::isAcceptedImageSize(size)) {
            // Let the announced data arrive so that it is not taken for a
            // reply later.
            waitForBytes(size, {}, [this](qint64) {
                clearInput();
                outcome.status = GetConfigResult::WrongSize;
                finish();
            });
            return;
        }
        if (hooks.started)
            hooks.started();
        waitForBytes(size, hooks.progress, [this, size](qint64) { readImage(size); });
    });
}

void GetConfigJob::readImage(int size)
{
    // Read into a separate buffer so that only a complete image reaches the caller.
    const QByteArray image = device()->isOpen() ? device()->read(size) : QByteArray();
    clearInput();
    // The count read decides: 2000 bytes of an announced 2560 give ShortRead and leave
    // outcome.image empty. A channel closed meanwhile yields no bytes and ends the same way.
    if (image.size() < size) {
        outcome.status = GetConfigResult::ShortRead;
    } else {
        outcome.status = GetConfigResult::Ok;
        outcome.image = image;
    }
    finish();
}

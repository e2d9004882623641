/*
 * Chains an optional read and the send as child jobs, the second started from the finished handler
 * of the first. Every path through run() leads to send(), and the send's handler is the one place
 * that ends the whole job.
 */
#include "backedupsendjob.h"

BackedUpSendJob::BackedUpSendJob(ControllerSession *session, std::function<QByteArray()> knownImage,
                                 SendConfigJob::ImageSource image, const ProgressHooks &readHooks,
                                 const ProgressHooks &sendHooks, QObject *parent)
    : ControllerJob(session, parent)
    , knownImage(std::move(knownImage))
    , image(std::move(image))
    , readHooks(readHooks)
    , sendHooks(sendHooks)
{ }

void BackedUpSendJob::run()
{
    if (!knownImage) {
        send();
        return;
    }
    overwrittenImage = knownImage();
    if (!overwrittenImage.isEmpty()) {
        send();
        return;
    }
    // This job holds the port for its whole turn: the read runs directly.
    readFirst = true;
    auto *read = new GetConfigJob(session(), readHooks, this);
    connect(read, &ControllerJob::finished, this, [this, read] {
        // The outcome is copied before the child is deleted; after a failed read the overwritten
        // image simply stays empty.
        readOutcome = read->result();
        if (readOutcome.status == GetConfigResult::Ok)
            overwrittenImage = readOutcome.image;
        read->deleteLater();
        send();
    });
    read->start();
}

void BackedUpSendJob::send()
{
    auto *job = new SendConfigJob(session(), image, sendHooks, this);
    connect(job, &ControllerJob::finished, this, [this, job] {
        // Both values must be copied before finish(), as listeners of finished() fetch them
        // through result() and sentImage().
        sendOutcome = job->result();
        sent = job->sentImage();
        job->deleteLater();
        finish();
    });
    job->start();
}

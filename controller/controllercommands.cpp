/*
 * Queues exchanges with the controller on the link and turns the results of reads, sends, resets
 * and log requests into log lines, progress, record changes and signals. A read passes the save
 * guard, then replaces the document's record; a send takes its image from a function, so the
 * caller decides whether it is fixed early or late. Both update one shared image, what the
 * controller is known to hold, which a lost connection or an unconfirmed send empties. The wait
 * cursor pushed when a read or send is queued is popped once in its finished handler, before
 * callbacks and signals announce the end.
 */
#include "controllercommands.h"

#include "config/activityreport.h"
#include "config/configdocument.h"
#include "config/userrequest.h"
#include "controller/backedupsendjob.h"
#include "controller/controllerbackups.h"
#include "controller/controllerlink.h"
#include "controller/controllerprotocol.h"
#include "controller/getconfigjob.h"
#include "controller/logjob.h"
#include "controller/resetjob.h"
#include "controller/sendconfigjob.h"
#include "controller/writejob.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// The macro only marks the text for translation; the lookup happens in the tr() call of
// handleConfigurationRead(). The context given here must stay the class name, or that call finds
// no translation.
const char *const kOlderFirmwareText = QT_TRANSLATE_NOOP(
    "ControllerCommands",
    "The configuration is from an older firmware.\nPlease upgrade your firmware first\n");
} // namespace

ControllerCommands::ControllerCommands(ControllerLink &link, ConfigDocument &document,
                                       ActivityReport &report, QObject *parent)
    : QObject(parent)
    , link(link)
    , document(document)
    , report(report)
{
    setObjectName(QStringLiteral("controllerCommands"));
    // Another connection may find another configuration on the controller
    // (changed on another computer, or another controller).
    connect(&link, &ControllerLink::connectionEnded, this, [this] { setControllerImage({}); });
    // Any state other than connected drops the known image, whether or not connectionEnded also
    // comes.
    connect(&link, &ControllerLink::stateChanged, this, [this] {
        if (!this->link.isConnected())
            setControllerImage({});
    });
}

void ControllerCommands::setControllerImage(const QByteArray &image)
{
    // One disconnection can arrive here through both link signals; the second finds the image
    // already empty and emits nothing.
    if (image == knownImage)
        return;
    knownImage = image;
    emit controllerImageChanged();
}

ProgressHooks ControllerCommands::progressHooks(const QString &status)
{
    // The status text and the progress bar appear once the transfer starts.
    ProgressHooks hooks;
    // The hooks run long after progressHooks() has returned, so `status` is captured by value.
    hooks.started = [this, status] { report.startProgress(status); };
    hooks.progress = [this](int percent) { report.setProgress(percent); };
    return hooks;
}

// --- Configuration transfer ---------------------------------------------------

bool ControllerCommands::replaceRecord(const QByteArray &image, BackupStore::Occasion occasion)
{
    // Only a complete image reaches the record.
    ConfigRecord received = document.record();
    // The image is loaded into a copy of the record, so a failed load leaves the document as it
    // was.
    const bool read = received.loadImage(image);
    report.appendLog(read ? tr("getConfiguration : OK")
                          : tr("getConfiguration : Timeout during read"));
    report.endProgress();
    if (read) {
        // The copy is on disk before the record changes.
        if (backups)
            backups->keep(image, occasion);
        // Set before the document changes, so code that reacts to the new record already finds the
        // matching controllerImage().
        setControllerImage(image);
        // The file path is passed back unchanged: the configuration read takes the place of the
        // old one under the same file.
        document.replaceRecord(received, document.filePath(), tr("Get configuration"), true);
        emit configurationRead();
    }
    return read;
}

// Pops the wait cursor that getConfiguration() pushed, exactly once on every path. A failed read
// offers a retry after a refusal, a short read or an image that does not load; no reply and a
// wrong size end the read for good.
bool ControllerCommands::handleConfigurationRead(const GetConfigResult &result,
                                                 BackupStore::Occasion occasion, bool *retryOffered)
{
    *retryOffered = false;
    bool read = false;
    switch (result.status) {
    case GetConfigResult::NoReply:
        break;
    case GetConfigResult::Refused:
        *retryOffered = true;
        break;
    case GetConfigResult::ShortRead:
        report.appendLog(tr("getConfiguration : Timeout during read"));
        report.endProgress();
        *retryOffered = true;
        break;
    case GetConfigResult::Ok:
        read = replaceRecord(result.image, occasion);
        *retryOffered = !read;
        break;
    case GetConfigResult::WrongSize:
        // This case pops the cursor itself, so that it is gone before the message is asked, and
        // returns early to skip the pop below the switch.
        report.popWaitCursor();
        report.ask(new UserRequest(UserRequest::Icon::Information, QString(),
                                   tr(kOlderFirmwareText) + result.replyText
                                       + QStringLiteral(" != ")
                                       + QString::number(ConfigLayout::kImageSize)));
        return false;
    }
    report.popWaitCursor();
    return read;
}

void ControllerCommands::getConfiguration(std::function<void(bool)> done,
                                          BackupStore::Occasion occasion)
{
    // Asked before the cursor is pushed and the job made, so a refusal has nothing to undo. `done`
    // and the signal still follow, with false.
    if (saveGuard && !saveGuard()) {
        getConfigurationEnded(false, done);
        return;
    }
    report.pushWaitCursor();
    auto *job = new GetConfigJob(link.session(), progressHooks(tr("Reading configuration...")));
    connect(job, &ControllerJob::finished, this, [this, job, done, occasion] {
        bool retryOffered = false;
        const bool read = handleConfigurationRead(job->result(), occasion, &retryOffered);
        if (read || !retryOffered) {
            getConfigurationEnded(read, done);
            return;
        }
        // The read is over: the question waits for its answer without holding
        // the queue, and a yes queues a read of its own.
        auto *retry
            = new UserRequest(UserRequest::Icon::Warning, tr("Error during transfer"),
                              tr("Do you want to try again ?"), UserRequest::Yes | UserRequest::No);
        connect(retry, &UserRequest::answered, this,
                [this, done, occasion](UserRequest::Button answer) {
                    if (answer == UserRequest::Yes)
                        getConfiguration(done, occasion);
                    else
                        getConfigurationEnded(false, done);
                });
        // Asked only once the answer is connected, so that even an immediate answer is handled. A
        // yes goes through getConfiguration() from the top: the save guard is asked again and the
        // cursor pushed again.
        report.ask(retry);
    });
    link.enqueue(job);
}

// The single end of a read, retries included: `done` is handed from try to try and runs here once,
// before the signal.
void ControllerCommands::getConfigurationEnded(bool read, const std::function<void(bool)> &done)
{
    if (done)
        done(read);
    emit getConfigurationFinished(read);
}

void ControllerCommands::setConfiguration()
{
    // The record as it stands when the send has its turn, not as it is now.
    sendConfigurationJob([this] { return document.record().image(); }, {});
}

QByteArray ControllerCommands::configurationImage() const
{
    return document.record().image();
}

void ControllerCommands::sendConfiguration(const QByteArray &image, std::function<void()> done)
{
    // The lambda holds its own copy of the image, so edits to the record while the send waits do
    // not change what goes out.
    sendConfigurationJob([image] { return image; }, std::move(done));
}

void ControllerCommands::sendConfigurationJob(std::function<QByteArray()> image,
                                              std::function<void()> done)
{
    report.pushWaitCursor();
    const ProgressHooks sendHooks = progressHooks(tr("Writing configuration..."));
    // Without a place for copies, the send goes out alone.
    std::function<QByteArray()> knownNow;
    // Hands over a function, not the image: the job gets what is known when it calls, which an
    // exchange queued earlier may have changed since.
    if (backups)
        knownNow = [this] { return knownImage; };
    auto *job = new BackedUpSendJob(
        link.session(), knownNow, std::move(image),
        progressHooks(tr("Keeping a copy of the TALOX™ configuration...")), sendHooks);
    connect(job, &ControllerJob::finished, this, [this, job, done] {
        keepOverwritten(*job);
        const SendConfigResult &result = job->result();
        if (result.headerWritten) {
            for (const QString &outcome : result.outcomes)
                report.appendLog(tr("sendConfiguration : ") + outcome);
            report.endProgress();
        } else if (job->wasRead()) {
            // The read for the copy ran but the send's header did not go out; the progress display
            // that read may have started still has to be ended.
            report.endProgress();
        }
        // Confirmed means that every outcome is the OK text: with three outcomes and two OK, 2 is
        // not 3 and the image becomes unknown. The empty list is ruled out separately, as 0 equals
        // 0 would pass.
        const bool confirmed = result.headerWritten && !result.outcomes.isEmpty()
            && result.outcomes.count(QString::fromLatin1(ControllerProtocol::kOutcomeOk))
                == result.outcomes.size();
        // What the controller holds now is known only after a confirmed send.
        setControllerImage(confirmed ? job->sentImage() : QByteArray());
        report.popWaitCursor();
        // Runs after a failed send too, as does the signal. Neither carries a result, but
        // controllerImage() is already up to date and is empty when the send was not confirmed.
        if (done)
            done();
        emit configurationSent();
    });
    link.enqueue(job);
}

void ControllerCommands::keepOverwritten(const BackedUpSendJob &job)
{
    if (!backups)
        return;
    // Tested before the header: a copy that was obtained is kept even when the send itself then
    // failed.
    if (!job.overwritten().isEmpty()) {
        backups->keep(job.overwritten(), BackupStore::Occasion::BeforeSend);
        return;
    }
    // Nothing went out: nothing was overwritten, and the send says why.
    if (!job.result().headerWritten)
        return;
    QString why;
    switch (job.readResult().status) {
    case GetConfigResult::NoReply:
        why = tr("the TALOX™ did not answer");
        break;
    case GetConfigResult::Refused:
        why = tr("the TALOX™ refused the read");
        break;
    case GetConfigResult::WrongSize:
        why = tr("the TALOX™ announced %1 bytes").arg(job.readResult().replyText);
        break;
    // Reached only without a copy, so a read that ended as Ok but left nothing to keep is logged
    // like a short one.
    case GetConfigResult::ShortRead:
    case GetConfigResult::Ok:
        why = tr("timeout during read");
        break;
    }
    backups->reportNotTaken(BackupStore::Occasion::BeforeSend, why);
}

// --- Short commands -------------------------------------------------------------

void ControllerCommands::setLight(int level)
{
    // The level goes straight to the link; no job is made here, unlike in the commands below.
    link.setLight(level);
}

void ControllerCommands::identify()
{
    // No handler is connected to this job, nor to those of the SPI divider and the page, so their
    // end is not logged here.
    link.enqueue(WriteJob::identify(link.session()));
}

void ControllerCommands::setSpiDivider(int divider)
{
    link.enqueue(WriteJob::spiDivider(link.session(), divider));
}

void ControllerCommands::showPage(int pageIndex)
{
    link.enqueue(WriteJob::page(link.session(), pageIndex));
}

void ControllerCommands::reset()
{
    auto *job = new ResetJob(link.session());
    connect(job, &ControllerJob::finished, this, [this, job] {
        // A reset without an answer adds nothing to the log.
        if (job->reply().answered)
            report.appendLog(job->reply().text);
    });
    link.enqueue(job);
}

void ControllerCommands::showLog()
{
    auto *job = new LogJob(link.session(), progressHooks(tr("Reading log file...")));
    connect(job, &ControllerJob::finished, this, [this, job] {
        const LogReply &reply = job->reply();
        // Without a reply line nothing was started and nothing is shown.
        if (reply.status == LogReply::NoReply)
            return;
        if (reply.status == LogReply::Ok) {
            report.appendLog(tr("showLog : OK\n"));
            // The reading status is cleared on both paths, as the progress hook set it when the
            // transfer started.
            report.clearStatus();
            report.appendLog(reply.text);
            QGuiApplication::clipboard()->setText(reply.text);
            report.appendLog(tr("LOG DATA HAS BEEN COPIED TO YOUR CLIPBOARD\n"));
            emit logRead(reply.text);
        } else {
            report.appendLog(tr("showLog : Timeout during read"));
            report.clearStatus();
        }
        // Comes after the last line is appended, so that the view ends on it.
        report.scrollLogToEnd();
        report.hideProgress();
    });
    link.enqueue(job);
}

#include "controllercommands.h"

#include "config/configdocument.h"
#include "controller/configtransfer.h"
#include "controller/controllerlink.h"
#include "controller/controllerprotocol.h"
#include "controller/controllersession.h"
#include "dialogs/windowservices.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
const char *const kOlderFirmwareText = QT_TRANSLATE_NOOP(
    "ControllerCommands",
    "The configuration is from an older firmware.\nPlease upgrade your firmware first\n");
} // namespace

ControllerCommands::ControllerCommands(ControllerLink &link, ConfigDocument &document,
                                       WindowServices &window, QObject *parent)
    : QObject(parent)
    , link(link)
    , document(document)
    , window(window)
{
    setObjectName(QStringLiteral("controllerCommands"));
}

ProgressHooks ControllerCommands::progressHooks(const QString &status, bool *started)
{
    // The status text and the progress bar appear once the transfer starts.
    ProgressHooks hooks;
    hooks.started = [this, status, started] {
        if (started)
            *started = true;
        window.startProgress(status);
    };
    hooks.progress = [this](int percent) { window.setProgress(percent); };
    return hooks;
}

// --- Configuration transfer ---------------------------------------------------

bool ControllerCommands::readControllerConfiguration(bool *retryOffered)
{
    *retryOffered = false;
    window.pushWaitCursor();
    const GetConfigResult result
        = link.transfer()->getConfig(progressHooks(tr("Reading configuration...")));
    bool read = false;
    switch (result.status) {
    case GetConfigResult::NoReply:
        break;
    case GetConfigResult::Refused:
        *retryOffered = true;
        break;
    case GetConfigResult::ShortRead:
        window.appendLog(tr("getConfiguration : Timeout during read"));
        window.endProgress();
        *retryOffered = true;
        break;
    case GetConfigResult::Ok: {
        // Only a complete image reaches the record.
        ConfigRecord received = document.record();
        read = received.loadImage(result.image);
        window.appendLog(read ? tr("getConfiguration : OK")
                              : tr("getConfiguration : Timeout during read"));
        window.endProgress();
        if (read) {
            document.replaceRecord(received, document.filePath(), tr("Get configuration"), true);
            emit configurationRead();
        } else {
            *retryOffered = true;
        }
        break;
    }
    case GetConfigResult::WrongSize:
        window.popWaitCursor();
        window.message(QMessageBox::Information, QString(),
                       tr(kOlderFirmwareText) + result.replyText + QStringLiteral(" != ")
                           + QString::number(ConfigLayout::kImageSize));
        return false;
    }
    window.popWaitCursor();
    return read;
}

bool ControllerCommands::getConfiguration()
{
    for (;;) {
        if (saveGuard && !saveGuard())
            return false;
        bool retryOffered = false;
        if (readControllerConfiguration(&retryOffered))
            return true;
        if (!retryOffered)
            return false;
        const auto answer
            = window.message(QMessageBox::Warning, tr("Error during transfer"),
                             tr("Do you want to try again ?"), QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
}

void ControllerCommands::setConfiguration()
{
    sendConfiguration(document.record().image());
}

QByteArray ControllerCommands::configurationImage() const
{
    return document.record().image();
}

void ControllerCommands::sendConfiguration(const QByteArray &image)
{
    window.pushWaitCursor();
    const SendConfigResult result
        = link.transfer()->sendConfig(image, progressHooks(tr("Writing configuration...")));
    if (!result.headerWritten) {
        window.popWaitCursor();
        return;
    }
    for (const QString &outcome : result.outcomes)
        window.appendLog(tr("sendConfiguration : ") + outcome);
    window.endProgress();
    window.popWaitCursor();
}

// --- Short commands -------------------------------------------------------------

void ControllerCommands::setLight(int level)
{
    link.setLight(level);
}

void ControllerCommands::identify()
{
    link.session()->identify();
}

void ControllerCommands::setSpiDivider(int divider)
{
    link.session()->sendSpiDivider(divider);
}

void ControllerCommands::showPage(int pageIndex)
{
    link.session()->showPage(pageIndex);
}

void ControllerCommands::reset()
{
    const ResetReply reply = link.session()->reset();
    if (reply.answered)
        window.appendLog(reply.text);
}

void ControllerCommands::showLog()
{
    bool started = false;
    const LogReply reply
        = link.session()->readLog(progressHooks(tr("Reading log file..."), &started));
    if (reply.status == LogReply::NoReply && !started)
        return;
    if (reply.status == LogReply::Ok) {
        window.appendLog(tr("showLog : OK\n"));
        window.clearStatus();
        window.appendLog(reply.text);
        QGuiApplication::clipboard()->setText(reply.text);
        window.appendLog(tr("LOG DATA HAS BEEN COPIED TO YOUR CLIPBOARD\n"));
        emit logRead(reply.text);
    } else {
        window.appendLog(tr("showLog : Timeout during read"));
        window.clearStatus();
    }
    window.scrollLogToEnd();
    window.hideProgress();
}

#pragma once

#include "controller/getconfigjob.h"
#include "controller/sendconfigjob.h"

// A send of the configuration that first makes sure what it overwrites is
// known: unless the image on the controller is known when the job has its
// turn, the controller's configuration is read first (a failed read does
// not stop the send). Both exchanges run in one turn of the queue, so
// nothing comes between them.
class BackedUpSendJob : public ControllerJob
{
    Q_OBJECT
public:
    // `knownImage`: the image on the controller as the editor knows it
    // (empty when it does not), asked for when the job starts. Not set:
    // nothing is read, the send goes out alone.
    BackedUpSendJob(ControllerSession *session, std::function<QByteArray()> knownImage,
                    SendConfigJob::ImageSource image, const ProgressHooks &readHooks,
                    const ProgressHooks &sendHooks, QObject *parent = nullptr);

    // The configuration the send overwrote, known or read; empty when the
    // read failed (then readResult() tells why).
    const QByteArray &overwritten() const { return overwrittenImage; }
    // The controller's configuration was read before the send.
    bool wasRead() const { return readFirst; }
    const GetConfigResult &readResult() const { return readOutcome; }
    // The send, as SendConfigJob reports it.
    const SendConfigResult &result() const { return sendOutcome; }
    const QByteArray &sentImage() const { return sent; }

protected:
    void run() override;

private:
    void send();

    std::function<QByteArray()> knownImage;
    SendConfigJob::ImageSource image;
    ProgressHooks readHooks;
    ProgressHooks sendHooks;
    bool readFirst = false;
    QByteArray overwrittenImage;
    GetConfigResult readOutcome;
    SendConfigResult sendOutcome;
    QByteArray sent;
};

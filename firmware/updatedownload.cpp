/*
 * Fetches the signature, then the program, and releases the program to the caller once the
 * signature has been verified. The state tells the shared reply handlers which of the two
 * transfers is running and which size limit holds. Both transfers collect their bytes in the same
 * buffer, so the signature is moved out of it before the program is requested. Success and failure
 * alike end in finish(), which stops the current reply and emits finished().
 */
#include "updatedownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

UpdateDownload::UpdateDownload(QNetworkAccessManager *manager, const QUrl &programUrl,
                               const SignatureVerifier &verifier, qint64 sizeLimit, QObject *parent)
    : QObject(parent)
    , manager(manager)
    , url(programUrl)
    , verifier(verifier)
    , programLimit(sizeLimit)
{ }

UpdateDownload::~UpdateDownload()
{
    // The pointer reads null when the reply has already been deleted. Disconnecting comes first
    // because abort() emits finished(), which must not reach a half-destroyed object.
    if (reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QUrl UpdateDownload::signatureUrl(const QUrl &programUrl)
{
    QUrl address = programUrl;
    // Changing the path instead of the whole text keeps a query in place: "/editor.bin?a=1"
    // becomes "/editor.bin.sig?a=1".
    address.setPath(programUrl.path() + QLatin1String(UpdateConstants::kSignatureSuffix));
    return address;
}

void UpdateDownload::start()
{
    if (state != Idle)
        return;
    if (!url.isValid() || url.isEmpty()) {
        // Reported from the event loop, like every other outcome.
        state = FetchingSignature;
        // The state set above makes a second start() do nothing while this call is queued;
        // deleting the object drops the call.
        QMetaObject::invokeMethod(
            this, [this] { finish(DownloadError, QStringLiteral("invalid address")); },
            Qt::QueuedConnection);
        return;
    }
    state = FetchingSignature;
    reply = get(signatureUrl(url));
}

QNetworkReply *UpdateDownload::get(const QUrl &address)
{
    QNetworkRequest request(address);
    // Servers move files; the signature check decides what is accepted.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(stallTimeoutMs);
    received.clear();
    QNetworkReply *started = manager->get(request);
    connect(started, &QNetworkReply::metaDataChanged, this, &UpdateDownload::onMetaDataChanged);
    connect(started, &QNetworkReply::readyRead, this, &UpdateDownload::onReadyRead);
    connect(started, &QNetworkReply::finished, this, &UpdateDownload::onReplyFinished);
    if (state == FetchingProgram)
        connect(started, &QNetworkReply::downloadProgress, this, &UpdateDownload::progress);
    return started;
}

bool UpdateDownload::withinLimit(qint64 size) const
{
    const qint64 limit
        = state == FetchingProgram ? programLimit : UpdateConstants::kSignatureDownloadLimit;
    return size <= limit;
}

void UpdateDownload::onMetaDataChanged()
{
    bool known = false;
    // Without a Content-Length `known` stays false, and the count of received bytes alone enforces
    // the limit.
    const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && !withinLimit(declared))
        failOversize(QStringLiteral("%1 bytes announced").arg(declared));
}

void UpdateDownload::onReadyRead()
{
    received += reply->readAll();
    if (!withinLimit(received.size()))
        failOversize(QStringLiteral("%1 bytes arrived").arg(received.size()));
}

void UpdateDownload::failOversize(const QString &why)
{
    if (state == FetchingProgram)
        finish(TooLarge, QStringLiteral("program too large: ") + why);
    else
        finish(BadSignature, QStringLiteral("signature too large: ") + why);
}

void UpdateDownload::onReplyFinished()
{
    if (reply->error() != QNetworkReply::NoError) {
        finish(DownloadError,
               reply->url().toString() + QStringLiteral(": ") + reply->errorString());
        return;
    }
    // Takes the bytes still buffered in the reply and checks the limit once more. If that fails,
    // finish() has set `reply` to null, so the state must be tested before the reply is used
    // again.
    onReadyRead();
    if (state == Finished)
        return;
    reply->disconnect(this);
    reply->deleteLater();
    reply = nullptr;
    if (state == FetchingSignature)
        signatureArrived();
    else
        programArrived();
}

void UpdateDownload::signatureArrived()
{
    signature = received;
    received.clear();
    if (signature.size() != SignatureVerifier::kSignatureSize) {
        finish(BadSignature, QStringLiteral("the signature is %1 bytes").arg(signature.size()));
        return;
    }
    // Must change before get(), which forwards the transfer's progress in this state only;
    // withinLimit() also switches to the program's limit by it.
    state = FetchingProgram;
    reply = get(url);
}

void UpdateDownload::programArrived()
{
    if (!verifier.verify(received, signature)) {
        finish(BadSignature, QStringLiteral("the signature does not match the program"));
        return;
    }
    // Kept before finish(), which clears the receive buffer.
    programBody = received;
    received.clear();
    finish(Ok);
}

void UpdateDownload::finish(Outcome outcome, const QString &why)
{
    if (state == Finished)
        return;
    if (reply) {
        // Aborting emits the reply's finished() at once: it must not come back here.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        reply = nullptr;
    }
    received.clear();
    // State, outcome and error are set before the signal, so that a connected slot reads the final
    // values.
    state = Finished;
    result = outcome;
    error = why;
    emit finished(outcome);
}

#pragma once

#include "signatureverifier.h"
#include "updateconstants.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads a new editor program and its detached signature and checks the
// signature. The signature (64 raw bytes) comes from the program's url +
// ".sig" and is fetched first, so that a program without one is never
// downloaded. The program's size is held to a limit while it arrives: a
// larger Content-Length or more received bytes abort the download.
//
// Use: construct, connect progress() and finished(), call start(). finished()
// is emitted exactly once, from the event loop; afterwards program() holds
// the verified program when the outcome is Ok. The object may be deleted
// (deleteLater) from a slot connected to finished().
class UpdateDownload : public QObject
{
    Q_OBJECT

public:
    enum Outcome {
        Ok, // program() holds the program, its signature is valid
        DownloadError, // a request failed (network or HTTP error, time-out)
        TooLarge, // the program exceeds the size limit
        BadSignature, // the signature is missing, malformed or does not match
    };
    Q_ENUM(Outcome)

    // A transfer that receives nothing for this long fails.
    static constexpr int kDefaultStallTimeoutMs = 60000;

    // Downloads `programUrl` through `manager` (not owned; must outlive the
    // download) and checks it with `verifier`.
    UpdateDownload(QNetworkAccessManager *manager, const QUrl &programUrl,
                   const SignatureVerifier &verifier,
                   qint64 sizeLimit = UpdateConstants::kDownloadLimit, QObject *parent = nullptr);
    ~UpdateDownload() override;

    // Gives up a transfer that receives nothing for `ms` milliseconds (0: never).
    // Call before start().
    void setStallTimeout(int ms) { stallTimeoutMs = ms; }
    void start();

    const QUrl &programUrl() const { return url; }
    // The signature's address: the program's url with ".sig" appended to its path.
    static QUrl signatureUrl(const QUrl &programUrl);

    bool isFinished() const { return state == Finished; }
    Outcome outcome() const { return result; }
    // The program file; empty unless the outcome is Ok.
    const QByteArray &program() const { return programBody; }
    // What went wrong, in words (empty when Ok).
    const QString &errorText() const { return error; }

signals:
    // The program's transfer: bytes received and bytes expected (-1 or 0
    // while unknown), as QNetworkReply::downloadProgress reports them.
    void progress(qint64 received, qint64 total);
    void finished(UpdateDownload::Outcome outcome);

private:
    enum State { Idle, FetchingSignature, FetchingProgram, Finished };

    QNetworkReply *get(const QUrl &address);
    // Checks the declared and the received size against the current limit.
    bool withinLimit(qint64 declaredOrReceived) const;
    void onMetaDataChanged();
    void onReadyRead();
    void onReplyFinished();
    // The transfer exceeds its limit: TooLarge for the program, BadSignature
    // for the signature.
    void failOversize(const QString &why);
    void signatureArrived();
    void programArrived();
    // Stops the transfer (if any) and reports `outcome` once.
    void finish(Outcome outcome, const QString &why = QString());

    QNetworkAccessManager *manager;
    QUrl url;
    SignatureVerifier verifier;
    qint64 programLimit;
    int stallTimeoutMs = kDefaultStallTimeoutMs;
    State state = Idle;
    QPointer<QNetworkReply> reply;
    QByteArray received;
    QByteArray signature;
    QByteArray programBody;
    Outcome result = DownloadError;
    QString error;
};

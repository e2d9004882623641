#pragma once

// A small HTTP/1.1 server for tests, run inside the test process on
// 127.0.0.1 at a port the system picks. It answers each configured path as
// told (status, body, headers, or a misbehaviour: no length, a stall, a
// closed connection), answers every other path with 404, and records every
// request it receives. Everything runs from the event loop of the thread that
// owns it, so the code under test must reach it asynchronously (as
// QNetworkAccessManager does).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

class HttpServer : public QObject
{
    Q_OBJECT

public:
    using Header = QPair<QByteArray, QByteArray>;

    // How one path is answered.
    struct Response
    {
        enum class Mode {
            // Status line, headers, Content-Length and the body; the
            // connection stays open for further requests.
            Complete,
            // No Content-Length: the body, then the connection closes.
            WithoutLength,
            // No Content-Length: the body, then nothing more, and the
            // connection stays open (a transfer that never ends).
            WithoutEnd,
            // The request is read and never answered; the connection stays open.
            NoAnswer,
            // The connection is closed as soon as the request has arrived.
            CloseWithoutAnswer,
        };
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Complete;
        // Complete only: the Content-Length announced; -1 announces the
        // body's size. A larger value leaves the transfer unfinished after
        // the body (the server then waits as if stalled).
        qint64 declaredLength = -1;
        // Further headers, e.g. "Location" for a redirection.
        QList<Header> headers;
    };

    // One request as received.
    struct Request
    {
        QByteArray method;
        QByteArray target; // as in the request line, query included
        QString path; // the target without its query
        QList<Header> headers;
        QByteArray body;

        // The value of the first header named `name` (case-insensitive).
        QByteArray header(const QByteArray &name) const;
    };

    static constexpr int kDefaultWaitMs = 5000;

    explicit HttpServer(QObject *parent = nullptr);
    ~HttpServer() override;

    // Starts listening on 127.0.0.1 at a free port; false when that fails.
    bool start();
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QUrl baseUrl() const;
    // baseUrl() with `path` (starting with "/").
    QUrl url(const QString &path) const;

    // Answers `path` (without query) with `response` from now on.
    void setResponse(const QString &path, const Response &response);
    // Answers `path` with `body` and `status`.
    void serve(const QString &path, const QByteArray &body, int status = 200);
    // Answers `path` with `status` and a short text body.
    void serveError(const QString &path, int status);
    // Answers `path` in `mode` (a stall or a closed connection).
    void serveMode(const QString &path, Response::Mode mode, const QByteArray &body = {});
    // Forgets the answer for `path` (it gets 404 again).
    void remove(const QString &path);

    // Every request received so far, in order of arrival.
    const QList<Request> &requests() const { return received; }
    QStringList requestedPaths() const;
    int requestCount(const QString &path) const;
    void clearRequests() { received.clear(); }
    // Runs the event loop until `count` requests for `path` have arrived in
    // total; false after `timeoutMs`.
    bool waitForRequests(const QString &path, int count = 1, int timeoutMs = kDefaultWaitMs);
    // Connections currently open.
    int openConnections() const { return buffers.size(); }

signals:
    void requestReceived(const QString &path);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    // Takes one complete request off the front of `buffer`; false when it
    // holds no complete request yet.
    static bool takeRequest(QByteArray *buffer, Request *request);
    // Answers `request` on `socket`; false when the connection is finished.
    bool answer(QTcpSocket *socket, const Request &request);

    QTcpServer *server;
    QHash<QString, Response> responses;
    QHash<QTcpSocket *, QByteArray> buffers;
    QList<Request> received;
};

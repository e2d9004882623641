/*
 * Plays the server side of HTTP/1.1 over a QTcpServer. Each accepted socket gets an entry in
 * `buffers`, which holds its bytes not yet parsed and also marks the connection as open until it
 * disconnects. Arriving bytes go through onReadyRead(), which has takeRequest() cut off complete
 * requests, records and announces each one, and then has answer() look up its path in `responses`.
 * A path can therefore be configured or changed up to the moment its request is answered.
 */
#include "httpserver.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QByteArray kHeaderEnd = QByteArrayLiteral("\r\n\r\n");
const QByteArray kContentLength = QByteArrayLiteral("content-length");
const QByteArray kContentType = QByteArrayLiteral("content-type");
constexpr int kNotFound = 404;
constexpr char kQueryStart = '?';
constexpr char kHeaderSeparator = ':';
constexpr int kRequestLineParts = 3;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return QByteArrayLiteral("OK");
    case 204:
        return QByteArrayLiteral("No Content");
    case 301:
        return QByteArrayLiteral("Moved Permanently");
    case 302:
        return QByteArrayLiteral("Found");
    case 400:
        return QByteArrayLiteral("Bad Request");
    case 403:
        return QByteArrayLiteral("Forbidden");
    case 404:
        return QByteArrayLiteral("Not Found");
    case 500:
        return QByteArrayLiteral("Internal Server Error");
    case 503:
        return QByteArrayLiteral("Service Unavailable");
    default:
        // Any other code still gets a phrase, so the status line and the body of serveError() are
        // never left without text.
        return QByteArrayLiteral("Status");
    }
}
} // namespace

QByteArray HttpServer::Request::header(const QByteArray &name) const
{
    const QByteArray wanted = name.toLower();
    for (const Header &h : headers) {
        if (h.first.toLower() == wanted)
            return h.second;
    }
    // A missing header reads as empty, which takeRequest() relies on: an absent Content-Length
    // converts to 0.
    return {};
}

HttpServer::HttpServer(QObject *parent)
    : QObject(parent)
    , server(new QTcpServer(this))
{
    connect(server, &QTcpServer::newConnection, this, &HttpServer::onNewConnection);
}

HttpServer::~HttpServer()
{
    // The sockets are children of the QTcpServer and outlive this body, while the lambdas
    // connected to them use `buffers`. Cutting the connections here keeps a late disconnected()
    // from reaching this object during its destruction.
    for (auto it = buffers.begin(); it != buffers.end(); ++it)
        it.key()->disconnect(this);
}

bool HttpServer::start()
{
    // Port 0 lets the system choose. A repeated call keeps the port already in use, so URLs handed
    // out earlier stay valid.
    return server->isListening() || server->listen(QHostAddress::LocalHost, 0);
}

quint16 HttpServer::port() const
{
    return server->serverPort();
}

QUrl HttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

QUrl HttpServer::url(const QString &path) const
{
    return QUrl(baseUrl().toString() + path);
}

void HttpServer::setResponse(const QString &path, const Response &response)
{
    // Replaces an earlier answer for the path. The key must have no query, as answer() looks up
    // Request::path, from which the query is cut.
    responses.insert(path, response);
}

void HttpServer::serve(const QString &path, const QByteArray &body, int status)
{
    Response response;
    response.status = status;
    response.body = body;
    setResponse(path, response);
}

void HttpServer::serveError(const QString &path, int status)
{
    serve(path, reasonPhrase(status), status);
}

void HttpServer::serveMode(const QString &path, Response::Mode mode, const QByteArray &body)
{
    Response response;
    response.mode = mode;
    response.body = body;
    setResponse(path, response);
}

void HttpServer::remove(const QString &path)
{
    responses.remove(path);
}

QStringList HttpServer::requestedPaths() const
{
    QStringList paths;
    for (const Request &request : received)
        paths.append(request.path);
    return paths;
}

int HttpServer::requestCount(const QString &path) const
{
    return int(requestedPaths().count(path));
}

bool HttpServer::waitForRequests(const QString &path, int count, int timeoutMs)
{
    // Requests that came before the call count too; without this check the loop could wait for a
    // signal already emitted.
    if (requestCount(path) >= count)
        return true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object, so this connection, which captures locals by reference, ends
    // with the loop.
    connect(this, &HttpServer::requestReceived, &loop, [&] {
        if (requestCount(path) >= count)
            loop.quit();
    });
    timeout.start(timeoutMs);
    loop.exec();
    // The loop ends on arrival or on timeout alike, so only a fresh count tells which it was.
    return requestCount(path) >= count;
}

void HttpServer::onNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpServer::onReadyRead(QTcpSocket *socket)
{
    if (!buffers.contains(socket))
        return;
    // Worked on outside the table: a slot of requestReceived() may run the
    // event loop, and new connections change the table meanwhile.
    QByteArray buffer = buffers.value(socket) + socket->readAll();
    // Emptied so that a nested call for this socket, run from a slot's event loop, does not handle
    // the same bytes twice.
    buffers[socket].clear();
    Request request;
    while (takeRequest(&buffer, &request)) {
        received.append(request);
        emit requestReceived(request.path);
        // The entry is checked first: a slot may have let the socket disconnect and be deleted,
        // and answer() must not touch it then.
        if (!buffers.contains(socket) || !answer(socket, request))
            return;
    }
    // Bytes stored by a nested call arrived later, so the unfinished rest goes in front of them.
    if (buffers.contains(socket))
        buffers[socket].prepend(buffer);
}

bool HttpServer::takeRequest(QByteArray *buffer, Request *request)
{
    const int headerEnd = buffer->indexOf(kHeaderEnd);
    if (headerEnd < 0)
        return false;
    const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
    Request parsed;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // A malformed request line leaves method and target empty, but the request is still taken and
    // recorded.
    if (requestLine.size() == kRequestLineParts) {
        parsed.method = requestLine.at(0);
        parsed.target = requestLine.at(1);
    }
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(kHeaderSeparator);
        if (colon > 0)
            parsed.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // With the blank line found at offset 40, the body starts at 44; a Content-Length of 10 then
    // needs 54 buffered bytes. Until they are there, the buffer stays untouched and the headers
    // are parsed again on the next arrival.
    const int bodyStart = headerEnd + kHeaderEnd.size();
    const int bodyLength = parsed.header(kContentLength).toInt();
    if (buffer->size() - bodyStart < bodyLength)
        return false;
    parsed.body = buffer->mid(bodyStart, bodyLength);
    buffer->remove(0, bodyStart + bodyLength);

    // For "/a?x=1" the query starts at 2, which leaves the path "/a".
    const int queryStart = parsed.target.indexOf(kQueryStart);
    parsed.path
        = QString::fromLatin1(queryStart < 0 ? parsed.target : parsed.target.left(queryStart));
    *request = parsed;
    return true;
}

bool HttpServer::answer(QTcpSocket *socket, const Request &request)
{
    Response response;
    if (responses.contains(request.path)) {
        response = responses.value(request.path);
    } else {
        response.status = kNotFound;
        response.body = reasonPhrase(kNotFound);
    }

    switch (response.mode) {
    case Response::Mode::NoAnswer:
        // True keeps the connection in use, so later requests on it are still read and recorded.
        return true;
    case Response::Mode::CloseWithoutAnswer:
        socket->abort();
        return false;
    case Response::Mode::Complete:
    case Response::Mode::WithoutLength:
    case Response::Mode::WithoutEnd:
        break;
    }

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
        + reasonPhrase(response.status) + kLineEnd;
    bool typeGiven = false;
    for (const Header &h : response.headers) {
        head += h.first + ": " + h.second + kLineEnd;
        typeGiven = typeGiven || h.first.toLower() == kContentType;
    }
    if (!typeGiven)
        head += "Content-Type: application/octet-stream" + kLineEnd;
    // WithoutEnd gets neither header, so the client cannot tell that the body is over.
    if (response.mode == Response::Mode::Complete) {
        // Declaring 100 for a body of 10 bytes leaves the client waiting for 90 more.
        const qint64 length
            = response.declaredLength < 0 ? response.body.size() : response.declaredLength;
        head += "Content-Length: " + QByteArray::number(length) + kLineEnd;
    } else if (response.mode == Response::Mode::WithoutLength) {
        head += "Connection: close" + kLineEnd;
    }
    head += kLineEnd;
    socket->write(head);
    // A HEAD request gets the same headers, length included, but no body.
    if (request.method != "HEAD")
        socket->write(response.body);
    if (response.mode == Response::Mode::WithoutLength) {
        // Waits for the written bytes to leave, then closes.
        socket->disconnectFromHost();
        // False stops onReadyRead() from answering further buffered requests on a closing
        // connection.
        return false;
    }
    return true;
}

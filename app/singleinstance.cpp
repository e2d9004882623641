#include "singleinstance.h"

#include "app/instancelog.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// First word of a request and the one-byte acknowledgement.
constexpr quint32 kRequestMagic = 0x54414c31; // "TAL1"
constexpr char kAcknowledge = '\x06';
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_5_15;
const char *const kSocketFileName = "TALOXEdit.instance";
constexpr QFileDevice::Permissions kPrivateFolder
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
} // namespace

QString SingleInstance::defaultServerName()
{
#ifdef Q_OS_UNIX
    // The user's runtime folder; without one, a folder of this user's own in
    // the temporary folder (refused when someone else made it first).
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::tempPath() + QStringLiteral("/TALOXEdit-") + QString::number(getuid());
        QDir().mkdir(folder);
        const QFileInfo info(folder);
        if (info.isSymLink() || !info.isDir() || info.ownerId() != getuid())
            return QString();
        QFile::setPermissions(folder, kPrivateFolder);
    }
    return folder + QLatin1Char('/') + QLatin1String(kSocketFileName);
#else
    return QLatin1String(kSocketFileName) + QLatin1Char('-') + qEnvironmentVariable("USERNAME");
#endif
}

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , name(serverName)
{ }

void SingleInstance::handOver(const QStringList &files)
{
    if (sender)
        return;
    sender = new QLocalSocket(this);
    senderConnected = false;
    auto *limit = new QTimer(sender);
    limit->setSingleShot(true);
    QLocalSocket *socket = sender;
    // Until the connection is taken nobody is known to listen; after it, an
    // editor that does not acknowledge does not answer.
    connect(limit, &QTimer::timeout, this,
            [this] { endHandOver(senderConnected ? HandOver::NoAnswer : HandOver::NoEditor); });
    connect(socket, &QLocalSocket::connected, this, [this, socket, limit, files] {
        senderConnected = true;
        QByteArray request;
        QDataStream stream(&request, QIODevice::WriteOnly);
        stream.setVersion(kStreamVersion);
        stream << kRequestMagic << files;
        socket->write(request);
        limit->start(kAnswerTimeoutMs);
    });
    const auto readAnswer = [this, socket] {
        if (socket->bytesAvailable() < 1)
            return false;
        char answer = 0;
        socket->getChar(&answer);
        endHandOver(answer == kAcknowledge ? HandOver::Done : HandOver::NoAnswer);
        return true;
    };
    connect(socket, &QLocalSocket::readyRead, this, readAnswer);
    connect(socket, &QLocalSocket::errorOccurred, this, [this, readAnswer] {
        // The running editor closes the connection right after its answer.
        if (readAnswer())
            return;
        endHandOver(senderConnected ? HandOver::NoAnswer : HandOver::NoEditor);
    });
    limit->start(kConnectTimeoutMs);
    socket->connectToServer(name);
}

void SingleInstance::endHandOver(HandOver result)
{
    if (!sender)
        return;
    QLocalSocket *socket = sender;
    sender = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    // Always from the event loop, never inside handOver().
    QMetaObject::invokeMethod(
        this, [this, result] { emit handOverEnded(result); }, Qt::QueuedConnection);
}

bool SingleInstance::someoneAnswers() const
{
    // A local socket's connection is taken or refused at once: an editor
    // that listens but has not accepted yet still counts as answering.
    QLocalSocket probe;
    probe.connectToServer(name);
    const bool answers = probe.state() != QLocalSocket::UnconnectedState;
    probe.abort();
    return answers;
}

bool SingleInstance::listen()
{
    if (name.isEmpty()) {
        error = tr("No private folder for the editor's socket");
        return false;
    }
    if (!server) {
        server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this,
                        [this, socket] { readRequest(socket); });
            }
        });
    }
    if (server->isListening())
        return true;
    // The server takes over an existing socket file, so whether another
    // editor answers is asked first.
    if (someoneAnswers()) {
        error = tr("Another editor is running");
        return false;
    }
    if (QFileInfo::exists(name)) {
        // Nobody answers on it: the socket of an editor that did not end
        // normally.
        qCInfo(lcInstance) << "removing the stale socket" << name;
        QLocalServer::removeServer(name);
    }
    if (!server->listen(name)) {
        error = server->errorString();
        return false;
    }
    qCInfo(lcInstance) << "listening on" << name;
    return true;
}

bool SingleInstance::isListening() const
{
    return server && server->isListening();
}

void SingleInstance::close()
{
    if (server)
        server->close();
}

void SingleInstance::readRequest(QLocalSocket *socket)
{
    QDataStream stream(socket);
    stream.setVersion(kStreamVersion);
    stream.startTransaction();
    quint32 magic = 0;
    QStringList files;
    stream >> magic >> files;
    if (!stream.commitTransaction())
        return; // wait for the rest
    if (magic != kRequestMagic) {
        socket->abort();
        return;
    }
    socket->putChar(kAcknowledge);
    socket->flush();
    socket->disconnectFromServer();
    qCInfo(lcInstance).noquote() << "files handed over:" << InstanceLog::fileList(files);
    // Later, from the event loop: opening a file may show a modal prompt.
    QMetaObject::invokeMethod(
        this, [this, files] { emit filesReceived(files); }, Qt::QueuedConnection);
}

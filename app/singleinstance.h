#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// One editor at a time per user. The running editor listens on a local
// socket; a second start hands its files over to it and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // How long a second start waits for the running editor to accept the
    // connection and to acknowledge the files.
    static constexpr int kConnectTimeoutMs = 2000;
    static constexpr int kAnswerTimeoutMs = 10000;

    // The per-user name: a socket in the user's runtime folder. Empty when
    // there is no folder that only this user can use.
    static QString defaultServerName();

    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);

    enum class HandOver {
        Done, // a running editor took the files
        NoEditor, // nobody listens: this start is the editor
        NoAnswer, // an editor took the connection but did not acknowledge
    };
    Q_ENUM(HandOver)
    // Hands `files` (absolute paths, possibly none) to the running editor:
    // handOverEnded() follows from the event loop, once the running editor
    // has acknowledged them, refused the connection or let a wait run out.
    // One hand-over at a time.
    void handOver(const QStringList &files);

    // Makes this process the running editor. A socket left behind by an
    // editor that ended without removing it (a crash) is removed first.
    // False when another editor answers on the name, or the socket cannot
    // be made (errorString()).
    bool listen();
    bool isListening() const;
    // Stops answering: a later start becomes the editor.
    void close();
    QString errorString() const { return error; }
    const QString &serverName() const { return name; }

signals:
    // A second start handed these files over (possibly none: it only asked
    // for the window to be raised).
    void filesReceived(const QStringList &files);
    // A hand-over started by handOver() is over.
    void handOverEnded(SingleInstance::HandOver result);

private:
    void readRequest(QLocalSocket *socket);
    // The hand-over in progress ends with `result` (once).
    void endHandOver(HandOver result);
    bool someoneAnswers() const;

    QString name;
    QString error;
    QLocalServer *server = nullptr;
    // The connection of the hand-over in progress.
    QLocalSocket *sender = nullptr;
    bool senderConnected = false;
};

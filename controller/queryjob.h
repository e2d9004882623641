#pragma once

#include "controllerjob.h"

// One line query: the command is sent until a reply line comes (at most
// kQueryAttempts times). The version query then discards whatever keeps
// arriving (the answers to repeated commands); the backlight query reads its
// reply as a number.
class QueryJob : public ControllerJob
{
    Q_OBJECT

public:
    enum class Kind {
        Line, // the reply line as it came
        Version, // "version\n", then a drain of what keeps arriving
        Light, // "light\n", read as a number
    };

    // `command` is sent for Kind::Line; the others send their own.
    QueryJob(ControllerSession *session, Kind kind, const QByteArray &command = QByteArray(),
             QObject *parent = nullptr);

    // The first reply line, line end included; empty when none came.
    const QString &reply() const { return replyText; }
    // For Kind::Light: the level as the controller reports it (not limited
    // to 0..255), or 255 when the reply is missing or not a number.
    int level() const { return lightLevel; }

protected:
    void run() override;

private:
    void drainVersionAnswers();

    Kind kind;
    QByteArray command;
    QString replyText;
    int lightLevel;
};

#pragma once

#include "controllerjob.h"

// Answer to "log\n".
struct LogReply
{
    Q_GADGET
public:
    enum Status {
        NoReply, // no reply line to the query; nothing was announced
        ShortRead, // negative count, or fewer bytes than announced arrived in time
        Ok, // text holds the log
    };
    Q_ENUM(Status)
    Status status = NoReply;
    qint64 announcedSize = 0;
    QString text; // the log bytes up to the first NUL, as UTF-8
};

// Queries "log\n" and reads the announced number of bytes. hooks.started
// runs once the reply line has come, before the counted read.
class LogJob : public ControllerJob
{
    Q_OBJECT

public:
    LogJob(ControllerSession *session, const ProgressHooks &hooks = {}, QObject *parent = nullptr);

    const LogReply &reply() const { return result; }

protected:
    void run() override;

private:
    void readCounted(qint64 count, qint64 buffered);

    ProgressHooks hooks;
    LogReply result;
};

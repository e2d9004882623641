#pragma once

#include "controllerjob.h"

// Result of reading the controller's configuration.
struct GetConfigResult
{
    Q_GADGET
public:
    enum Status {
        NoReply, // no reply line to "getconfig\n"
        Refused, // the controller announced 255
        WrongSize, // announced size outside 2540..2576; the announced bytes were swallowed
        ShortRead, // fewer bytes than announced arrived in time; input cleared
        Ok, // image holds the announced number of bytes; input cleared
    };
    Q_ENUM(Status)
    Status status = NoReply;
    QString replyText; // the reply line with its line feeds removed (its "\r" stays)
    int announcedSize = 0; // the reply as a number, 0 when it is not one
    QByteArray image; // only for Ok
};

// Reads the controller's configuration image: queries "getconfig\n" and reads
// the announced number of bytes. The record itself is never touched here;
// the caller copies a complete image over it. hooks.started runs before the
// counted read of an accepted size.
class GetConfigJob : public ControllerJob
{
    Q_OBJECT

public:
    GetConfigJob(ControllerSession *session, const ProgressHooks &hooks = {},
                 QObject *parent = nullptr);

    const GetConfigResult &result() const { return outcome; }

protected:
    void run() override;

private:
    void readImage(int size);

    ProgressHooks hooks;
    GetConfigResult outcome;
};

#pragma once

// Moving the configuration image between the editor and the controller over
// a ControllerSession: "getconfig" reads the controller's image, "setconfig"
// writes the editor's. The record itself is never touched here; the caller
// copies a complete image over it and shows the outcomes.

#include "controllersession.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class Clock;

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

// Result of sending the configuration.
struct SendConfigResult
{
    // False when the "setconfig" lines could not be written; nothing else
    // was sent then.
    bool headerWritten = false;
    // In order, each kOutcomeOk, kOutcomeTimeout or an unexpected answer line
    // as received (line end included); the caller logs each after
    // "sendConfiguration : ".
    QStringList outcomes;
};

class ConfigTransfer
{
public:
    // Works through `session`, which must outlive the transfer. The
    // transfer's own waits and pauses go through `clock` (the session's
    // clock when null; counted reads always run on the session's clock).
    explicit ConfigTransfer(ControllerSession *session, Clock *clock = nullptr);

    // Queries "getconfig\n" and reads the announced image. hooks.started
    // runs before the counted read of an accepted size.
    GetConfigResult getConfig(const ProgressHooks &hooks = {});
    // Sends the 2576-byte `image` in blocks and collects the controller's
    // answers. hooks.started runs once the header is written, before the
    // first block. An image of another size is not sent.
    SendConfigResult sendConfig(const QByteArray &image, const ProgressHooks &hooks = {});

    // The checksum the controller asks for: XOR of all bytes, starting at 0.
    static quint8 xorChecksum(const QByteArray &image);

private:
    // Reads and discards input until a short wait brings nothing more.
    void drainInput();
    // Reads one buffered line of at most kReplyLineMaxBytes; empty on failure.
    QByteArray readBufferedLine();
    // Handles a checksum request: sends the checksum and counts the lines
    // that follow.
    void answerChecksumRequest(const QByteArray &image, QStringList *outcomes);

    ControllerSession *session;
    Clock *clock;
};

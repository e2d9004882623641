#pragma once

// The editor's serial session with the controller: opening and closing the
// port, the line query and the counted read that every exchange is built
// from, and the controller's short commands. Everything blocks the calling
// (GUI) thread for the waits of the protocol; counted reads run a short
// nested event loop instead. The session holds no widgets: long exchanges
// report through ProgressHooks and return what happened, and the caller
// shows it.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class Clock;
class QSerialPort;

// How a long exchange reports to its caller while it runs.
struct ProgressHooks
{
    // The counted data (or the upload blocks) are about to flow: the moment
    // to show a status message and a progress bar.
    std::function<void()> started;
    // Percent done, 0..100 (integer division of bytes by the total).
    std::function<void(int)> progress;
};

// Answer to "reset\n": whatever arrived within the wait, up to the first NUL.
struct ResetReply
{
    bool answered = false; // data arrived within the wait
    QString text;
};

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

class ControllerSession : public QObject
{
    Q_OBJECT

public:
    // Works on `port`, which it does not own and which must outlive it.
    // Every wait and pause goes through `clock` (the system clock when null),
    // which must outlive the session as well.
    explicit ControllerSession(QSerialPort *port, QObject *parent = nullptr,
                               Clock *clock = nullptr);

    QSerialPort *port() const { return serialPort; }
    Clock *clock() const { return sessionClock; }

    // Applies the controller's port settings, opens `portName` for reading
    // and writing, then switches break and text mode off. The modem lines
    // are left alone. Returns false when the open fails.
    bool open(const QString &portName);
    // Sends "savelight\n" first when asked (and waits for it to be written),
    // then clears the buffers and the error state and closes the port. The
    // output is not purged after a completed "savelight" write, so the
    // command cannot be lost. Does nothing when the port is not open.
    void close(bool sendSaveLight);

    // Sends `command` as one command line and returns the first reply line
    // (line end included), or an empty text after kQueryAttempts attempts
    // without one. Discards whatever was buffered before.
    QString query(const QByteArray &command);
    // The version query, then discards whatever keeps arriving.
    QString queryVersion();
    // The backlight level as the controller reports it (not limited to
    // 0..255), or 255 when the reply is missing or not a number.
    int queryLight();
    // Waits until `count` bytes are buffered or kCountedReadLimitMs have
    // passed since the call, running a nested event loop that each arrival of
    // data wakes. After each wake-up calls `progress` (when given, and only for
    // a positive count) with the buffered share in percent. A count of zero or
    // less still waits for the first arrival or the limit. Returns at once
    // when `count` (> 0) bytes are already buffered, and early when the port
    // fails (unplugged controller). Returns the number of bytes buffered.
    qint64 waitForBytes(qint64 count, const std::function<void(int)> &progress = {});
    // Writes `bytes` and waits up to `writeWaitMs` for them to be written.
    bool writeCommand(const QByteArray &bytes, int writeWaitMs);
    // Discards the input buffer (when the port is open).
    void clearInput();

    // The short commands: each writes one line and waits for it to be
    // written; nothing is read. Return whether the write completed.
    bool sendLight(int level);
    bool identify();
    bool sendSpiDivider(int divider);
    bool showPage(int pageIndex);
    // Sends "reset\n" and collects what arrives within kResetAnswerWaitMs.
    ResetReply reset();
    // Queries "log\n" and reads the announced number of bytes. hooks.started
    // runs once the reply line has come, before the counted read.
    LogReply readLog(const ProgressHooks &hooks = {});

    // A reply line as a number: line feeds removed, surrounding white space
    // ignored, base 10. Returns 0 and sets *ok to false when it is not one.
    static int replyNumber(const QString &reply, bool *ok = nullptr);
    // Bytes up to the first NUL, decoded as UTF-8.
    static QString textUpToNul(const char *data, qint64 size);

private:
    // Reads what is buffered, as long as more arrives within `waitMs`.
    void discardWhileArriving(int waitMs);

    QSerialPort *serialPort;
    Clock *sessionClock;
};

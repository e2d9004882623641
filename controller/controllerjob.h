#pragma once

// One exchange with the controller, run as a state machine on the notices of
// the session's byte channel and on timers of its clock: nothing here blocks or
// runs an event loop of its own. A job is started once (by the link's queue,
// or directly when nothing else uses the channel), and emits finished() when it
// is over; its result is then read from the subclass.
//
// The steps that every exchange is built from (a wait for data, a wait for
// written bytes, a pause, the line query, the counted read, the drains) take
// the step that follows as a continuation, so that an exchange reads in the
// order of its protocol.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class Clock;
class ClockTimer;
class ControllerSession;
class QIODevice;

// How a long exchange reports to its caller while it runs.
struct ProgressHooks
{
    // The counted data (or the upload blocks) are about to flow: the moment
    // to show a status message and a progress bar.
    std::function<void()> started;
    // Percent done, 0..100 (integer division of bytes by the total).
    std::function<void(int)> progress;
};

class ControllerJob : public QObject
{
    Q_OBJECT

public:
    // Works on the session's channel and clock; `session` must outlive the job.
    explicit ControllerJob(ControllerSession *session, QObject *parent = nullptr);
    ~ControllerJob() override;

    // Starts the exchange; finished() follows, possibly before this returns
    // (a closed channel fails at once). Only the first call does something.
    void start();
    // Ends a job that has not started: finished() without anything sent.
    void cancel();
    bool wasCancelled() const { return cancelled; }
    bool isStarted() const { return started; }
    bool isFinished() const { return done; }

    // Jobs with the same non-empty key replace each other while they wait
    // for their turn: only the newest goes out.
    QByteArray replaceKey() const { return key; }
    void setReplaceKey(const QByteArray &replaceKey) { key = replaceKey; }

signals:
    void finished();

protected:
    // The exchange itself; it ends by calling finish().
    virtual void run() = 0;
    // Ends the job. When the query's reply came only after the command had
    // been sent again, the controller still owes the answers to the other
    // sendings: they are read and dropped first (each as long as the reply
    // and the data announced with it), and finished() follows once they are
    // in, or once kLateAnswerWaitMs pass without an arrival.
    void finish();

    ControllerSession *session() const { return controllerSession; }
    // The session's byte channel.
    QIODevice *device() const;
    Clock *clock() const;

    using Then = std::function<void(bool)>;
    // Waits up to `ms` for new data: true once some arrives; false when the
    // time runs out (the clock's time then moves by `ms`), the channel is
    // closed or has failed (then at once, for every later wait of the job
    // too). Data that arrived since the job's last wait for data (during a
    // pause or while bytes were being written) counts as new: it ends the
    // wait at once.
    void waitForData(int ms, Then then);
    // Waits up to `ms` for the pending bytes to be written: false when the
    // time runs out, nothing is pending or the channel fails.
    void waitForWritten(int ms, Then then);
    // Writes `bytes`, then waits up to `ms` for them to be written.
    void writeAndWait(const QByteArray &bytes, int ms, Then then);
    void pause(int ms, std::function<void()> then);
    // Sends `command` as one command line and hands on the first reply line
    // (line end included), or an empty text after kQueryAttempts attempts
    // without one. Discards whatever was buffered before, and the late
    // answers a query before it in this job is still owed.
    void query(const QByteArray &command, std::function<void(const QString &)> then);
    // Every answer to the query also brings `bytes` after its reply line
    // (an image or a log): the late answers finish() waits for are that much
    // longer. Called when the reply has announced them.
    void expectDataAfterReply(qint64 bytes);
    // Waits until `count` bytes are buffered or kCountedReadLimitMs have
    // passed since the call. After each arrival calls `progress` (when given,
    // and only for a positive count) with the buffered share in percent. A
    // count of zero or less still waits for the first arrival or the limit.
    // Ends at once when `count` (> 0) bytes are already buffered, and early
    // when the channel fails (unplugged controller). Hands on the number of
    // bytes buffered.
    void waitForBytes(qint64 count, std::function<void(int)> progress,
                      std::function<void(qint64)> then);
    // Reads what is buffered, as long as more arrives within `ms` each time.
    void discardWhileArriving(int ms, std::function<void()> then);
    // Discards the input buffer (when the channel is open). While late answers
    // are owed, what is buffered is read instead, so that it counts.
    void clearInput();
    // Reads and discards everything buffered.
    void discardBuffered();
    // Reads and discards at most `maxBytes` buffered bytes; hands back how
    // many there were.
    qint64 discardUpTo(qint64 maxBytes);
    // Reads one buffered line of at most kReplyLineMaxBytes; empty on failure.
    QByteArray readBufferedLine();

private:
    enum class Waiting { Nothing, Data, Written, Pause, Count };

    void queryAttempt(const QByteArray &command, int attempt,
                      const std::function<void(const QString &)> &then);
    // Reads and drops the late answers still owed, then runs `then`.
    void discardLateAnswers(std::function<void()> then);
    // `bytes` read and dropped: they count against the late answers owed.
    void dropped(qint64 bytes);
    void beginWait(Waiting what, int ms, Then then);
    // Ends the current wait with `ok` and runs its continuation.
    void endWait(bool ok);
    void onReadyRead();
    void onBytesWritten();
    void onChannelFailed();
    // Open, and not reported gone.
    bool channelUsable() const;
    void onTimeout();

    ControllerSession *controllerSession;
    ClockTimer *timer; // the limit of the current wait, or the pause
    Waiting waiting = Waiting::Nothing;
    Then pending;
    // The counted read in progress.
    qint64 countTarget = 0;
    std::function<void(int)> countProgress;
    // Data arrived while no wait for data ran.
    bool arrivedUnseen = false;
    // Sendings of the current query whose wait for being written or for a
    // reply line ran out: once a reply has come, a slow controller still
    // answers each of them.
    int sendingsUnanswered = 0;
    // The bytes of those late answers not yet read and dropped.
    qint64 lateBytesOwed = 0;
    // The session reported its channel gone while this job lived.
    bool channelGone = false;
    bool started = false;
    bool done = false;
    bool cancelled = false;
    QByteArray key;
};

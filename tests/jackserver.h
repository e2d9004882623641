#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// A private JACK server for MIDI tests: jackd with the dummy backend, in
// synchronous mode, under one name of a small fixed pool. JACK's shared
// registry holds only a few servers and keeps the entry of a server that
// died until a server of the same name starts, so the names are reused
// rather than made up; a name that a server another program left behind
// still holds is passed over for the next.
// Only one program on the machine has a server at a time: a JACK client's
// own socket, through which its server reaches it, is named after the client
// alone (/dev/shm/jack_<client>_<uid>_0), so two programs whose clients have
// the same name (RtMidi's default names) on two servers at once take each
// other's sockets, and clients then fail to open or hang. start() waits for
// its turn, as two builds' suites run side by side on one machine.
// start() points this process's JACK clients (and the children it starts
// later) at the server with JACK_DEFAULT_SERVER, so it must run before any
// JACK client exists. The server is stopped by its pid in stop() or the
// destructor, and dies with this process.
class JackServer
{
public:
    // Names "talox-test-0" .. "talox-test-5".
    static constexpr int kPoolSize = 6;
    static constexpr int kDefaultStartTimeoutMs = 10000;
    // How long start() waits for its turn while another program's tests
    // have a server.
    static constexpr int kTurnWaitMs = 240000;

    // Frames per process cycle. Short cycles make fast round trips, for the
    // harvest. On a busy two-core machine the dummy driver's cycles are then
    // often late; that alone loses nothing, as the server waits for its
    // clients (see the client time-out in jackserver.cpp).
    static constexpr int kDefaultPeriodFrames = 32;

    explicit JackServer(int periodFrames = kDefaultPeriodFrames);
    ~JackServer();

    JackServer(const JackServer &) = delete;
    JackServer &operator=(const JackServer &) = delete;

    // Takes a free name, starts jackd and waits, at most timeoutMs, until a
    // client can connect. On failure errorString() says why, with the
    // server's output.
    bool start(int timeoutMs = kDefaultStartTimeoutMs);
    void stop();
    bool isRunning() const;

    QString name() const { return m_name; }
    QString errorString() const { return m_error; }
    // Call from the test's cleanup(): once a test function has failed,
    // stop() prints the server's log (which goes with this object), as the
    // server's side of a failure (a client it refused, a late cycle) is only
    // there.
    void noteTestResult();

private:
    // Starts jackd under the first free name of the pool.
    bool startUnderFreeName(const QString &program, int timeoutMs);
    // Stops jackd, keeping the turn.
    void stopProcess();
    bool lockTurn(const QDeadlineTimer &deadline);
    void unlockTurn();
    // Refused: jackd ended or could not set its server up.
    enum class Launch { Running, Refused, Failed };
    // Starts jackd under m_name and waits until it takes clients.
    Launch launch(const QString &program, int timeoutMs);
    // The server's socket is there (made after launch) and a client connects.
    bool acceptsClients() const;
    QString socketPath() const;
    QString serverOutput() const;
    // The output without the line the driver writes for each late cycle.
    QString outputWithoutLateCycles() const;

    std::unique_ptr<QProcess> m_process;
    QTemporaryDir m_logDir;
    QString m_name;
    QString m_error;
    int m_turnFd = -1;
    bool m_testFailed = false;
    int m_periodFrames = kDefaultPeriodFrames;
    // When the server's socket file last changed before the launch (invalid
    // when there was none): a left-over socket is not a running server.
    qint64 m_staleSocketTime = -1;
};

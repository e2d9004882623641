#include "jackserver.h"

#include "serverprocess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <RtMidi.h>

#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

const char kServerProgram[] = "jackd";
const char kLogName[] = "jackd.log";
const char kNamePrefix[] = "talox-test-";
// Held while this program has a server (see jackserver.h). The lock lives
// beside every test program's, whatever TMPDIR says.
const char kLockFolder[] = "/tmp";
const char kTurnLockName[] = "talox-test-jack-turn.lock";
// jackd's sockets: <folder>/jack_<server>_<uid>_<n>; number 0 is the one
// clients connect to.
const char kSocketFolder[] = "/dev/shm";
const char kProbeClientPrefix[] = "talox-probe-";
// What jackd writes when it cannot set its server up (for example while
// another server holds the name); it then lingers instead of ending.
const char kOpenFailure[] = "Failed to open server";
// A line per late cycle of the dummy driver: many on a busy machine, and
// harmless (see kClientTimeoutMs).
const char kLateCycle[] = "Process XRun";

// Server options first, then the driver and its options. Synchronous mode
// (-S): without it messages get lost. In that mode the server waits for its
// clients at most ten client time-outs per cycle, and the client time-out is
// two periods unless -t sets a longer one: at 32 frames that is 13 ms, which a
// client of a sanitizer build on a busy machine overruns now and then, and
// the server then drops that cycle's output (a lost message, or one handed on
// twice). Nothing here is real time, so the server waits as long as a client
// takes. 32 ports are plenty and keep the shared memory small. The dummy
// backend needs no sound hardware. A period of kDefaultPeriodFrames at 48 kHz
// is two thirds of a millisecond, and a MIDI round trip takes one to two
// periods (see jackserver.h).
const char kMaxPorts[] = "32";
const char kDriver[] = "dummy";
const char kSampleRate[] = "48000";
constexpr int kClientTimeoutMs = 5000;

constexpr int kPollIntervalMs = 5;
constexpr int kTurnRetryMs = 100;
constexpr int kStopTimeoutMs = 5000;

void ignoreComplaint(RtMidiError::Type, const std::string &, void *userData)
{
    *static_cast<bool *>(userData) = true;
}

qint64 modificationTime(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : -1;
}

} // namespace

JackServer::JackServer(int periodFrames)
    : m_periodFrames(periodFrames)
{ }

JackServer::~JackServer()
{
    stop();
}

bool JackServer::start(int timeoutMs)
{
    stop();
    m_error.clear();

    const QString program = QStandardPaths::findExecutable(QLatin1String(kServerProgram));
    if (program.isEmpty()) {
        m_error = QStringLiteral("jackd not found in PATH (Debian package jackd2)");
        return false;
    }
    if (!m_logDir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the server log");
        return false;
    }
    // None of this process's JACK clients may start a server of its own.
    qputenv("JACK_NO_START_SERVER", "1");

    if (!lockTurn(QDeadlineTimer(kTurnWaitMs))) {
        m_error = QStringLiteral("another program's JACK server stayed up for %1 ms (lock %2/%3)")
                      .arg(kTurnWaitMs)
                      .arg(QLatin1String(kLockFolder), QLatin1String(kTurnLockName));
        return false;
    }
    const bool started = startUnderFreeName(program, timeoutMs);
    if (!started)
        unlockTurn();
    return started;
}

bool JackServer::startUnderFreeName(const QString &program, int timeoutMs)
{
    for (int i = 0; i < kPoolSize; ++i) {
        m_name = QLatin1String(kNamePrefix) + QString::number(i);
        const Launch result = launch(program, timeoutMs);
        if (result == Launch::Running)
            return true;
        m_name.clear();
        // A server another program left behind may still hold the name; the
        // next name may do.
        if (result == Launch::Failed)
            return false;
    }
    return false;
}

bool JackServer::lockTurn(const QDeadlineTimer &deadline)
{
    const QByteArray path
        = QFile::encodeName(QLatin1String(kLockFolder) + QLatin1Char('/') + kTurnLockName);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // The lock goes with the descriptor, so a test that dies gives its turn
    // back.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (deadline.hasExpired()) {
            ::close(fd);
            return false;
        }
        QThread::msleep(kTurnRetryMs);
    }
    m_turnFd = fd;
    return true;
}

void JackServer::unlockTurn()
{
    if (m_turnFd >= 0)
        ::close(m_turnFd);
    m_turnFd = -1;
}

JackServer::Launch JackServer::launch(const QString &program, int timeoutMs)
{
    // Every JACK client of this process, and of the programs it starts, goes
    // to this server.
    qputenv("JACK_DEFAULT_SERVER", m_name.toLocal8Bit());
    m_staleSocketTime = modificationTime(socketPath());

    // Whatever happens to the test, its server goes with it.
    QString startError;
    m_process = ServerProcess::launch(
        program,
        {QStringLiteral("-n"), m_name, QStringLiteral("-S"), QStringLiteral("-t"),
         QString::number(kClientTimeoutMs), QStringLiteral("-p"), QLatin1String(kMaxPorts),
         QStringLiteral("-d"), QLatin1String(kDriver), QStringLiteral("-r"),
         QLatin1String(kSampleRate), QStringLiteral("-p"), QString::number(m_periodFrames)},
        m_logDir.filePath(QLatin1String(kLogName)), QProcessEnvironment(), timeoutMs, &startError);
    if (!m_process) {
        m_error = QStringLiteral("jackd did not start: ") + startError;
        return Launch::Failed;
    }

    // Connecting is the only sure sign; jack_wait would poll once a second.
    switch (ServerProcess::waitUntilReady(
        *m_process, timeoutMs, kPollIntervalMs, [this] { return acceptsClients(); },
        [this] { return serverOutput().contains(QLatin1String(kOpenFailure)); })) {
    case ServerProcess::Wait::Ready:
        m_error.clear();
        return Launch::Running;
    case ServerProcess::Wait::Ended:
        m_error = QStringLiteral("jackd %1 refused to start:\n").arg(m_name) + serverOutput();
        stopProcess();
        return Launch::Refused;
    case ServerProcess::Wait::TimedOut:
        break;
    }
    m_error = QStringLiteral("jackd %1 did not take clients within %2 ms (socket %3):\n")
                  .arg(m_name)
                  .arg(timeoutMs)
                  .arg(socketPath())
        + serverOutput();
    stopProcess();
    return Launch::Failed;
}

QString JackServer::socketPath() const
{
    return QStringLiteral("%1/jack_%2_%3_0")
        .arg(QLatin1String(kSocketFolder), m_name)
        .arg(::getuid());
}

bool JackServer::acceptsClients() const
{
    // Looking for the socket first costs nothing and keeps the probe from
    // printing JACK's complaints while the server is not listening yet.
    const qint64 socketTime = modificationTime(socketPath());
    if (socketTime < 0 || socketTime == m_staleSocketTime)
        return false;
    // A client of a name no other process uses: clients of one name on two
    // servers at once would share a socket.
    const std::string clientName
        = kProbeClientPrefix + std::to_string(QCoreApplication::applicationPid());
    bool complained = false;
    try {
        RtMidiIn probe(RtMidi::UNIX_JACK, clientName);
        probe.setErrorCallback(&ignoreComplaint, &complained);
        // Connects, or complains when it cannot.
        probe.getPortCount();
    } catch (const RtMidiError &) {
        return false;
    }
    return !complained;
}

QString JackServer::serverOutput() const
{
    return ServerProcess::readLog(m_logDir.filePath(QLatin1String(kLogName)));
}

QString JackServer::outputWithoutLateCycles() const
{
    QStringList kept;
    int late = 0;
    for (const QString &line : serverOutput().split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String(kLateCycle)))
            ++late;
        else
            kept << line;
    }
    kept << QStringLiteral("(%1 late cycles left out)").arg(late);
    return kept.join(QLatin1Char('\n'));
}

void JackServer::noteTestResult()
{
    m_testFailed = m_testFailed || QTest::currentTestFailed();
}

void JackServer::stop()
{
    if (m_testFailed && m_process)
        qInfo().noquote() << "JACK server" << m_name << "wrote:\n" << outputWithoutLateCycles();
    m_testFailed = false;
    stopProcess();
    // Another program's tests may have a server now.
    unlockTurn();
}

void JackServer::stopProcess()
{
    if (m_process) {
        ServerProcess::stop(*m_process, kStopTimeoutMs);
        m_process.reset();
    }
    m_name.clear();
}

bool JackServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

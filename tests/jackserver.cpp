#include "jackserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace {

const char kServerProgram[] = "jackd";
const char kWaitProgram[] = "jack_wait";
const char kLogName[] = "jackd.log";

// Dummy backend: no sound hardware, process cycles paced by a timer. A period
// of 512 frames at 48 kHz is 10.7 ms; its MIDI buffer holds a SysEx message of
// well over a thousand bytes.
const char kSampleRate[] = "48000";
const char kPeriodFrames[] = "512";

constexpr int kPollIntervalMs = 50;
constexpr int kProbeTimeoutMs = 3000;
constexpr int kStopTimeoutMs = 5000;

int serverCounter = 0;

} // namespace

JackServer::JackServer() = default;

JackServer::~JackServer()
{
    stop();
}

bool JackServer::start(int timeoutMs)
{
    stop();
    m_error.clear();
    m_name = QStringLiteral("talox-test-%1-%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(++serverCounter);

    // Every JACK client of this process goes to this server, and none may
    // start a server of its own.
    qputenv("JACK_DEFAULT_SERVER", m_name.toLocal8Bit());
    qputenv("JACK_NO_START_SERVER", "1");

    const QString program = QStandardPaths::findExecutable(QLatin1String(kServerProgram));
    if (program.isEmpty()) {
        m_error = QStringLiteral("jackd not found in PATH (Debian package jackd2)");
        return false;
    }
    if (!m_logDir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the server log");
        return false;
    }

    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    m_process->setStandardOutputFile(m_logDir.filePath(QLatin1String(kLogName)));
    m_process->start(program, {QStringLiteral("--no-realtime"), QStringLiteral("-n"), m_name,
                               QStringLiteral("-d"), QStringLiteral("dummy"),
                               QStringLiteral("-r"), QLatin1String(kSampleRate),
                               QStringLiteral("-p"), QLatin1String(kPeriodFrames)});
    if (!m_process->waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("jackd did not start: ") + m_process->errorString();
        m_process.reset();
        return false;
    }

    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        if (m_process->state() != QProcess::Running) {
            m_error = QStringLiteral("jackd exited early:\n") + serverOutput();
            m_process.reset();
            return false;
        }
        if (serverAnswers(qMin<int>(kProbeTimeoutMs, int(deadline.remainingTime()) + 1)))
            return true;
        QThread::msleep(kPollIntervalMs);
    }
    m_error = QStringLiteral("jackd did not answer within %1 ms:\n").arg(timeoutMs) + serverOutput();
    stop();
    return false;
}

bool JackServer::serverAnswers(int timeoutMs) const
{
    // "jack_wait -c" prints "running" or "not running" for the named server.
    QProcess probe;
    probe.setProcessChannelMode(QProcess::SeparateChannels);
    probe.start(QLatin1String(kWaitProgram), {QStringLiteral("-s"), m_name, QStringLiteral("-c")});
    if (!probe.waitForFinished(timeoutMs)) {
        probe.kill();
        probe.waitForFinished(timeoutMs);
        return false;
    }
    return QString::fromLocal8Bit(probe.readAllStandardOutput()).trimmed()
           == QLatin1String("running");
}

QString JackServer::serverOutput() const
{
    QFile log(m_logDir.filePath(QLatin1String(kLogName)));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(log.readAll());
}

void JackServer::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(kStopTimeoutMs)) {
            m_process->kill();
            m_process->waitForFinished(kStopTimeoutMs);
        }
    }
    m_process.reset();
}

bool JackServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

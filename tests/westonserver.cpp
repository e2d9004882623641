/*
 * Runs a headless Weston as a child process and points this process at it. start() prepares the
 * environment in a private folder, launches the program through ServerProcess and polls until the
 * socket file exists and the log names the shell client. The log thus serves both as the sign of
 * readiness and as the text of errors.
 */
#include "westonserver.h"

#include "serverprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const char kProgram[] = "weston";
const char kLogName[] = "weston.log";
const char kSocketPrefix[] = "talox-wayland-";
// Weston names its desktop shell's client in its log when it starts it:
// windows mapped before that get no place on the screen.
const char kShellClient[] = "weston-desktop-shell";

constexpr int kPollIntervalMs = 10;
constexpr int kStopTimeoutMs = 5000;

} // namespace

WestonServer::WestonServer()
    : m_runtimeDir(QDir::tempPath() + QStringLiteral("/talox-wayland-XXXXXX"))
{ }

WestonServer::~WestonServer()
{
    // Must come before the members are destroyed: m_runtimeDir goes before m_process, so the
    // folder would otherwise be removed under a running compositor.
    stop();
}

bool WestonServer::isInstalled()
{
    return !QStandardPaths::findExecutable(QLatin1String(kProgram)).isEmpty();
}

bool WestonServer::start(int timeoutMs)
{
    stop();
    m_error.clear();
    const QString program = QStandardPaths::findExecutable(QLatin1String(kProgram));
    if (program.isEmpty()) {
        m_error = QStringLiteral("weston not found in PATH (Debian package weston)");
        return false;
    }
    if (!m_runtimeDir.isValid()) {
        m_error = QStringLiteral("no temporary folder for the compositor");
        return false;
    }
    // Wayland clients refuse a runtime folder that others may read.
    QFile::setPermissions(m_runtimeDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The process id keeps names apart between test programs: process 4242 gets
    // talox-wayland-4242.
    m_socketName
        = QLatin1String(kSocketPrefix) + QString::number(QCoreApplication::applicationPid());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
    // Keeps the child from seeing an outer display, or the socket name that an earlier start() put
    // into this process's environment.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));

    // Whatever happens to the test, its compositor goes with it.
    QString startError;
    m_process = ServerProcess::launch(
        program,
        {QStringLiteral("--backend=headless-backend.so"),
         QStringLiteral("--socket=") + m_socketName, QStringLiteral("--idle-time=0"),
         QStringLiteral("--no-config"), QStringLiteral("--width=%1").arg(kScreenWidth),
         QStringLiteral("--height=%1").arg(kScreenHeight)},
        m_runtimeDir.filePath(QLatin1String(kLogName)), environment, timeoutMs, &startError);
    if (!m_process) {
        m_error = QStringLiteral("weston did not start: ") + startError;
        return false;
    }

    // The socket alone is not enough, as it can exist before the shell is started; the log is read
    // only once the socket is there.
    switch (ServerProcess::waitUntilReady(*m_process, timeoutMs, kPollIntervalMs, [this] {
        return QFileInfo::exists(m_runtimeDir.filePath(m_socketName)) && shellIsUp();
    })) {
    case ServerProcess::Wait::Ready:
        // Set only on success, so a failed start leaves this process's environment as it was.
        // stop() does not take these values back.
        qputenv("XDG_RUNTIME_DIR", m_runtimeDir.path().toLocal8Bit());
        qputenv("WAYLAND_DISPLAY", m_socketName.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "wayland");
        return true;
    case ServerProcess::Wait::Ended:
        m_error = QStringLiteral("weston ended at start:\n") + log();
        break;
    case ServerProcess::Wait::TimedOut:
        m_error = QStringLiteral("weston's socket %1 did not come within %2 ms:\n")
                      .arg(m_socketName)
                      .arg(timeoutMs)
            + log();
        break;
    }
    // Reached after both failures; m_error keeps its text, as stop() does not touch it.
    stop();
    return false;
}

bool WestonServer::shellIsUp() const
{
    // The name stays in the log, so this shows that the shell was started, not that it still runs.
    return log().contains(QLatin1String(kShellClient));
}

QString WestonServer::log() const
{
    return ServerProcess::readLog(m_runtimeDir.filePath(QLatin1String(kLogName)));
}

void WestonServer::stop()
{
    // Makes repeated calls harmless: start() and the destructor call this whether or not a process
    // exists.
    if (!m_process)
        return;
    ServerProcess::stop(*m_process, kStopTimeoutMs);
    m_process.reset();
}

bool WestonServer::isRunning() const
{
    // A compositor that ended by itself leaves m_process set until stop(), hence the look at its
    // state.
    return m_process && m_process->state() == QProcess::Running;
}

/*
 * Starts helper processes for tests, polls them, ends them and reads their logs. The caller owns
 * what launch() returns and passes it on to waitUntilReady() and stop(). The waits block the
 * calling thread.
 */
#include "serverprocess.h"

#include "config/qtcompat.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>

#include <sys/types.h>

namespace ServerProcess {

std::unique_ptr<QProcess> launch(const QString &program, const QStringList &arguments,
                                 const QString &logPath, const QProcessEnvironment &environment,
                                 int timeoutMs, QString *error)
{
    std::unique_ptr<QProcess> process = QtCompat::processEndingWithParent();
    if (!environment.isEmpty())
        process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardOutputFile(logPath);
    process->start(program, arguments);
    if (!process->waitForStarted(timeoutMs)) {
        *error = process->errorString();
        // The process object is destroyed on return, which is why its error text is copied out
        // first.
        return nullptr;
    }
    return process;
}

Wait waitUntilReady(const QProcess &process, int timeoutMs, int intervalMs,
                    const std::function<bool()> &ready, const std::function<bool()> &refused)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A timeout of 0 has expired at once: the result is TimedOut and ready() is never asked.
    while (!deadline.hasExpired()) {
        // Looked at before ready(), so Ended wins when both hold.
        if (process.state() != QProcess::Running || (refused && refused()))
            return Wait::Ended;
        if (ready())
            return Wait::Ready;
        QThread::msleep(static_cast<unsigned long>(intervalMs));
    }
    return Wait::TimedOut;
}

void stop(QProcess &process, int timeoutMs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const qint64 pid = process.processId();
    // kill() with a pid of 0 would signal the test's own process group.
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits again so that the killed process is reaped; stop() can thus take up to twice
        // timeoutMs.
        process.waitForFinished(timeoutMs);
    }
}

QString readLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLocal8Bit(file.readAll());
}

} // namespace ServerProcess

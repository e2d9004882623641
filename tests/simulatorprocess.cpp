#include "simulatorprocess.h"

#include "serverprocess.h"

#include <QtTest>

SimulatorProcess::SimulatorProcess(const QString &program)
{
    process.setProgram(program);
    // Standard output carries the first line; diagnostics pass through.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SimulatorProcess::~SimulatorProcess()
{
    stop();
}

bool SimulatorProcess::start(const QStringList &arguments, QIODevice::OpenMode mode,
                             QString *firstLine, QString *error)
{
    // A simulator that registers with a server (JACK) before it says it is
    // ready can miss the wait on a loaded machine: it is started once more.
    for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
        if (startOnce(arguments, mode, firstLine, error))
            return true;
        qWarning("%s, start %d of %d: %s", qPrintable(process.program()), attempt, kStartAttempts,
                 qPrintable(*error));
    }
    return false;
}

bool SimulatorProcess::startOnce(const QStringList &arguments, QIODevice::OpenMode mode,
                                 QString *firstLine, QString *error)
{
    process.setArguments(arguments);
    process.start(mode);
    if (!process.waitForStarted(kStartTimeoutMs)) {
        *error = process.errorString();
        return false;
    }
    const bool gotLine = QTest::qWaitFor([this] { return process.canReadLine() || !isRunning(); },
                                         kStartTimeoutMs);
    if (!gotLine || !process.canReadLine()) {
        *error = QStringLiteral("the simulator printed no first line");
        stop();
        return false;
    }
    *firstLine = QString::fromLocal8Bit(process.readLine()).trimmed();
    return true;
}

void SimulatorProcess::stop()
{
    ServerProcess::stop(process, kStopTimeoutMs);
}

bool SimulatorProcess::isRunning() const
{
    return process.state() == QProcess::Running;
}

#pragma once

#include <QIODevice>
#include <QProcess>
#include <QString>
#include <QStringList>

// A simulator run by a test: started with its switches, it announces itself
// on the first line of its standard output (its port's path or names), and
// is stopped by its process id (SIGTERM, then SIGKILL if it lingers).
class SimulatorProcess
{
public:
    explicit SimulatorProcess(const QString &program);
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // Starts the program and waits for its first line. `mode` ReadWrite keeps
    // its standard input open for its whole life (simulators that end when it
    // closes). A start that does not come up is tried once more (with a
    // warning); false with *error set when neither did.
    bool start(const QStringList &arguments, QIODevice::OpenMode mode, QString *firstLine,
               QString *error);
    void stop();
    bool isRunning() const;

    static constexpr int kStartTimeoutMs = 10000;
    static constexpr int kStartAttempts = 2;
    static constexpr int kStopTimeoutMs = 3000;

private:
    bool startOnce(const QStringList &arguments, QIODevice::OpenMode mode, QString *firstLine,
                   QString *error);

    QProcess process;
};

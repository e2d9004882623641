#pragma once

// Runs the simulated controller (taloxsim) for a test: starts it with the
// given behaviour switches, reads the path of its pseudo-terminal, gives the
// bytes it received and the image it stored, and stops it by its process id.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ControllerSim
{
public:
    ControllerSim();
    ~ControllerSim();
    ControllerSim(const ControllerSim &) = delete;
    ControllerSim &operator=(const ControllerSim &) = delete;

    // Starts the simulator with `switches` (see taloxsim --help); returns
    // false with errorText() set when it does not come up.
    bool start(const QStringList &switches = {});
    // Terminates the simulator (SIGTERM to its pid, then SIGKILL if needed).
    void stop();
    bool isRunning() const;

    // The serial port to open: the pseudo-terminal's slave side.
    const QString &portName() const { return slavePath; }
    const QString &errorText() const { return error; }

    // Every byte the simulator has received so far.
    QByteArray received() const;
    // Waits until the received bytes end with `tail`; false after timeoutMs.
    bool waitForReceivedTail(const QByteArray &tail, int timeoutMs = kDefaultWaitMs);
    // The last image received with "setconfig" (empty when none).
    QByteArray storedImage() const;

    // Writes a file into the fixture's temporary folder and returns its path,
    // e.g. for --config-file.
    QString writeFile(const QString &name, const QByteArray &bytes) const;

    static constexpr int kDefaultWaitMs = 5000;

private:
    QTemporaryDir folder;
    QProcess process;
    QString slavePath;
    QString error;
};

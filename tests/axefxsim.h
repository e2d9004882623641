#pragma once

// Runs the simulated AxeFx (axefxsim) for a test: starts it with the given
// behaviour switches, waits until its MIDI ports are open, gives the
// requests it received and stops it by its process id. The JACK server the
// test uses must be running (the simulator inherits JACK_DEFAULT_SERVER).

#include "simulatorprocess.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class AxeFxSim
{
public:
    AxeFxSim();
    ~AxeFxSim();
    AxeFxSim(const AxeFxSim &) = delete;
    AxeFxSim &operator=(const AxeFxSim &) = delete;

    // Starts the simulator with `switches` (see axefxsim --help); false with
    // errorText() set when it does not come up.
    bool start(const QStringList &switches = {});
    // SIGTERM to its pid, then SIGKILL if it does not end.
    void stop();
    bool isRunning() const;

    // Full names of the simulator's input and output ports.
    const QString &inPortName() const { return inPort; }
    const QString &outPortName() const { return outPort; }
    const QString &errorText() const { return error; }

    // The messages the simulator has received, one upper-case hex text
    // ("F0 00 01 74 ...") each, oldest first.
    QStringList received() const;
    // Waits until at least `count` messages have been received.
    bool waitForReceived(int count, int timeoutMs = kDefaultWaitMs) const;

    // Writes a file into the fixture's temporary folder and returns its path,
    // e.g. for --table.
    QString writeFile(const QString &name, const QByteArray &bytes) const;

    static constexpr int kDefaultWaitMs = 5000;

private:
    QTemporaryDir folder;
    SimulatorProcess process;
    QString inPort;
    QString outPort;
    QString error;
};

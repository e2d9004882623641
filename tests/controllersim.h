#pragma once

// Runs the simulated controller (taloxsim) for a test: starts it with the
// given behaviour switches, reads the path of its pseudo-terminal, gives the
// bytes it received and the image it stored, and stops it by its process id.
// For flashing: the 1200-baud touch that starts its boot loader, the boot
// loader's log and the flash content it wrote.

#include "simulatorprocess.h"

#include <QByteArray>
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

    // The boot-loader touch as the editor does it: the port opened at 1200
    // baud, held until the simulator has seen the speed (at most
    // kTouchHoldMs), closed. False when the port does not open.
    bool touchForBootLoader();
    // The boot loader's log: one line per command and mode change, among
    // them "1200-baud touch: boot loader started" and, after a reset with
    // boot-from-flash set, "reset: controller started, version <text>".
    QString bootLog() const;
    // Waits until the boot log contains `text` `count` times; false after
    // timeoutMs.
    bool waitForBootLog(const QString &text, int count = 1, int timeoutMs = kDefaultWaitMs);
    // The whole flash (512 KB) as the simulator last wrote it: at every
    // processor reset and when it stops, once its boot loader has run;
    // empty before that.
    QByteArray flashContent() const;

    // Whether the controller's port is listed on the simulated bus (see
    // taloxsim --reenumerate-delay-ms): true from the start until a reset
    // takes it off.
    bool isListed() const;
    // The user plugs the controller in again: its port is listed at once.
    void plugBack();

    static constexpr int kDefaultWaitMs = 5000;
    static constexpr int kTouchHoldMs = 500;
    static constexpr qint32 kTouchBaudRate = 1200;

private:
    QTemporaryDir folder;
    SimulatorProcess process;
    QString slavePath;
    QString error;
};

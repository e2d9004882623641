#pragma once

// A main window connected to a controller, for the tests of what the window
// does with it. The controller is one of two peers:
//   - InProcess: the scripted controller (ScriptedController) on a byte pipe
//     listed as its port, the window on a VirtualClock: no real time passes,
//     every timeout is reached by moving the clock;
//   - Simulator: the simulator process (taloxsim) on its pseudo-terminal, the
//     window on a ManualClock: end to end, over a real serial port.
// Both are described by the simulator's switches (see taloxsim --help); in
// process they are read into the controller's script (where the line speed
// slows the answers only).
//
// The waits below work on either peer: in process they move the virtual
// time (from deadline to deadline, the event loop run dry in between),
// against the simulator they run the event loop in real time.

#include "app/editorenvironment.h"
#include "windowprobe.h"

#include <QByteArray>
#include <QMetaType>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class Clock;
class ControllerSim;
class ListedPorts;
class MainWindow;
class ManualClock;
class ScriptedController;
class VirtualClock;

class ControllerWindow
{
public:
    enum class Peer { InProcess, Simulator };

    explicit ControllerWindow(Peer peer = Peer::InProcess);
    ~ControllerWindow();
    ControllerWindow(const ControllerWindow &) = delete;
    ControllerWindow &operator=(const ControllerWindow &) = delete;

    // Starts the controller with `switches`, lists its port and builds the
    // window in `environment` (the offline one when not given) with the
    // fixture's ports and clock. The window connects as at every start
    // (reading the configuration when the settings say so). Fails the
    // program when the simulator does not come up.
    MainWindow &open(const QStringList &switches = {});
    MainWindow &open(const QStringList &switches, EditorEnvironment environment);
    // The same in steps, for a test that lists other ports around the
    // controller's: the controller starts (false when the simulator does
    // not come up or the switches are wrong), its port is listed after the
    // ports listed so far, the window is built.
    bool start(const QStringList &switches = {});
    void plugController();
    MainWindow &openWindow(EditorEnvironment environment);
    // The window goes as at the editor's exit (the backlight level saved
    // when it changed); the controller stays, with what it received.
    void closeWindow();

    MainWindow &window() const { return *mainWindow; }
    WindowProbe probe() const;
    Peer peer() const { return peerKind; }
    bool inProcess() const { return peerKind == Peer::InProcess; }

    // The serial ports as the window's lister shows them: clear them to
    // unplug the controller, put them back to plug it in again.
    ListedPorts &ports() const { return *lister; }
    const std::shared_ptr<ListedPorts> &sharedPorts() const { return lister; }
    // The controller's port name.
    QString portName() const;
    // The window's clock; exactly one of the two below is not null.
    Clock *clock() const;
    VirtualClock *virtualClock() const { return virtualTime.get(); }
    ManualClock *manualClock() const { return manualTime.get(); }
    // The peer itself (null when it is the other kind).
    ScriptedController *scripted() const { return scriptedPeer.get(); }
    ControllerSim *simulator() const { return simulatorPeer.get(); }

    // Writes a file into the fixture's temporary folder and returns its
    // path, e.g. for --config-file.
    QString writeFile(const QString &name, const QByteArray &bytes) const;

    // Every byte the controller has received so far (in process: all that
    // was written, delivered first).
    QByteArray received();
    // The last image received with "setconfig" (empty when none).
    QByteArray storedImage();
    // The controller goes away (its process ends, or in process it hangs up).
    void stopController();

    // Until `done` holds: false when it does not within a minute of real
    // time (Simulator) or ten minutes of the clock's (InProcess), or when
    // nothing is left in process that could make it hold.
    bool waitUntil(const std::function<bool()> &done);
    // Until what the controller received ends with `tail`.
    bool waitForReceivedTail(const QByteArray &tail);
    // Until no exchange runs or waits for its turn.
    bool waitForExchanges();
    // Runs the window's "Get configuration" to its end (its questions
    // answered as the test arranged): true when the record was replaced.
    bool getConfiguration();
    // Moves the clock by `ms`: in process the timers falling due fire on the
    // way, against the simulator they fire from the event loop.
    void advance(qint64 ms);

    // How many waits for the controller's data have run out on the clock.
    int dataWaitsRunOut() const;

    static constexpr int kRealWaitMs = 60000;

private:
    const Peer peerKind;
    QTemporaryDir folder;
    std::unique_ptr<VirtualClock> virtualTime;
    std::unique_ptr<ManualClock> manualTime;
    std::unique_ptr<ScriptedController> scriptedPeer;
    std::unique_ptr<ControllerSim> simulatorPeer;
    std::shared_ptr<ListedPorts> lister;
    std::unique_ptr<MainWindow> mainWindow;
};

Q_DECLARE_METATYPE(ControllerWindow::Peer)

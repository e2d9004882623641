// taloxsim [options]
//
// A simulated TALOX controller for tests and for trying the editor without
// hardware. Creates a pseudo-terminal, prints the path of its slave side on
// the first line of standard output and then answers the controller's serial
// commands on it until SIGTERM or SIGINT arrives or standard input reaches its
// end (run it with standard input kept open, for example from a pipe).
// Opening the port at 1200 baud and closing it again starts the processor's
// SAM-BA boot loader, which bossac (with --usb-port=false) can flash; after a
// reset with boot-from-flash set the controller answers again, with the
// version found in the new flash. See --help for the behaviour switches.
// Exits with 1 when the terminal or a named file cannot be set up.

#include "controllersimulator.h"
#include "pseudoterminal.h"
#include "shutdownwatcher.h"
#include "simulatoroptions.h"

#include <QCoreApplication>

#include <cstdio>

namespace {
constexpr int kExitFailure = 1;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("taloxsim"));

    SimulatorOptions options;
    if (!parseSimulatorOptions(QCoreApplication::arguments(), &options))
        return kExitFailure;

    PseudoTerminal terminal;
    if (!terminal.open()) {
        std::fprintf(stderr, "taloxsim: %s\n", qPrintable(terminal.errorText()));
        return kExitFailure;
    }
    ShutdownWatcher watcher;
    if (!watcher.install()) {
        std::fprintf(stderr, "taloxsim: cannot install the signal handlers\n");
        return kExitFailure;
    }
    ControllerSimulator simulator(terminal, options);
    if (!simulator.start())
        return kExitFailure;

    std::printf("%s\n", qPrintable(terminal.slavePath()));
    std::fflush(stdout);
    return app.exec();
}

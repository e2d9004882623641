// axefxsim [options]
//
// A simulated AxeFx for the parameter harvest's tests and for trying the
// harvest without the device. Opens a MIDI input and an output port whose
// names contain "AXE" (unless told otherwise), prints one line
//   READY<tab><input port's full name><tab><output port's full name>
// on standard output once both are open, and then answers the identify,
// parameter-information and value-names requests until SIGTERM or SIGINT
// arrives or the process that started it ends. See --help for the switches.
// Exits with 1 when the ports or a named file cannot be set up.

#include "axefxsimulator.h"
#include "simoptions.h"
#include "simtable.h"

#include <QCoreApplication>

#include <atomic>
#include <csignal>
#include <cstdio>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

namespace {

constexpr int kExitFailure = 1;
// What --write-table covers: every block id and the parameter ids in use.
constexpr int kFirstBlock = 100;
constexpr int kLastBlock = 170;
constexpr int kLastParam = 127;

std::atomic<bool> stopRequested{false};

void requestStop(int)
{
    stopRequested.store(true);
}

} // namespace

int main(int argc, char *argv[])
{
#if defined(__linux__)
    // A test that dies must not leave its simulator behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("axefxsim"));

    SimOptions options;
    if (!parseSimOptions(QCoreApplication::arguments(), &options))
        return kExitFailure;

    SimTable table(options.seed);
    for (const QString &file : qAsConst(options.tableFiles)) {
        if (!table.load(file)) {
            std::fprintf(stderr, "axefxsim: %s\n", qPrintable(table.errorText()));
            return kExitFailure;
        }
    }
    if (!options.writeTableFile.isEmpty()
        && !table.save(options.writeTableFile, kFirstBlock, kLastBlock, kLastParam)) {
        std::fprintf(stderr, "axefxsim: cannot write %s\n", qPrintable(options.writeTableFile));
        return kExitFailure;
    }

    AxeFxSimulator simulator(options, table);
    if (!simulator.open()) {
        std::fprintf(stderr, "axefxsim: %s\n", qPrintable(simulator.errorText()));
        return kExitFailure;
    }
    std::printf("READY\t%s\t%s\n", qPrintable(simulator.inPortFullName()),
                qPrintable(simulator.outPortFullName()));
    std::fflush(stdout);

    simulator.run(stopRequested);
    return 0;
}

/*
 * Turns SIGTERM, SIGINT and the end of standard input into a normal exit of the Qt event loop.
 * install() creates a pipe, points both signals at a handler that writes into it, and watches the
 * pipe's read end and standard input with socket notifiers; either one leads to
 * QCoreApplication::quit().
 */
#include "shutdownwatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The handler only writes a byte into this pipe; the event loop does the rest.
int signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // write() may be called in a signal handler, Qt functions may not.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

constexpr int kReadChunk = 256;

} // namespace

ShutdownWatcher::ShutdownWatcher(QObject *parent)
    : QObject(parent)
{ }

ShutdownWatcher::~ShutdownWatcher()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

bool ShutdownWatcher::install()
{
    // The pipe must exist before the handlers do, and O_NONBLOCK keeps a full pipe from blocking
    // the handler.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action
    { };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGTERM, &action, nullptr) != 0 || ::sigaction(SIGINT, &action, nullptr) != 0)
        return false;
    signalNotifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(signalNotifier, &QSocketNotifier::activated, this, &ShutdownWatcher::onSignal);

    stdinNotifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(stdinNotifier, &QSocketNotifier::activated, this, &ShutdownWatcher::onStdin);
    return true;
}

void ShutdownWatcher::onSignal()
{
    QCoreApplication::quit();
}

void ShutdownWatcher::onStdin()
{
    char buffer[kReadChunk];
    const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Input is ignored; its end (or a broken descriptor) ends the simulator.
    if (read <= 0 && !(read < 0 && errno == EINTR)) {
        // A descriptor at its end stays readable, so the notifier would fire again and again until
        // the loop ends.
        stdinNotifier->setEnabled(false);
        QCoreApplication::quit();
    }
}

/*
 * Creates the pseudo-terminal pair step by step and holds both descriptors until destruction. Each
 * failing step of open() returns through fail(), and whatever was opened before it stays with the
 * object for the destructor to close.
 */
#include "pseudoterminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

PseudoTerminal::~PseudoTerminal()
{
    if (slave >= 0)
        ::close(slave);
    if (master >= 0)
        ::close(master);
}

// Must run before any other call that may change errno; returns false so that open() can return it
// directly.
bool PseudoTerminal::fail(const char *step)
{
    error = QStringLiteral("%1: %2").arg(QString::fromLatin1(step),
                                         QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}

bool PseudoTerminal::open()
{
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return fail("posix_openpt");
    if (::grantpt(master) != 0)
        return fail("grantpt");
    if (::unlockpt(master) != 0)
        return fail("unlockpt");
    const char *name = ::ptsname(master);
    if (!name)
        return fail("ptsname");
    // ptsname() may return a static buffer, so the path is copied.
    path = QString::fromLocal8Bit(name);

    slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave < 0)
        return fail("open slave");
    // Raw: no echo, no line editing, no newline translation.
    termios settings{};
    if (::tcgetattr(slave, &settings) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&settings);
    if (::tcsetattr(slave, TCSANOW, &settings) != 0)
        return fail("tcsetattr");

    // Non-blocking, so a full or empty terminal cannot stall the event loop.
    const int flags = ::fcntl(master, F_GETFL);
    if (flags < 0 || ::fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail("fcntl");
    return true;
}

// A failed query also counts as 0.
int PseudoTerminal::unreadBySlave() const
{
    int count = 0;
    return ::ioctl(slave, FIONREAD, &count) == 0 ? count : 0;
}

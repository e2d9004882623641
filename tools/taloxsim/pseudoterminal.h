#pragma once

// A pseudo-terminal pair in raw mode: the simulator talks on the master side,
// the editor opens the slave as its serial port. The simulator keeps its own
// descriptor of the slave open, so the pair survives the editor closing and
// reopening the port.

#include <QByteArray>
#include <QString>

class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Creates the pair; on failure errorText() says why.
    bool open();
    int masterFd() const { return master; }
    // Bytes written on the master side that the slave's reader has not read yet.
    int unreadBySlave() const;
    const QString &slavePath() const { return path; }
    const QString &errorText() const { return error; }

private:
    bool fail(const char *step);

    int master = -1;
    int slave = -1;
    QString path;
    QString error;
};

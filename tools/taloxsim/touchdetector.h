#pragma once

// Watches the line speed that the other side of the pseudo-terminal has set
// and reports the boot-loader touch: the port opened at 1200 baud and closed
// again. A pseudo-terminal carries no DTR, so the close shows as the speed
// leaving 1200 baud: the serial library puts back the settings it found when
// it closes the port, and a flasher that opens the port next sets its own
// speed before it sends anything.

#include <QObject>

class QTimer;

class TouchDetector : public QObject
{
    Q_OBJECT

public:
    // `terminalFd` is any descriptor of the pair (the master side reports
    // the slave's settings).
    explicit TouchDetector(int terminalFd, QObject *parent = nullptr);
    void start();

signals:
    // The speed has just been set to 1200 baud: the touch has begun.
    void touchBegun();
    void touched();

private:
    void poll();

    const int terminalFd;
    QTimer *timer = nullptr;
    bool atTouchSpeed = false;
};

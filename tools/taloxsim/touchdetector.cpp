/*
 * Polls the terminal's output speed every 10 ms once start() has been called, and emits a signal
 * when it changes to or from 1200 baud. atTouchSpeed holds the last state seen, so a steady speed
 * emits nothing.
 */
#include "touchdetector.h"

#include <QTimer>

#include <termios.h>

namespace {
// The touch holds the speed for 500 ms; checking this often cannot miss it.
constexpr int kPollMs = 10;
constexpr speed_t kTouchSpeed = B1200;
} // namespace

TouchDetector::TouchDetector(int terminalFd, QObject *parent)
    : QObject(parent)
    , terminalFd(terminalFd)
{ }

void TouchDetector::start()
{
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TouchDetector::poll);
    timer->start(kPollMs);
}

void TouchDetector::poll()
{
    // A failed query counts as no change.
    termios settings{};
    if (::tcgetattr(terminalFd, &settings) != 0)
        return;
    const bool touching = ::cfgetospeed(&settings) == kTouchSpeed;
    if (touching == atTouchSpeed)
        return;
    atTouchSpeed = touching;
    if (touching)
        emit touchBegun();
    else
        emit touched();
}

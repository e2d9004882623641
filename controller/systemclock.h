#pragma once

// The system's clock: QElapsedTimer's monotonic time, QThread::msleep, the
// device's own waits and QTimer.

#include "clock.h"

class SystemClock : public Clock
{
public:
    qint64 nowMs() const override;
    void sleep(int ms) override;
    bool waitForReadyRead(QIODevice &device, int ms) override;
    bool waitForBytesWritten(QIODevice &device, int ms) override;
    ClockTimer *createTimer(Qt::TimerType type, QObject *parent) override;
};

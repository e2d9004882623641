#pragma once

// A ClockTimer on the system clock: a QTimer of the given precision.

#include "clocktimer.h"

class QTimer;

class SystemClockTimer : public ClockTimer
{
    Q_OBJECT

public:
    explicit SystemClockTimer(Qt::TimerType type, QObject *parent = nullptr);

    void setSingleShot(bool singleShot) override;
    bool isSingleShot() const override;
    void setInterval(int ms) override;
    int interval() const override;
    void start() override;
    void stop() override;
    bool isActive() const override;

private:
    QTimer *timer;
};

#pragma once

#include <QWidget>

class Clock;
class QLabel;
class QProgressBar;

// The harvest's progress: the slot being asked for above a bar. A
// top-level, non-modal window with the application's style. It follows the
// slots at the pace of the screen: a slot reported less than 50 ms after the
// one shown is skipped, except the last one of the range.
class HarvestProgressWindow : public QWidget
{
    Q_OBJECT
public:
    // `clock` (the system's when null) paces the updates.
    explicit HarvestProgressWindow(QWidget *parent = nullptr, Clock *clock = nullptr);

    void setRange(int minimum, int maximum);
    void setSlot(const QString &label, int value);

private:
    Clock *clock;
    QLabel *label;
    QProgressBar *bar;
    qint64 shownAtMs = 0;
    bool anyShown = false;
};

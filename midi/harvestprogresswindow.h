#pragma once

#include <QWidget>

class Clock;
class QLabel;
class QProgressBar;
class QPushButton;

// The harvest's progress: the slot being asked for above a bar, and a
// Cancel button. A top-level window with the application's style (the
// harvest makes it window-modal over the editor). It follows the slots at
// the pace of the screen: a slot reported less than 50 ms after the one
// shown is skipped, except the last one of the range. Closing it while
// Cancel is enabled asks for cancelling too.
class HarvestProgressWindow : public QWidget
{
    Q_OBJECT
public:
    // `clock` (the system's when null) paces the updates.
    explicit HarvestProgressWindow(QWidget *parent = nullptr, Clock *clock = nullptr);

    void setRange(int minimum, int maximum);
    void setSlot(const QString &label, int value);
    void setCancelEnabled(bool enabled);

signals:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Clock *clock;
    QLabel *label;
    QProgressBar *bar;
    QPushButton *cancelButton;
    qint64 shownAtMs = 0;
    bool anyShown = false;
};

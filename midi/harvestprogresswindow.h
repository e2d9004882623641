#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The harvest's progress: the slot being asked for above a bar. A
// top-level, non-modal window with the application's style.
class HarvestProgressWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HarvestProgressWindow(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    void setSlot(const QString &label, int value);

private:
    QLabel *label;
    QProgressBar *bar;
};

#pragma once

#include <QObject>

class QWidget;

// Start-up timing for the benchmarks: when the environment variable
// TALOXEDIT_FIRST_FRAME_REPORT is set, the first time `window` has been
// painted one line goes to standard output,
//   first-frame <monotonic clock, ns> <peak resident memory, kB> <width> <height>
// and the program then ends its event loop. Otherwise nothing is installed.
class FirstFrameReport : public QObject
{
    Q_OBJECT
public:
    static void installIfRequested(QWidget *window);

private:
    explicit FirstFrameReport(QWidget *window);
    void report();
    void quitWhenLoopRuns();

    QWidget *window;
};

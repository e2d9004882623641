/*
 * Measures start-up on request: once the window's first frame is painted, report() prints the
 * time, peak memory and window size, then quitWhenLoopRuns() ends the event loop. The reporter is
 * a child of the window it measures.
 */
#include "firstframereport.h"

#include "app/afterfirstframe.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace {
const char *const kReportVariable = "TALOXEDIT_FIRST_FRAME_REPORT";
constexpr long long kNanosecondsPerSecond = 1000000000LL;
} // namespace

void FirstFrameReport::installIfRequested(QWidget *window)
{
    // A variable that is set but empty counts as not set.
    if (qEnvironmentVariableIsEmpty(kReportVariable))
        return;
    auto *reporter = new FirstFrameReport(window);
    AfterFirstFrame::call(window, [reporter] { reporter->report(); });
}

FirstFrameReport::FirstFrameReport(QWidget *window)
    : QObject(window)
    , window(window)
{ }

void FirstFrameReport::report()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // 12 s and 345 ns print as 12000000345; the cast widens the seconds before they are
    // multiplied.
    std::printf("first-frame %lld %ld %d %d\n",
                static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec,
                usage.ru_maxrss, window->width(), window->height());
    // Standard output into a pipe is block-buffered; the flush hands the line over now instead of
    // at exit.
    std::fflush(stdout);
    quitWhenLoopRuns();
}

void FirstFrameReport::quitWhenLoopRuns()
{
    // A frame painted while the window is still being set up (from
    // processEvents()) comes before the event loop, where quit() is lost.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::quit();
    else
        QTimer::singleShot(0, this, &FirstFrameReport::quitWhenLoopRuns);
}

#pragma once

// One parameter harvest from start to end, without a window: finds and
// identifies the AxeFx, walks the catalogue (ParameterHarvest) and hands
// the tables on. Driven by the MIDI input's messages and the clock's
// timers; it never waits. The ports are open only while the job runs: they
// close on every way out, before harvested() or ended() is emitted. A
// job runs one harvest at a time.

#include <QObject>
#include <QString>

#include <memory>

class ActivityReport;
class AxeFxLink;
class Clock;
class ParamInfoTables;
class ParameterHarvest;

class HarvestJob : public QObject
{
    Q_OBJECT

public:
    // `report` (which must outlive the job) takes the log line and the
    // question of a missing device; time runs on `clock` (null: the
    // system's).
    explicit HarvestJob(ActivityReport &report, Clock *clock = nullptr, QObject *parent = nullptr);
    ~HarvestJob() override;

    // Starts a harvest; false, and nothing happens, while one runs.
    bool start();
    // Stops the harvest under way: both ports close, nothing is handed on,
    // one log line says so. Nothing happens when none runs.
    void cancel();
    bool isRunning() const { return running; }

signals:
    // The device answered; the walk begins.
    void walkStarted();
    // The walk's progress (see ParameterHarvest).
    void rangeChanged(int minimum, int maximum);
    void slotStarted(const QString &label, int value);
    // The walk is over and the ports are closed; the tables are the
    // receiver's to write.
    void harvested(const ParamInfoTables &tables);
    // The job is over, whichever way (after harvested() when there was one).
    void ended();

private:
    void onDiscovered(bool found);
    void onWalkFinished();
    // Closes the ports; the link and the walk go once control is back in
    // the event loop (this may run inside one of their callbacks).
    void releaseLink();
    void end();

    ActivityReport &report;
    Clock *clock;
    bool running = false;
    std::unique_ptr<AxeFxLink> link;
    std::unique_ptr<ParameterHarvest> walk;
};

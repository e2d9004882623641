#pragma once

#include <QObject>
#include <QPointer>

class ActivityReport;
class Clock;
class HarvestJob;
class HarvestProgressWindow;
class ParamInfoTables;
class WindowServices;

// The front-panel picture: a click opens the maker's web page; a click with
// Ctrl and Shift held harvests the parameter descriptions of a connected
// AxeFx (a HarvestJob) and writes them as the firmware's "ParamsInfos.h".
// The window's side of it: the progress window, window-modal over the
// editor while the harvest runs, with its Cancel button, and the file step.
class HarvestCommand : public QObject
{
    Q_OBJECT
public:
    // The job reports through `report`; time runs on `clock` (null: the
    // system's).
    HarvestCommand(WindowServices &window, ActivityReport &report, Clock *clock = nullptr,
                   QObject *parent = nullptr);
    ~HarvestCommand() override;

    void onLinkClicked();
    // Starts a harvest; false while one runs (nothing else happens then).
    bool startHarvest();
    bool isRunning() const;
    // The harvest's job (for its signals).
    HarvestJob &job() const { return *harvestJob; }

    // The file step, on its own so that it can also run without a device:
    // asks where to put the header, proposing "ParamsInfos.h" in the folder
    // of the last header written, writes it and reports the outcome in the
    // log. A cancelled dialog writes nothing and says nothing. True when the
    // header was written.
    bool saveHeader(const ParamInfoTables &tables);

signals:
    // A harvest started by startHarvest() is over, its file step included.
    void finished();

private:
    void showProgress();
    void onHarvested(const ParamInfoTables &tables);
    void onEnded();

    WindowServices &window;
    Clock *clock;
    HarvestJob *harvestJob;
    QPointer<HarvestProgressWindow> progress;
};

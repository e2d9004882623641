/*
 * Runs one harvest as a chain of callbacks. start() creates the link and asks it to discover, the
 * answer builds a walk on that link, and the walk's finish passes a copy of the tables on.
 * Success, a missing device and cancel() share one closing order: releaseLink(), then the report
 * or signal, then end().
 */
#include "harvestjob.h"

#include "config/activityreport.h"
#include "config/userrequest.h"
#include "midi/axefxlink.h"
#include "midi/parameterharvest.h"
#include "midi/paraminfos.h"

HarvestJob::HarvestJob(ActivityReport &report, Clock *clock, QObject *parent)
    : QObject(parent)
    , report(report)
    , clock(clock)
{
    setObjectName(QStringLiteral("harvestJob"));
}

HarvestJob::~HarvestJob()
{
    if (walk)
        walk->cancel();
    // The link closes its ports as it goes.
}

bool HarvestJob::start()
{
    if (running)
        return false;
    running = true;
    link = std::make_unique<AxeFxLink>(clock);
    link->discover([this](bool found) { onDiscovered(found); });
    return true;
}

void HarvestJob::onDiscovered(bool found)
{
    if (!found) {
        releaseLink();
        report.ask(
            new UserRequest(UserRequest::Icon::Information, tr("Error"), tr("No AxeFX connected")));
        end();
        return;
    }
    walk = std::make_unique<ParameterHarvest>(*link);
    connect(walk.get(), &ParameterHarvest::rangeChanged, this, &HarvestJob::rangeChanged);
    connect(walk.get(), &ParameterHarvest::slotStarted, this, &HarvestJob::slotStarted);
    connect(walk.get(), &ParameterHarvest::finished, this, &HarvestJob::onWalkFinished);
    emit walkStarted();
    // A receiver of walkStarted() may call cancel(), which leaves `walk` null.
    if (running)
        walk->start();
}

void HarvestJob::onWalkFinished()
{
    const ParamInfoTables tables = walk->tables();
    releaseLink();
    emit harvested(tables);
    end();
}

void HarvestJob::cancel()
{
    if (!running)
        return;
    // The walk outlives this call, as releaseLink() only schedules its deletion; cancelling makes
    // it ignore late answers.
    if (walk)
        walk->cancel();
    releaseLink();
    report.appendLog(tr("Parameter harvest cancelled: nothing written"));
    end();
}

void HarvestJob::releaseLink()
{
    if (link)
        link->close();
    // Called from within a reply of the link or a report of the walk: both
    // go when that call is over.
    if (walk)
        walk.release()->deleteLater();
    if (link)
        link.release()->deleteLater();
}

void HarvestJob::end()
{
    // Cleared before ended(), so that a receiver can start the next harvest at once.
    running = false;
    emit ended();
}

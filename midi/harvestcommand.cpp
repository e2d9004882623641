/*
 * Starts a parameter harvest from a link click and turns its result into a header file. The job's
 * signals drive the rest: the start of the walk opens the progress window, the harvested tables go
 * to a save dialog and then to disk, and the end of the job closes the window and emits
 * finished(). An ordinary click opens a web page instead.
 */
#include "harvestcommand.h"

#include "config/settingskeys.h"
#include "dialogs/filedialogs.h"
#include "dialogs/windowservices.h"
#include "midi/harvestjob.h"
#include "midi/harvestprogresswindow.h"
#include "midi/paraminfos.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

namespace {
const char kProposedFileName[] = "/ParamsInfos.h";

// Both keys must be held; further modifiers do not matter.
bool harvestRequested()
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    return modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::ShiftModifier);
}

bool writeFile(const QString &path, const QByteArray &text)
{
    // No text-mode translation: the header has single line feeds.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written = file.write(text) == text.size();
    file.close();
    // Buffered data may reach the disk only on closing, so the error state is read after close()
    // to catch a late failure.
    return written && file.error() == QFileDevice::NoError;
}
} // namespace

HarvestCommand::HarvestCommand(WindowServices &window, ActivityReport &report, Clock *clock,
                               QObject *parent)
    : QObject(parent)
    , window(window)
    , clock(clock)
    , harvestJob(new HarvestJob(report, clock, this))
{
    setObjectName(QStringLiteral("harvestCommand"));
    connect(harvestJob, &HarvestJob::walkStarted, this, &HarvestCommand::showProgress);
    connect(harvestJob, &HarvestJob::harvested, this, &HarvestCommand::onHarvested);
    connect(harvestJob, &HarvestJob::ended, this, &HarvestCommand::onEnded);
}

HarvestCommand::~HarvestCommand()
{
    // The window is created for the dialog parent and not as a child of this object, so it is
    // deleted here.
    delete progress;
}

bool HarvestCommand::isRunning() const
{
    return harvestJob->isRunning();
}

bool HarvestCommand::saveHeader(const ParamInfoTables &tables)
{
    const QString path = FileDialogs::saveFileName(
        window.dialogParent(), tr("Please select the destination H file"),
        SettingsKeys::kLastHFolder, tr("Header Files (*.h)"), QLatin1String(kProposedFileName));
    // Without a path nothing is written or logged.
    if (path.isEmpty())
        return false;
    if (!writeFile(path, tables.headerText())) {
        window.appendLog(tr("Could not write ") + path);
        return false;
    }
    // Non-finite values are reported in the log but do not stop the header from counting as
    // written.
    for (const QString &line : tables.nonFiniteValues())
        window.appendLog(line);
    window.appendLog(tr("Header file ") + path + tr(" written"));
    FileDialogs::rememberFolder(SettingsKeys::kLastHFolder, path);
    return true;
}

void HarvestCommand::onLinkClicked()
{
    if (!harvestRequested()) {
        QDesktopServices::openUrl(QUrl(QStringLiteral(TALOX_MAKER_WEB_PAGE), QUrl::TolerantMode));
        return;
    }
    startHarvest();
}

bool HarvestCommand::startHarvest()
{
    return harvestJob->start();
}

void HarvestCommand::showProgress()
{
    // Removes a window left from an earlier walk, so that one at most is connected to the job.
    delete progress;
    // Window-modal over the editor: nothing can be edited while the harvest
    // runs, and the event loop goes on as usual.
    progress = new HarvestProgressWindow(window.dialogParent(), clock);
    progress->setWindowModality(Qt::WindowModal);
    connect(harvestJob, &HarvestJob::rangeChanged, progress, &HarvestProgressWindow::setRange);
    connect(harvestJob, &HarvestJob::slotStarted, progress, &HarvestProgressWindow::setSlot);
    connect(progress, &HarvestProgressWindow::cancelRequested, harvestJob, &HarvestJob::cancel);
    progress->show();
}

void HarvestCommand::onHarvested(const ParamInfoTables &tables)
{
    // The walk is over: only the file is left to choose.
    if (progress)
        progress->setCancelEnabled(false);
    saveHeader(tables);
}

void HarvestCommand::onEnded()
{
    if (progress) {
        progress->close();
        // Deferred deletion lets a call still running inside the window, such as one emitting
        // cancelRequested, return first.
        progress->deleteLater();
    }
    emit finished();
}

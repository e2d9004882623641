#include "harvestcommand.h"

#include "config/settingskeys.h"
#include "dialogs/filedialogs.h"
#include "dialogs/windowservices.h"
#include "midi/axefxlink.h"
#include "midi/harvestprogresswindow.h"
#include "midi/parameterharvest.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

namespace {
const char kProposedFileName[] = "/ParamsInfos.h";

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
    return written && file.error() == QFileDevice::NoError;
}

// Sets a flag for the lifetime of a scope.
class RunningFlag
{
public:
    explicit RunningFlag(bool &flag)
        : flag(flag)
    {
        flag = true;
    }
    ~RunningFlag() { flag = false; }
    RunningFlag(const RunningFlag &) = delete;
    RunningFlag &operator=(const RunningFlag &) = delete;

private:
    bool &flag;
};
} // namespace

HarvestCommand::HarvestCommand(WindowServices &window, QObject *parent)
    : QObject(parent)
    , window(window)
{
    setObjectName(QStringLiteral("harvestCommand"));
}

bool HarvestCommand::saveHeader(const ParamInfoTables &tables)
{
    const QString path = FileDialogs::saveFileName(
        window.dialogParent(), tr("Please select the destination H file"),
        SettingsKeys::kLastHFolder, tr("Header Files (*.h)"), QLatin1String(kProposedFileName));
    if (path.isEmpty())
        return false;
    if (!writeFile(path, tables.headerText())) {
        window.appendLog(tr("Could not write ") + path);
        return false;
    }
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
    if (running)
        return;
    harvest();
}

void HarvestCommand::harvest()
{
    RunningFlag flag(running);

    // Closes and destroys the ports on every way out.
    AxeFxLink link;
    if (!link.discover()) {
        window.message(QMessageBox::Information, tr("Error"), tr("No AxeFX connected"));
        return;
    }

    HarvestProgressWindow progress;
    saveHeader(harvestWithProgress(link, progress));
    progress.close();
}

ParamInfoTables HarvestCommand::harvestWithProgress(AxeFxLink &link,
                                                    HarvestProgressWindow &progress)
{
    progress.show();
    ParameterHarvest harvest(link);
    connect(&harvest, &ParameterHarvest::rangeChanged, &progress, &HarvestProgressWindow::setRange);
    connect(&harvest, &ParameterHarvest::slotStarted, &progress, &HarvestProgressWindow::setSlot);
    return harvest.run();
}

// The front-panel picture: a click opens the maker's web page; a click with
// Ctrl and Shift held harvests the parameter descriptions of a connected
// AxeFx and writes them as the firmware's "ParamsInfos.h".

#include "midi/mainwindow_harvest.h"

#include "app/mainwindow.h"
#include "app/settingskeys.h"
#include "midi/axefxlink.h"
#include "midi/parameterharvest.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const char kProposedFileName[] = "/ParamsInfos.h";

// The harvest's waits keep the window usable, so the picture can be clicked
// again meanwhile; only one harvest may hold the MIDI ports.
bool harvestRunning = false;

class HarvestGuard
{
public:
    HarvestGuard() { harvestRunning = true; }
    ~HarvestGuard() { harvestRunning = false; }
    HarvestGuard(const HarvestGuard &) = delete;
    HarvestGuard &operator=(const HarvestGuard &) = delete;
};

// The harvest's progress: the slot being asked for above a bar. A
// top-level, non-modal window with the application's style.
struct ProgressWindow
{
    QWidget window;
    QLabel *label;
    QProgressBar *bar;

    ProgressWindow()
        : label(new QLabel(&window))
        , bar(new QProgressBar(&window))
    {
        window.setObjectName(QStringLiteral("harvestProgress"));
        window.setStyle(QApplication::style());
        window.setStyleSheet(qApp->styleSheet());
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(label);
        layout->addWidget(bar);
    }
};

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

} // namespace

bool HarvestFile::saveHeader(MainWindow &window, const ParamInfoTables &tables)
{
    QSettings settings;
    const QString path = QFileDialog::getSaveFileName(
        &window, MainWindow::tr("Please select the destination H file"),
        settings.value(SettingsKeys::kLastHFolder).toString() + QLatin1String(kProposedFileName),
        MainWindow::tr("Header Files (*.h)"));
    if (path.isEmpty())
        return false;
    if (!writeFile(path, tables.headerText())) {
        window.appendLog(QStringLiteral("Could not write ") + path);
        return false;
    }
    for (const QString &line : tables.nonFiniteValues())
        window.appendLog(line);
    window.appendLog(QStringLiteral("Header file ") + path + QStringLiteral(" written"));
    settings.setValue(SettingsKeys::kLastHFolder, QFileInfo(path).absolutePath());
    return true;
}

void MainWindow::onLinkClicked()
{
    if (!harvestRequested()) {
        QDesktopServices::openUrl(QUrl(QStringLiteral(TALOX_MAKER_WEB_PAGE), QUrl::TolerantMode));
        return;
    }
    if (harvestRunning)
        return;
    HarvestGuard guard;

    // Closes and destroys the ports on every way out.
    AxeFxLink link;
    if (!link.discover()) {
        QMessageBox::information(this, tr("Error"), tr("No AxeFX connected"), QMessageBox::Ok);
        return;
    }

    ProgressWindow progress;
    progress.window.show();
    ParameterHarvest harvest(link);
    connect(&harvest, &ParameterHarvest::rangeChanged, progress.bar,
            [&progress](int minimum, int maximum) {
                progress.bar->setRange(minimum, maximum);
                progress.bar->setValue(minimum);
            });
    connect(&harvest, &ParameterHarvest::slotStarted, progress.bar,
            [&progress](const QString &label, int value) {
                progress.label->setText(label);
                progress.bar->setValue(value);
            });
    const ParamInfoTables tables = harvest.run();

    HarvestFile::saveHeader(*this, tables);
    progress.window.close();
}

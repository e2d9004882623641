// Menus, toolbar and options of the main window.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/settingskeys.h"
#include "dialogs/mywidgetaction.h"

#include <QLabel>
#include <QMessageBox>
#include <QShortcut>
#include <QSlider>

namespace {
constexpr int kLightMinimum = 0;
constexpr int kLightMaximum = 255;
constexpr int kLightSliderWidth = 150;
const char *const kHiddenMenuShortcut = "Ctrl+Shift+D";
} // namespace

// Commands are wired through triggered(), which setChecked() does not emit, and options through
// toggled(), which fires on each change of the check state whether the user or code made it. That
// is why the option slots below test where a change came from before they touch the record.
// Running this twice would connect each entry twice, and a command would then run two times per
// click.
void MainWindow::connectActions()
{
    Ui::MainWindow &f = *ui;
    connect(f.actionUpgrade_firmware, &QAction::triggered, this, &MainWindow::flashFirmware);
    connect(f.actionUpgrade_from_file, &QAction::triggered, this,
            &MainWindow::flashFirmwareFromFile);
    connect(f.actionCheck_for_updates, &QAction::triggered, this, &MainWindow::checkUpdate);
    connect(f.actionReset_TALOX, &QAction::triggered, this, &MainWindow::resetTALOX);
    connect(f.actionGet_configuration, &QAction::triggered, this, &MainWindow::getConfiguration);
    connect(f.actionSet_configuration, &QAction::triggered, this, &MainWindow::setConfiguration);
    connect(f.actionGet_log, &QAction::triggered, this, &MainWindow::showLog);
    connect(f.actionReset_configuration, &QAction::triggered, this,
            &MainWindow::createDefaultConfig);
    connect(f.actionEmpty_configuration, &QAction::triggered, this, &MainWindow::createEmptyConfig);
    connect(f.actionLoad_configuration, &QAction::triggered, this, &MainWindow::loadConfiguration);
    connect(f.actionSave_configuration, &QAction::triggered, this, &MainWindow::saveConfiguration);
    connect(f.actionSaveAs_configuration, &QAction::triggered, this,
            &MainWindow::saveAsConfiguration);
    connect(f.actionIdentify_connected_TALOX, &QAction::triggered, this,
            &MainWindow::IdentifyTALOX);
    connect(f.actionGenerate_PDF, &QAction::triggered, this, &MainWindow::GeneratePDF);
    connect(f.actionSet_Timeouts, &QAction::triggered, this, &MainWindow::setTimeouts);
    connect(f.actionSet_Colors, &QAction::triggered, this, &MainWindow::setColors);
    connect(f.actionRelease_Notes, &QAction::triggered, this, &MainWindow::seeReleaseNotes);
    connect(f.actionExit_alt_knob_with_click, &QAction::toggled, this,
            &MainWindow::onCheckClickExit);
    connect(f.actionOffline_at_startup, &QAction::toggled, this, &MainWindow::onOfflineAtStartup);
    connect(f.actionAutomatic_instance_selection, &QAction::toggled, this,
            &MainWindow::onAutomaticInstance);
    connect(f.actionScreenSaver_when_put_Offline, &QAction::toggled, this,
            &MainWindow::onScreenSaverWhenOffline);
    // changed() also fires when the check state is set by code.
    connect(f.actionNumber_pages, &QAction::changed, this, &MainWindow::onNumberPagesChanged);
}

void MainWindow::buildToolbarLightRow()
{
    ui->mainToolBar->addWidget(new QLabel(QStringLiteral("Light : "), ui->mainToolBar));
    lightSlider = new QSlider(Qt::Horizontal, ui->mainToolBar);
    // The range goes first because a QSlider clamps its value to the range it has at that moment:
    // with the default of 0 to 99, asking for 255 would leave the slider at 99. In this order it
    // starts at full light, 255.
    lightSlider->setRange(kLightMinimum, kLightMaximum);
    lightSlider->setValue(kLightMaximum);
    lightSlider->setFixedWidth(kLightSliderWidth);
    ui->mainToolBar->addWidget(lightSlider);
}

void MainWindow::buildHiddenMenu()
{
    spiDividerRow = new MyWidgetAction(this);
    ui->hiddenMenu->addAction(spiDividerRow);
    // The menu has no title, so the menu bar gives it next to no room; a
    // key opens it below the menu bar's end as well.
    auto *openHidden = new QShortcut(QKeySequence(QString::fromLatin1(kHiddenMenuShortcut)), this);
    connect(openHidden, &QShortcut::activated, this, [this] {
        // actionGeometry() answers in the menu bar's own coordinates while popup() expects a
        // screen position, hence mapToGlobal(). The geometry is taken at each key press, so the
        // menu still opens in place after the window was moved or resized.
        const QRect bar = ui->menuBar->actionGeometry(ui->hiddenMenu->menuAction());
        ui->hiddenMenu->popup(ui->menuBar->mapToGlobal(bar.bottomLeft()));
    });
}

// A key absent from the settings yields its default, so a first start needs no special case.
// setChecked() emits toggled() when the state really changes; a handler connected before this call
// would run for a restored value as if the user had clicked, and onPreserveConfChanged() would
// show its warning when the stored value switches the entry off.
void MainWindow::restorePersistentOptions()
{
    using namespace SettingsKeys;
    Ui::MainWindow &f = *ui;
    f.actionPreserve_configuration_on_upgrade->setChecked(
        settingsStore.value(kPreserveConfOnUpgrade, kDefaultPreserveConfOnUpgrade).toBool());
    f.actionRead_configuration_on_startup->setChecked(
        settingsStore.value(kReadConfOnStartup, kDefaultReadConfOnStartup).toBool());
    f.actionDisplay_offset_1->setChecked(
        settingsStore.value(kDisplayOffset, kDefaultDisplayOffset).toBool());
    f.actionVerify_firmware_when_flashing->setChecked(
        settingsStore.value(kVerifyFirmware, kDefaultVerifyFirmware).toBool());
}

// Counterpart of restorePersistentOptions(): the same four keys are written from the check states.
// An option added to one must be added to the other, or it is lost between runs.
void MainWindow::storePersistentOptions()
{
    using namespace SettingsKeys;
    Ui::MainWindow &f = *ui;
    settingsStore.setValue(kPreserveConfOnUpgrade,
                           f.actionPreserve_configuration_on_upgrade->isChecked());
    settingsStore.setValue(kReadConfOnStartup, f.actionRead_configuration_on_startup->isChecked());
    settingsStore.setValue(kDisplayOffset, f.actionDisplay_offset_1->isChecked());
    // "Number pages" lives in the configuration; drop what older versions stored.
    settingsStore.remove(kNumberPages);
    settingsStore.setValue(kVerifyFirmware, f.actionVerify_firmware_when_flashing->isChecked());
    // Writes pending changes to permanent storage now instead of leaving that to the event loop or
    // the QSettings destructor.
    settingsStore.sync();
}

namespace {
// The option slots act only on a user's change, never while widgets are
// being refreshed from the record or when called directly.
bool optionChangeIsFromUser(bool handlersArmed, const QObject *sender)
{
    // Both tests are needed. A setChecked() made during a refresh still arrives through a signal,
    // so sender() is set and only the disarmed flag stops it; a plain call outside a signal has no
    // sender and is stopped even when the handlers are armed.
    return handlersArmed && sender != nullptr;
}
} // namespace

// Copies the entry's new state into one option bit of the record and marks the configuration as
// changed. The early return leaves both as they were, so a refresh with the handlers disarmed does
// not count as an edit.
void MainWindow::onCheckClickExit(bool on)
{
    if (!optionChangeIsFromUser(handlersArmed, sender()))
        return;
    config.setOption(OptionBits::kExitAltKnobWithClick, on);
    modified = true;
}

void MainWindow::onOfflineAtStartup(bool on)
{
    if (!optionChangeIsFromUser(handlersArmed, sender()))
        return;
    config.setOption(OptionBits::kOfflineAtStartup, on);
    modified = true;
}

void MainWindow::onAutomaticInstance(bool on)
{
    if (!optionChangeIsFromUser(handlersArmed, sender()))
        return;
    config.setOption(OptionBits::kAutomaticInstance, on);
    modified = true;
}

void MainWindow::onScreenSaverWhenOffline(bool on)
{
    if (!optionChangeIsFromUser(handlersArmed, sender()))
        return;
    config.setOption(OptionBits::kScreenSaverWhenOffline, on);
    modified = true;
}

// Warns when the option goes off and leaves the record and the modified flag alone, since this
// option is kept in the settings and not in the configuration. The box is modal: the call returns
// once the user has closed it.
void MainWindow::onPreserveConfChanged(bool on)
{
    if (on)
        return;
    QMessageBox::warning(this, QStringLiteral("Warning"),
                         QStringLiteral("Disabling this option, your configuration will be lost "
                                        "on upgrade, and replaced by a default one"),
                         QMessageBox::Ok);
}

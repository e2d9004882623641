/*
 * Builds the objects that deal with the controller, its backups, firmware, updates and recovery,
 * and wires them to the main window's menu. create() comes first and fills the pointers;
 * connectEntries() and offerRecovery() then use them. Data passes between the features by signals
 * connected here, so the features need not know each other: a log that was read opens a dialog,
 * and a requested restart closes the windows.
 */
#include "devicefeatures.h"
#include "ui_mainwindow.h"

#include "app/editorenvironment.h"
#include "app/editorfeatures.h"
#include "app/pendingrestart.h"
#include "config/configdocument.h"
#include "controller/backupcommands.h"
#include "controller/backupswindow.h"
#include "controller/clocktimer.h"
#include "controller/controllerbackups.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"
#include "dialogs/logviewdialog.h"
#include "editor/pagecommands.h"
#include "editor/pageeditor.h"
#include "editor/recoverykeeper.h"
#include "editor/settingscommands.h"
#include "firmware/firmwareupgrade.h"
#include "firmware/flashwindowadapter.h"
#include "firmware/updatecheck.h"
#include "midi/harvestcommand.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMainWindow>
#include <QTimer>
#include <QUrl>

// The order of construction follows the dependencies: the link first, then the commands that use
// it, then the backups and firmware features that take the commands by reference. The window is
// passed to each as parent.
DeviceFeatures DeviceFeatures::create(QMainWindow &window, Ui::MainWindow &f,
                                      WindowServices &services, ActivityReport &activity,
                                      ConfigDocument &document,
                                      const EditorEnvironment &environment, const QString &version,
                                      const std::function<bool()> &saveGuard)
{
    DeviceFeatures d;
    d.link = new ControllerLink(environment.ports, environment.clock, activity, &window);
    d.commands = new ControllerCommands(*d.link, document, activity, &window);
    // The same guard goes to the commands and to the backup commands.
    d.commands->setSaveGuard(saveGuard);
    d.backups = new ControllerBackups(activity, QString(), &window);
    d.commands->setBackups(d.backups);
    d.backupCommands = new BackupCommands(document, *d.commands, activity, &window);
    d.backupCommands->setSaveGuard(saveGuard);
    // Not stored in `d`, as nothing here needs to reach it again; it is handed the window and the
    // objects it works with.
    new BackupsWindow(*d.backupCommands, *d.backups, document, *d.link, &window);
    d.recovery = new RecoveryKeeper(document, activity, environment.clock, QString(), &window);

    FirmwareUpgrade::Options flashOptions;
    QAction *preserve = f.actionPreserve_configuration_on_upgrade;
    QAction *verify = f.actionVerify_firmware_when_flashing;
    // The lambdas capture the actions, not their present state, so a box ticked after start-up
    // counts for the next upgrade.
    flashOptions.preserveConfiguration = [preserve] { return preserve->isChecked(); };
    flashOptions.verifyFirmware = [verify] { return verify->isChecked(); };
    d.firmware = new FirmwareUpgrade(*d.link, *d.commands, activity, flashOptions,
                                     environment.flasherProgram, environment.clock, &window);
    d.firmware->setBackups(d.backups);
    d.flashWindow = new FlashWindowAdapter(*d.firmware, &window, &window);
    d.updateCheck = new UpdateCheck(environment.updateServer, environment.programPath, version,
                                    environment.clock, activity, &window);
    d.harvest = new HarvestCommand(services, activity, environment.clock, &window);
    return d;
}

// Needs the pointers from create() and the editor's page editor, page commands and settings
// commands to be set already, since connect() does nothing useful with a null object.
void DeviceFeatures::connectEntries(QMainWindow &window, Ui::MainWindow &f,
                                    const EditorFeatures &editor) const
{
    // The receiving feature is the connection's context, so the connection ends when either the
    // action or the feature is destroyed.
    const auto onTrigger = [](QAction *action, auto *feature, auto call) {
        QObject::connect(action, &QAction::triggered, feature, call);
    };
    onTrigger(f.actionUpgrade_firmware, firmware, &FirmwareUpgrade::flashFirmware);
    onTrigger(f.actionUpgrade_from_file, flashWindow, &FlashWindowAdapter::flashFromFile);
    onTrigger(f.actionCheck_for_updates, updateCheck, &UpdateCheck::checkUpdate);
    onTrigger(f.actionReset_TALOX, commands, &ControllerCommands::reset);
    ControllerCommands *controller = commands;
    // Goes through a lambda so that getConfiguration() is called without its completion callback,
    // which ControllerStartup passes, and without the flag that triggered() carries.
    QObject::connect(f.actionGet_configuration, &QAction::triggered, controller,
                     [controller] { controller->getConfiguration(); });
    onTrigger(f.actionSet_configuration, commands, &ControllerCommands::setConfiguration);
    onTrigger(f.actionGet_log, commands, &ControllerCommands::showLog);
    onTrigger(f.actionIdentify_connected_TALOX, commands, &ControllerCommands::identify);
    onTrigger(f.actionController_backups, backupCommands, &BackupCommands::showWindow);

    QObject::connect(backupCommands, &BackupCommands::showFolderRequested, &window,
                     [](const QString &folder) {
                         // The folder may not exist before the first backup; mkpath() creates it
                         // with its parents, and succeeds when it is already there.
                         QDir().mkpath(folder);
                         QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
                     });
    QObject::connect(editor.pageEditor, &PageEditor::facadeClicked, harvest,
                     &HarvestCommand::onLinkClicked);
    QObject::connect(editor.pageCommands, &PageCommands::showOnControllerRequested, commands,
                     &ControllerCommands::showPage);
    QMainWindow *parent = &window;
    QObject::connect(
        commands, &ControllerCommands::logRead, &window, [parent](const QString &text) {
            // One log window, shown again with the latest log.
            auto *dialog
                = parent->findChild<LogViewDialog *>(QString(), Qt::FindDirectChildrenOnly);
            // The dialog is a direct child of the window, so the search finds it again after it
            // was closed, and a new one is made only when there is none.
            if (!dialog)
                dialog = new LogViewDialog(parent);
            dialog->setLog(text);
            // show() leaves a dialog that is already visible where it is, possibly behind the
            // window, so raise() follows.
            dialog->show();
            dialog->raise();
        });
    // This signal, the timer below and the menu entry all lead to the same checkUpdate().
    QObject::connect(firmware, &FirmwareUpgrade::updateCheckDue, updateCheck,
                     &UpdateCheck::checkUpdate);
    QObject::connect(updateCheck->timer(), &ClockTimer::timeout, updateCheck,
                     &UpdateCheck::checkUpdate);
    QObject::connect(updateCheck, &UpdateCheck::releaseNotesDue, editor.settingsCommands,
                     &SettingsCommands::seeReleaseNotes);
    // From the start of a download, this entry cannot ask for another check.
    QAction *checkForUpdates = f.actionCheck_for_updates;
    QObject::connect(updateCheck, &UpdateCheck::downloadStarted, checkForUpdates,
                     [checkForUpdates] { checkForUpdates->setEnabled(false); });
    QObject::connect(updateCheck, &UpdateCheck::restartRequested, &window, [](const QString &path) {
        // Stored before any window closes, so the path is there when the event loop ends. The zero
        // timer lets the code that emitted the signal return before closing begins.
        pendingRestartPath = path;
        // Every window is asked to close, which passes the
        // unsaved-changes prompt; the new program starts once
        // the event loop has ended.
        QTimer::singleShot(0, qApp, &QApplication::closeAllWindows);
    });
}

void DeviceFeatures::offerRecovery(ConfigDocument &document) const
{
    // The callback holds a plain pointer, so the document must still exist whenever it is called.
    ConfigDocument *target = &document;
    recovery->offerLeftOvers(backups->store(), [target](const RecoveryFile::Contents &contents) {
        // The exact bytes, their file and the modified mark come back.
        ConfigRecord record;
        // Contents that cannot be restored leave the document untouched. Otherwise the record, its
        // file path and the translated description are handed over in a single call.
        if (record.restoreImage(contents.image))
            target->replaceRecord(
                record, contents.filePath,
                QCoreApplication::translate("MainWindow", "Restore unsaved changes"), false);
    });
}

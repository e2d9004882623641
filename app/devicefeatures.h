#pragma once

#include <functional>

class ActivityReport;
class BackupCommands;
class ConfigDocument;
class ControllerBackups;
class ControllerCommands;
class ControllerLink;
class FirmwareUpgrade;
class FlashWindowAdapter;
class HarvestCommand;
class QMainWindow;
class QString;
class RecoveryKeeper;
class UpdateCheck;
class WindowServices;
struct EditorEnvironment;
struct EditorFeatures;
namespace Ui {
class MainWindow;
}

// The window's features that reach beyond the configuration being edited:
// the controller and its commands, the copies of its configuration, the
// recovery of unsaved edits, flashing, the update check and the parameter
// harvest. Each is a child of the window; this holds where they are.
struct DeviceFeatures
{
    ControllerLink *link = nullptr;
    ControllerCommands *commands = nullptr;
    ControllerBackups *backups = nullptr;
    BackupCommands *backupCommands = nullptr;
    RecoveryKeeper *recovery = nullptr;
    FirmwareUpgrade *firmware = nullptr;
    FlashWindowAdapter *flashWindow = nullptr;
    UpdateCheck *updateCheck = nullptr;
    HarvestCommand *harvest = nullptr;

    // Makes them, as children of `window` whose form is `form`, on the
    // editor's `document`, in `environment`. `version`: the editor's own,
    // which the update check compares. `saveGuard`: the unsaved-changes
    // prompt, passed before a read replaces the configuration.
    static DeviceFeatures create(QMainWindow &window, Ui::MainWindow &form,
                                 WindowServices &services, ActivityReport &activity,
                                 ConfigDocument &document, const EditorEnvironment &environment,
                                 const QString &version, const std::function<bool()> &saveGuard);
    // Connects the menu entries of the controller, the firmware and the
    // update straight to the features, and the features to the editor's.
    void connectEntries(QMainWindow &window, Ui::MainWindow &form,
                        const EditorFeatures &editor) const;
    // Offers the unsaved changes an editor that ended badly left, into
    // `document`.
    void offerRecovery(ConfigDocument &document) const;
};

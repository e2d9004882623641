#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ActivityReport;
class Clock;
class ClockTimer;
class ControllerBackups;
class ControllerCommands;
class ControllerLink;
class FlashProcess;
class FlashReturnWait;
class QTemporaryDir;

// Firmware flashing: the controller is restarted into its boot loader and the
// flasher writes the image; the configuration can be kept across. With
// "Preserve configuration on upgrade" the configuration is read before the
// flash (into the record, which it replaces) and that image is sent back
// once the controller has come back. The image itself is kept here, not
// taken from the record again: the record may be edited meanwhile, and what
// is preserved is what the controller held. A controller that does not come
// back in time is offered the image when it is next connected, even after
// the editor was closed and started again: the image waits on disk, beside
// the copies of the controller's configuration.
class FirmwareUpgrade : public QObject
{
    Q_OBJECT
public:
    // The options that steer a flash, read when a flash starts (the window
    // gives its menu entries' states; unset: off).
    struct Options
    {
        std::function<bool()> preserveConfiguration;
        std::function<bool()> verifyFirmware;
    };

    // `flasherProgram` empty: the flasher is looked up on the PATH. The
    // pauses around the flash are made on `clock` (null: the system clock).
    FirmwareUpgrade(ControllerLink &link, ControllerCommands &commands, ActivityReport &report,
                    const Options &options, const QString &flasherProgram, Clock *clock,
                    QObject *parent = nullptr);
    ~FirmwareUpgrade() override;

    bool isFlashing() const { return flashProcess != nullptr; }
    // An upgrade is under way: its preparation, the flash, the wait for the
    // controller or the restore of its configuration.
    bool isBusy() const
    {
        return noticeOpen || preparing || isFlashing() || isWaitingForController();
    }
    // After the flasher: the controller is not back yet, or the
    // configuration read before the flash is being sent back to it.
    bool isWaitingForController() const;
    // A configuration that could not be restored waits for the controller.
    bool hasPendingRestore() const { return !pendingRestore.isEmpty(); }
    // Where the configuration read before a flash is kept (null: nowhere
    // but in memory).
    void setBackups(ControllerBackups *keeper) { backups = keeper; }
    // Takes up a configuration that an earlier run could not restore and
    // offers it once a controller is connected. Called when the window is up.
    void resumePendingRestore();
    // Files the last flash left in the temporary folder.
    const QStringList &temporaryFileList() const { return temporaryFiles; }
    void removeTemporaryFiles();

    // An outdated controller is upgraded: the user is told, and the flash
    // starts once the notice is answered. True when an upgrade is due.
    bool startupFirmwareCheck();
    void flashFirmware();
    void flashFirmwareImage(const QString &imagePath);
    void flashFinished(int exitCode);

signals:
    // A flash forced at start-up is over: the update check is due.
    void updateCheckDue();
    // The flasher starts: the window takes no commands until flashEnded().
    void flasherStarted();
    // The flasher reported how far it is, in percent.
    void flashProgressChanged(int percent);
    // The flash is over, or was given up before the flasher ran ("Flash
    // finished." is in the log); the wait for the controller starts.
    void flashEnded();

private:
    void touchBootLoader(const QString &imagePath);
    void startFlasher(const QString &imagePath);
    void finishFlash(bool aborted);
    void reconnectAfterAbort();
    void showReturnWait(int secondsLeft);
    void controllerReturned(bool returned);
    // The controller was connected: offers the configuration not restored.
    void onLinkStateChanged();
    void offerPendingRestore();
    void restoreAnswered(const QByteArray &image, bool send);
    void endUpgrade();
    QTemporaryDir *flashFolder();

    ControllerLink &link;
    ControllerCommands &commands;
    ActivityReport &report;
    Options options;
    QString flasherProgram;
    Clock *clock;
    QStringList temporaryFiles;
    bool updateAfterFlash = false;
    FlashProcess *flashProcess = nullptr;
    std::unique_ptr<QTemporaryDir> flashTemporaryFolder;
    bool flashCursorShown = false;
    FlashReturnWait *returnWait;
    ClockTimer *reconnectPause;
    bool preparing = false;
    // The start-up notice is on screen; its answer starts the flash.
    bool noticeOpen = false;
    bool restoring = false;
    bool presenceCheckWasActive = false;
    // The configuration read before the flash, to send back after it.
    QByteArray preservedImage;
    // One that did not get back, for the next connection.
    QByteArray pendingRestore;
    bool restoreOfferQueued = false;
    ControllerBackups *backups = nullptr;
};

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Clock;
class ControllerCommands;
class ControllerLink;
class FlashOverlay;
class FlashProcess;
class QAction;
class QTemporaryDir;
class WindowServices;

// Firmware flashing: the controller is restarted into its boot loader and the
// flasher writes the image; the configuration can be kept across.
class FirmwareUpgrade : public QObject
{
    Q_OBJECT
public:
    // The options menu's entries that steer a flash.
    struct Options
    {
        QAction *preserveConfiguration = nullptr;
        QAction *verifyFirmware = nullptr;
    };

    // `flasherProgram` empty: the flasher is looked up on the PATH. The
    // pauses around the flash are made on `clock` (null: the system clock).
    FirmwareUpgrade(ControllerLink &link, ControllerCommands &commands, WindowServices &window,
                    const Options &options, const QString &flasherProgram, Clock *clock,
                    QObject *parent = nullptr);
    ~FirmwareUpgrade() override;

    bool isFlashing() const { return flashProcess != nullptr; }
    // Files the last flash left in the temporary folder.
    const QStringList &temporaryFileList() const { return temporaryFiles; }
    void removeTemporaryFiles();

    // An outdated controller is upgraded at once; true when a flash started.
    bool startupFirmwareCheck();
    void flashFirmware();
    void flashFirmwareFromFile();
    void flashFirmwareImage(const QString &imagePath);
    void flashFinished(int exitCode);

signals:
    // A flash forced at start-up is over: the update check is due.
    void updateCheckDue();

private:
    void finishFlash(bool aborted);
    QTemporaryDir *flashFolder();

    ControllerLink &link;
    ControllerCommands &commands;
    WindowServices &window;
    Options options;
    QString flasherProgram;
    Clock *clock;
    QStringList temporaryFiles;
    bool updateAfterFlash = false;
    FlashOverlay *flashOverlay = nullptr;
    FlashProcess *flashProcess = nullptr;
    std::unique_ptr<QTemporaryDir> flashTemporaryFolder;
    bool flashCursorShown = false;
};

#pragma once

#include <QObject>
#include <QPointer>

class BackupCommands;
class BackupsDialog;
class ConfigDocument;
class ControllerBackups;
class ControllerLink;
class QWidget;

// The window side of "Controller backups...": the one window of the copies
// for the editor, shown when the commands ask for it. It lists the folder,
// compares the copies with the editor's configuration, offers the send only
// while a controller is connected, and hands its buttons to BackupCommands.
class BackupsWindow : public QObject
{
    Q_OBJECT
public:
    // `window`: the main window, parent of the backups window.
    BackupsWindow(BackupCommands &commands, ControllerBackups &backups, ConfigDocument &document,
                  ControllerLink &link, QWidget *window);

    // Shows the window, listing the folder afresh.
    void show();

private:
    BackupCommands &commands;
    ControllerBackups &backups;
    ConfigDocument &document;
    ControllerLink &link;
    QWidget *mainWindow;
    QPointer<BackupsDialog> dialog;
};

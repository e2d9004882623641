#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class BackupsDialog;
class ConfigDocument;
class ControllerBackups;
class ControllerCommands;
class ControllerLink;
class WindowServices;

// "Controller backups...": the window of the copies kept of the controller's
// configuration, and what its buttons do. Opening a copy replaces the
// configuration in the editor (after the unsaved-changes prompt) as one
// step of the history, with no file name; sending one asks first, and the
// send keeps what it overwrites like any other.
class BackupCommands : public QObject
{
    Q_OBJECT
public:
    BackupCommands(ControllerBackups &backups, ConfigDocument &document,
                   ControllerCommands &commands, ControllerLink &link, WindowServices &window,
                   QObject *parent = nullptr);

    // Asked before a copy replaces the configuration: true when it may.
    void setSaveGuard(std::function<bool()> guard) { saveGuard = std::move(guard); }

    // Shows the window (one for the editor), listing the folder afresh.
    void showWindow();
    // The window while it is open, else null.
    BackupsDialog *window() const;

    // What the window's buttons do, for the copy in `path`.
    bool open(const QString &path);
    void send(const QString &path);

signals:
    // "Show folder": the folder to show in the system's file manager.
    void showFolderRequested(const QString &folder);

private:
    ControllerBackups &backups;
    ConfigDocument &document;
    ControllerCommands &commands;
    ControllerLink &link;
    WindowServices &services;
    std::function<bool()> saveGuard;
    QPointer<BackupsDialog> dialog;
};

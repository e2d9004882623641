#pragma once

#include <QObject>

#include <functional>

class ActivityReport;
class ConfigDocument;
class ControllerCommands;

// "Controller backups...": what the window of the copies kept of the
// controller's configuration does. Opening a copy replaces the configuration
// in the editor (after the unsaved-changes prompt) as one step of the
// history, with no file name; sending one asks first, and the send keeps
// what it overwrites like any other. The window itself is the window side's
// (BackupsWindow): it is asked for through windowRequested().
class BackupCommands : public QObject
{
    Q_OBJECT
public:
    BackupCommands(ConfigDocument &document, ControllerCommands &commands, ActivityReport &report,
                   QObject *parent = nullptr);

    // Asked before a copy replaces the configuration: true when it may.
    void setSaveGuard(std::function<bool()> guard) { saveGuard = std::move(guard); }

    // Asks for the window (one for the editor), listing the folder afresh.
    void showWindow();

    // What the window's buttons do, for the copy in `path`. The send asks
    // first and goes out (queued like any other) once the answer is yes.
    bool open(const QString &path);
    void send(const QString &path);

signals:
    // The window of the copies is to be shown.
    void windowRequested();
    // "Show folder": the folder to show in the system's file manager.
    void showFolderRequested(const QString &folder);

private:
    ConfigDocument &document;
    ControllerCommands &commands;
    ActivityReport &report;
    std::function<bool()> saveGuard;
};

#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class Clock;
class SerialPortLister;

// What the editor takes from the system around it. A normal run uses
// EditorEnvironment::system(); tests hand the window their own parts (the
// simulated controller's port, a local update server, a copy of the program).
struct EditorEnvironment
{
    // The serial ports as the system lists them, with their USB ids.
    std::shared_ptr<SerialPortLister> ports;
    // Base address of the maker's update server.
    QUrl updateServer;
    // The running program's file, replaced by an update.
    QString programPath;
    // The flasher program; empty means look it up when flashing.
    QString flasherProgram;
    // Where the link, the flasher and the update check read time and wait.
    Clock *clock = nullptr;
    // Told each text the splash screen shows during start-up, in order.
    std::function<void(const QString &)> splashObserver;

    static EditorEnvironment system();
};

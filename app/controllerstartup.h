#pragma once

#include <QObject>

#include <functional>

class ControllerCommands;
class ControllerLink;

// The controller's part of a start, before the window is shown: the link
// looks for the controller and connects, then (when asked) its
// configuration is read into the record. Both run on the link's queue like
// every other exchange; finished() tells the start when they are over.
class ControllerStartup : public QObject
{
    Q_OBJECT

public:
    // `link` and `commands` must outlive the start.
    ControllerStartup(ControllerLink &link, ControllerCommands &commands,
                      QObject *parent = nullptr);

    // Connects, then reads the configuration when `readConfiguration` and a
    // port was opened, calling `reading` just before. Call once.
    void start(bool readConfiguration, std::function<void()> reading);

signals:
    // True when the record was replaced by the controller's configuration.
    void finished(bool configurationRead);

private:
    void onConnectionEnded(bool portOpened);

    ControllerLink &link;
    ControllerCommands &commands;
    bool readConfiguration = false;
    std::function<void()> reading;
    QMetaObject::Connection connecting;
};

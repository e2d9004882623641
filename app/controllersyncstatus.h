#pragma once

#include <QByteArray>
#include <QObject>

class ConfigDocument;
class ControllerCommands;
class StatusArea;

// Says in the status bar whether the configuration in the editor is the one
// on the controller ("as on the TALOX™") or holds changes the controller
// does not have yet ("not sent yet"), as far as the editor knows: from the
// last read or send on this connection. Nothing is said while that is not
// known (no controller, or one connected again since).
class ControllerSyncStatus : public QObject
{
    Q_OBJECT
public:
    ControllerSyncStatus(ConfigDocument &document, ControllerCommands &commands, StatusArea &status,
                         QObject *parent = nullptr);

    // Says it again (in the language of the moment).
    void refresh();

private:
    void controllerImageChanged();

    ConfigDocument &document;
    ControllerCommands &commands;
    StatusArea &status;
    // The controller's configuration as the record holds it once read.
    QByteArray controllerImage;
};

#pragma once

#include "controllerjob.h"

#include <functional>

// (Re)connecting to the controller: an open port is closed first, the
// controller's port is looked up, opened, and asked for its firmware version
// and then (when it answered) its backlight level. The link reads the
// outcome once the job has finished.
class ConnectJob : public ControllerJob
{
    Q_OBJECT

public:
    // Looks up the controller's port: its name, or false when none is listed.
    using PortFinder = std::function<bool(QString *)>;

    ConnectJob(ControllerSession *session, PortFinder findPort, QObject *parent = nullptr);

    // The port was open when the job started (and was closed).
    bool closedOpenPort() const { return wasOpen; }
    // A controller port was listed.
    bool found() const { return portFound; }
    const QString &portName() const { return name; }
    // The port could be opened.
    bool opened() const { return portOpened; }
    // The reply to the version query, as received; empty when none came.
    const QString &version() const { return versionReply; }
    // The backlight level the controller reported (255 when unusable); only
    // asked when the version came.
    int lightLevel() const { return level; }

protected:
    void run() override;

private:
    void queryLight();

    PortFinder findPort;
    bool wasOpen = false;
    bool portFound = false;
    QString name;
    bool portOpened = false;
    QString versionReply;
    int level;
};

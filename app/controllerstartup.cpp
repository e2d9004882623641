#include "controllerstartup.h"

#include "controller/controllercommands.h"
#include "controller/controllerlink.h"

#include <QEventLoop>

bool ControllerStartup::connectAndRead(ControllerLink &link, ControllerCommands &commands,
                                       bool readConfiguration, const std::function<void()> &reading)
{
    // The window is not shown yet: nothing else can ask for an exchange
    // while the start waits here.
    QEventLoop startupExchange;
    bool ended = false;
    const auto awaitEnd = [&] {
        if (!ended)
            startupExchange.exec();
        ended = false;
    };
    bool portOpened = false;
    const QMetaObject::Connection connecting = QObject::connect(
        &link, &ControllerLink::connectionEnded, &startupExchange, [&](bool opened) {
            portOpened = opened;
            ended = true;
            startupExchange.quit();
        });
    link.connectController();
    awaitEnd();
    QObject::disconnect(connecting);
    if (!portOpened || !readConfiguration)
        return false;
    if (reading)
        reading();
    bool configurationRead = false;
    commands.getConfiguration([&](bool read) {
        configurationRead = read;
        ended = true;
        startupExchange.quit();
    });
    awaitEnd();
    return configurationRead;
}

/*
 * Runs a one-time chain: connect the link, optionally read the configuration, then emit
 * finished().
 */
#include "controllerstartup.h"

#include "controller/controllercommands.h"
#include "controller/controllerlink.h"

#include <QPointer>

ControllerStartup::ControllerStartup(ControllerLink &link, ControllerCommands &commands,
                                     QObject *parent)
    : QObject(parent)
    , link(link)
    , commands(commands)
{ }

void ControllerStartup::start(bool read, std::function<void()> beforeReading)
{
    readConfiguration = read;
    reading = std::move(beforeReading);
    // Connected before the link starts, so an attempt that ends during connectController() is
    // noticed too.
    connecting = connect(&link, &ControllerLink::connectionEnded, this,
                         &ControllerStartup::onConnectionEnded);
    link.connectController();
}

void ControllerStartup::onConnectionEnded(bool portOpened)
{
    // Later reconnections on the same link must not run the start again.
    disconnect(connecting);
    if (!portOpened || !readConfiguration) {
        emit finished(false);
        return;
    }
    if (reading)
        reading();
    // This object may be deleted before the read is over; the guarded pointer is then null and
    // nothing is emitted.
    QPointer<ControllerStartup> self(this);
    commands.getConfiguration([self](bool read) {
        if (self)
            emit self->finished(read);
    });
}

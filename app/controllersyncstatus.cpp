/*
 * Compares the editor's record with the last known controller image and puts the result in the
 * status bar. A new image from the commands is first converted into the record's form and stored;
 * an edit of the document only repeats the comparison.
 */
#include "controllersyncstatus.h"

#include "app/statusarea.h"
#include "config/configdocument.h"
#include "controller/controllercommands.h"

ControllerSyncStatus::ControllerSyncStatus(ConfigDocument &document, ControllerCommands &commands,
                                           StatusArea &status, QObject *parent)
    : QObject(parent)
    , document(document)
    , commands(commands)
    , status(status)
{
    setObjectName(QStringLiteral("controllerSyncStatus"));
    connect(&document, &ConfigDocument::changed, this, &ControllerSyncStatus::refresh);
    connect(&commands, &ControllerCommands::controllerImageChanged, this,
            &ControllerSyncStatus::controllerImageChanged);
    // Shows a state at once, also when the commands already hold an image.
    controllerImageChanged();
}

void ControllerSyncStatus::controllerImageChanged()
{
    // An image of an older firmware compares as the record holds it.
    controllerImage.clear();
    // Loading the image into a record and taking it out again gives both sides of the byte
    // comparison the same form. If loading fails, `controllerImage` stays empty and refresh()
    // treats the controller's configuration as unknown.
    if (!commands.controllerImage().isEmpty()) {
        ConfigRecord onController;
        if (onController.loadImage(commands.controllerImage()))
            controllerImage = onController.image();
    }
    refresh();
}

void ControllerSyncStatus::refresh()
{
    // Empty strings clear an earlier statement, which would otherwise stay after the image is
    // gone.
    if (controllerImage.isEmpty()) {
        status.showConfigurationState(QString(), QString());
        return;
    }
    // One image of 2576 bytes compared: cheap enough for every edit.
    if (document.record().image() == controllerImage)
        status.showConfigurationState(
            tr("as on the TALOX™"),
            tr("The configuration in the editor is the one the TALOX™ holds, as last read "
               "from it or sent to it."));
    else
        status.showConfigurationState(
            tr("not sent yet"),
            tr("The configuration in the editor has changes the TALOX™ does not have: "
               "\"Send configuration\" puts them on it."));
}

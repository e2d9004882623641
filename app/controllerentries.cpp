/*
 * Recomputes the enabled state of the controller's menu entries and widgets from the link's state
 * each time that state changes. The constructor only connects, so the form's own settings hold
 * until the first stateChanged.
 */
#include "controllerentries.h"
#include "ui_mainwindow.h"

#include "controller/controllerlink.h"
#include "dialogs/qclicklabel.h"
#include "editor/pagecommands.h"
#include "editor/pageeditor.h"

ControllerEntries::ControllerEntries(Ui::MainWindow &form, ControllerLink &link, QWidget *light,
                                     PageEditor &pages, PageCommands &pageCommands, QObject *parent)
    : QObject(parent)
    , form(form)
    , link(link)
    , light(light)
    , pages(pages)
    , pageCommands(pageCommands)
{
    connect(&link, &ControllerLink::stateChanged, this, &ControllerEntries::show);
}

void ControllerEntries::show()
{
    const bool connected = link.state() == Connected;
    // Anything but NoController counts as an open port, so this is also true while connected.
    const bool portOpened = link.state() != NoController;
    Ui::MainWindow &f = form;
    for (QAction *action : {f.actionGet_configuration, f.actionSet_configuration,
                            f.actionReset_TALOX, f.actionIdentify_connected_TALOX, f.actionGet_log})
        action->setEnabled(connected);
    light->setEnabled(connected);
    // Flashing stays possible when the controller does not answer.
    f.actionUpgrade_firmware->setEnabled(portOpened);
    f.actionUpgrade_from_file->setEnabled(portOpened);
    // Enabled in every state, so resetting the configuration does not depend on a controller.
    f.actionReset_configuration->setEnabled(true);
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        pages.facadeLabel(p)->setEnabled(portOpened);
    pageCommands.setControllerConnected(connected);
}

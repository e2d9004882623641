/*
 * Keeps at most one dialog and wires it to the commands, the document, the backups and the link.
 * The dialog deletes itself on closing, which turns the QPointer null, so the next show() builds
 * and connects a new one. While it still exists, show() just refreshes it and brings it to the
 * front.
 */
#include "backupswindow.h"

#include "config/configdocument.h"
#include "controller/backupcommands.h"
#include "controller/controllerbackups.h"
#include "controller/controllerlink.h"
#include "dialogs/backupsdialog.h"

#include <QWidget>

BackupsWindow::BackupsWindow(BackupCommands &commands, ControllerBackups &backups,
                             ConfigDocument &document, ControllerLink &link, QWidget *window)
    : QObject(window)
    , commands(commands)
    , backups(backups)
    , document(document)
    , link(link)
    , mainWindow(window)
{
    setObjectName(QStringLiteral("backupsWindow"));
    connect(&commands, &BackupCommands::windowRequested, this, &BackupsWindow::show);
}

void BackupsWindow::show()
{
    if (!dialog) {
        dialog = new BackupsDialog(backups.store(), mainWindow);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &BackupsDialog::openRequested, &commands, &BackupCommands::open);
        connect(dialog, &BackupsDialog::sendRequested, &commands, &BackupCommands::send);
        connect(dialog, &BackupsDialog::showFolderRequested, &commands,
                &BackupCommands::showFolderRequested);
        // The list and its comparison follow the editor and the folder.
        connect(&document, &ConfigDocument::changed, dialog,
                [this] { dialog->setEditorRecord(document.record()); });
        connect(&backups, &ControllerBackups::stored, dialog, &BackupsDialog::reload);
        // The dialog is the context object of this connection and the two above, so they end with
        // it and neither lambda runs on a null `dialog`.
        connect(&link, &ControllerLink::stateChanged, dialog,
                [this] { dialog->setSendAvailable(link.isConnected()); });
    }
    // Done for a new dialog and an existing one alike: the signals bring later changes only, so
    // the current record and link state have to be set here.
    dialog->setEditorRecord(document.record());
    dialog->setSendAvailable(link.isConnected());
    dialog->reload();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

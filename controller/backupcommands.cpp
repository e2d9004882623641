#include "backupcommands.h"

#include "config/backupstore.h"
#include "config/configdocument.h"
#include "controller/controllerbackups.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"
#include "dialogs/backupsdialog.h"
#include "dialogs/windowservices.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {
// The time of the copy in `path` as the list shows it.
QString takenText(const QString &path)
{
    BackupStore::Entry entry;
    if (!BackupStore::parseFileName(QFileInfo(path).fileName(), &entry))
        return QFileInfo(path).fileName();
    return QLocale().toString(entry.taken, QLocale::ShortFormat);
}
} // namespace

BackupCommands::BackupCommands(ControllerBackups &backups, ConfigDocument &document,
                               ControllerCommands &commands, ControllerLink &link,
                               WindowServices &window, QObject *parent)
    : QObject(parent)
    , backups(backups)
    , document(document)
    , commands(commands)
    , link(link)
    , services(window)
{
    setObjectName(QStringLiteral("backupCommands"));
}

BackupsDialog *BackupCommands::window() const
{
    return dialog;
}

void BackupCommands::showWindow()
{
    if (!dialog) {
        dialog = new BackupsDialog(backups.store(), services.dialogParent());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &BackupsDialog::openRequested, this, &BackupCommands::open);
        connect(dialog, &BackupsDialog::sendRequested, this, &BackupCommands::send);
        connect(dialog, &BackupsDialog::showFolderRequested, this,
                &BackupCommands::showFolderRequested);
        // The list and its comparison follow the editor and the folder.
        connect(&document, &ConfigDocument::changed, dialog,
                [this] { dialog->setEditorRecord(document.record()); });
        connect(&backups, &ControllerBackups::stored, dialog, &BackupsDialog::reload);
        connect(&link, &ControllerLink::stateChanged, dialog,
                [this] { dialog->setSendAvailable(link.isConnected()); });
    }
    dialog->setEditorRecord(document.record());
    dialog->setSendAvailable(link.isConnected());
    dialog->reload();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

bool BackupCommands::open(const QString &path)
{
    if (saveGuard && !saveGuard())
        return false;
    ConfigRecord copy = document.record();
    if (!BackupStore::readCopy(path, copy)) {
        services.appendLog(tr("Error reading file %1").arg(QDir::toNativeSeparators(path)));
        services.scrollLogToEnd();
        return false;
    }
    // Not the copy's file: saving asks where to.
    document.replaceRecord(copy, QString(), tr("Open backup of %1").arg(takenText(path)), false);
    return true;
}

void BackupCommands::send(const QString &path)
{
    ConfigRecord copy;
    if (!BackupStore::readCopy(path, copy)) {
        services.appendLog(tr("Error reading file %1").arg(QDir::toNativeSeparators(path)));
        services.scrollLogToEnd();
        return;
    }
    const auto answer = services.message(
        QMessageBox::Question, tr("Send to the TALOX™"),
        tr("Send the copy taken %1 to the TALOX™?\nWhat the TALOX™ holds now is kept as a copy "
           "first.")
            .arg(takenText(path)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        commands.sendConfiguration(copy.image());
}

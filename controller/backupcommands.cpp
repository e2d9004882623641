/*
 * Carries out what is asked for one stored copy. Opening puts it into the document as a history
 * step; sending puts a question to the user and goes on in the handler of the answer. Both read
 * the file before they act on it, and a failed read is logged and ends the command.
 */
#include "backupcommands.h"

#include "config/activityreport.h"
#include "config/backupstore.h"
#include "config/configdocument.h"
#include "config/userrequest.h"
#include "controller/controllerbackups.h"
#include "controller/controllercommands.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {
// The time of the copy in `path` as the list shows it.
QString takenText(const QString &path)
{
    // A file name that does not parse as a copy's is shown as it stands, so the texts built from
    // this still name the copy.
    BackupStore::Entry entry;
    if (!BackupStore::parseFileName(QFileInfo(path).fileName(), &entry))
        return QFileInfo(path).fileName();
    return QLocale().toString(entry.taken, QLocale::ShortFormat);
}
} // namespace

BackupCommands::BackupCommands(ConfigDocument &document, ControllerCommands &commands,
                               ActivityReport &report, QObject *parent)
    : QObject(parent)
    , document(document)
    , commands(commands)
    , report(report)
{
    setObjectName(QStringLiteral("backupCommands"));
}

void BackupCommands::showWindow()
{
    emit windowRequested();
}

bool BackupCommands::open(const QString &path)
{
    // Comes before the file is read. A refusal returns false without a log line, unlike a failed
    // read; with no guard set the copy opens unasked.
    if (saveGuard && !saveGuard())
        return false;
    // Reading goes into a duplicate of the editor's record, so a failure leaves the document as it
    // was.
    ConfigRecord copy = document.record();
    if (!BackupStore::readCopy(path, copy)) {
        report.appendLog(tr("Error reading file %1").arg(QDir::toNativeSeparators(path)));
        report.scrollLogToEnd();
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
        report.appendLog(tr("Error reading file %1").arg(QDir::toNativeSeparators(path)));
        report.scrollLogToEnd();
        return;
    }
    // With No as the default, fallbackAnswer() gives No here, and an answer nobody chose sends
    // nothing.
    auto *question = new UserRequest(
        UserRequest::Icon::Question, tr("Send to the TALOX™"),
        tr("Send the copy taken %1 to the TALOX™?\nWhat the TALOX™ holds now is kept as a copy "
           "first.")
            .arg(takenText(path)),
        UserRequest::Yes | UserRequest::No, UserRequest::No);
    // The image as read now: a copy pruned from the folder meanwhile still
    // goes out as it was asked about.
    const QByteArray image = copy.image();
    // The connection is bound to this object as well: if it is destroyed before the answer comes,
    // nothing is sent.
    connect(question, &UserRequest::answered, this, [this, image](UserRequest::Button answer) {
        if (answer == UserRequest::Yes)
            commands.sendConfiguration(image);
    });
    report.ask(question);
}

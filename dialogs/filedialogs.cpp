/*
 * Wraps QFileDialog for opening and saving, with a start folder kept in QSettings under a key
 * given by the caller. The open and save functions only read that folder; the caller records a new
 * one with rememberFolder() and adds a missing suffix with withSuffix().
 */
#include "filedialogs.h"

#include "dialogs/namedfileiconprovider.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace {

// The dialog's answer: the chosen file, or empty when cancelled.
QString run(QFileDialog &dialog)
{
    NamedFileIconProvider icons;
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

namespace FileDialogs {

QString lastFolder(const QString &folderKey)
{
    // A key that was never written gives an empty string.
    return QSettings().value(folderKey).toString();
}

void rememberFolder(const QString &folderKey, const QString &path)
{
    // Rewriting the settings took milliseconds of every open and save.
    const QString folder = QFileInfo(path).absolutePath();
    if (lastFolder(folderKey) != folder)
        QSettings().setValue(folderKey, folder);
}

QString proposedName(const QString &currentPath, const QString &suffix, const QString &otherwise)
{
    // Only the last suffix is dropped: "/a/live.set.talox" gives "live.set", and with ".talox" the
    // proposal is "/live.set.talox".
    const QString base = QFileInfo(currentPath).completeBaseName();
    return base.isEmpty() ? otherwise : QLatin1Char('/') + base + suffix;
}

QString withSuffix(const QString &path, const QString &suffix)
{
    // Any suffix counts: "live" becomes "live.talox", while "live.v2" stays as it is.
    return QFileInfo(path).suffix().isEmpty() ? path + suffix : path;
}

QString openFileName(QWidget *parent, const QString &title, const QString &folderKey,
                     const QString &filter)
{
    QFileDialog dialog(parent, title, lastFolder(folderKey), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return run(dialog);
}

QString saveFileName(QWidget *parent, const QString &title, const QString &folderKey,
                     const QString &filter, const QString &proposedName)
{
    // The proposed name brings its own leading slash, so the two parts are simply joined.
    QFileDialog dialog(parent, title, lastFolder(folderKey) + proposedName, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return run(dialog);
}

} // namespace FileDialogs

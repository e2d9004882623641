#include "filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace FileDialogs {

QString lastFolder(const QString &folderKey)
{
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
    const QString base = QFileInfo(currentPath).completeBaseName();
    return base.isEmpty() ? otherwise : QLatin1Char('/') + base + suffix;
}

QString withSuffix(const QString &path, const QString &suffix)
{
    return QFileInfo(path).suffix().isEmpty() ? path + suffix : path;
}

QString openFileName(QWidget *parent, const QString &title, const QString &folderKey,
                     const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, lastFolder(folderKey), filter);
}

QString saveFileName(QWidget *parent, const QString &title, const QString &folderKey,
                     const QString &filter, const QString &proposedName)
{
    return QFileDialog::getSaveFileName(parent, title, lastFolder(folderKey) + proposedName,
                                        filter);
}

} // namespace FileDialogs

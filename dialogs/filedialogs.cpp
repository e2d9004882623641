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
    QSettings().setValue(folderKey, QFileInfo(path).absolutePath());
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

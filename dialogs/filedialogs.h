#pragma once

#include <QString>

class QWidget;

// File dialogs that start in the folder of the last file of the same kind
// (a key of the settings store: SettingsKeys::kLastFolder, kLastHFolder).
namespace FileDialogs {
QString lastFolder(const QString &folderKey);
// Remembers the folder of `path` for the next dialog of this kind.
void rememberFolder(const QString &folderKey, const QString &path);

QString openFileName(QWidget *parent, const QString &title, const QString &folderKey,
                     const QString &filter);
// `proposedName` ("/name.ext"), when given, is proposed in the last folder.
QString saveFileName(QWidget *parent, const QString &title, const QString &folderKey,
                     const QString &filter, const QString &proposedName = QString());
} // namespace FileDialogs

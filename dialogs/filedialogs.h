#pragma once

#include <QString>

class QWidget;

// File dialogs that start in the folder of the last file of the same kind
// (a key of the settings store: SettingsKeys::kLastFolder, kLastHFolder).
namespace FileDialogs {
QString lastFolder(const QString &folderKey);
// Remembers the folder of `path` for the next dialog of this kind; the
// settings are written only when the folder is a new one.
void rememberFolder(const QString &folderKey, const QString &path);
// A name to propose in a save dialog: "/<base name of currentPath><suffix>",
// or `otherwise` when there is no current file.
QString proposedName(const QString &currentPath, const QString &suffix,
                     const QString &otherwise = QString());
// `path` with `suffix` (".talox") appended when it has no suffix at all, so
// that the open dialog's filter lists the file.
QString withSuffix(const QString &path, const QString &suffix);

QString openFileName(QWidget *parent, const QString &title, const QString &folderKey,
                     const QString &filter);
// `proposedName` ("/name.ext"), when given, is proposed in the last folder.
QString saveFileName(QWidget *parent, const QString &title, const QString &folderKey,
                     const QString &filter, const QString &proposedName = QString());
} // namespace FileDialogs

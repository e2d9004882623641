#pragma once

#include <QFileIconProvider>

// Icons and type names for the file dialogs from the files' names alone.
// Reading a file to learn its type blocks on special files (a device, or
// /proc's readers that wait for data) and costs a read per file of a large
// folder.
class NamedFileIconProvider : public QFileIconProvider
{
public:
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
    using QFileIconProvider::icon;
};

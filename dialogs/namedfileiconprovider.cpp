/*
 * Gives regular files one generic icon and a type text matched by extension; folders and other
 * entries get the base class's answer.
 */
#include "namedfileiconprovider.h"

#include <QFileInfo>
#include <QMimeDatabase>

QIcon NamedFileIconProvider::icon(const QFileInfo &info) const
{
    if (info.isFile())
        return QFileIconProvider::icon(QFileIconProvider::File);
    return QFileIconProvider::icon(info);
}

QString NamedFileIconProvider::type(const QFileInfo &info) const
{
    if (info.isFile())
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    return QFileIconProvider::type(info);
}

#include "configdocument.h"

ConfigDocument::ConfigDocument(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("configDocument"));
    config.makeBlank();
}

void ConfigDocument::setModified(bool on)
{
    if (modified == on)
        return;
    modified = on;
    emit modifiedChanged(on);
}

void ConfigDocument::setFilePath(const QString &filePath)
{
    if (path == filePath)
        return;
    path = filePath;
    emit filePathChanged(path);
}

void ConfigDocument::commitEdit(const QString &description)
{
    setModified(true);
    emit edited(description);
}

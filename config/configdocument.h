#pragma once

#include "config/configrecord.h"

#include <QObject>
#include <QString>

// The configuration being edited: the record, the file it was read from or
// saved to, and whether it holds changes not yet saved. Every part of the
// editor that reads or writes the configuration shares one document.
class ConfigDocument : public QObject
{
    Q_OBJECT
public:
    explicit ConfigDocument(QObject *parent = nullptr);

    ConfigRecord &record() { return config; }
    const ConfigRecord &record() const { return config; }

    bool isModified() const { return modified; }
    void setModified(bool on);

    const QString &filePath() const { return path; }
    void setFilePath(const QString &filePath);

signals:
    void modifiedChanged(bool modified);
    void filePathChanged(const QString &filePath);

private:
    ConfigRecord config;
    QString path;
    bool modified = false;
};

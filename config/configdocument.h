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

    // Says that the record has just been changed, by the user or by replacing
    // it as a whole (a file opened, a configuration read from the
    // controller); `description` names the change ("Set knob 3 block"). The
    // document is marked modified and edited() tells a history, if there is
    // one, which keeps the change as one step that can be undone.
    void commitEdit(const QString &description);

    const QString &filePath() const { return path; }
    void setFilePath(const QString &filePath);

signals:
    void modifiedChanged(bool modified);
    void edited(const QString &description);
    void filePathChanged(const QString &filePath);

private:
    ConfigRecord config;
    QString path;
    bool modified = false;
};

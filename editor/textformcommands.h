#pragma once

#include <QObject>
#include <QString>

class ConfigDocument;
class WindowServices;

// The configuration's readable text form (JSON) in the window: "Export as
// text" writes it, "Import from text" reads one back as a single undoable
// change. An import that fails any check changes nothing and says which field
// on which line is wrong.
class TextFormCommands : public QObject
{
    Q_OBJECT
public:
    static const char kSuffix[];

    TextFormCommands(ConfigDocument &document, WindowServices &window, QObject *parent = nullptr);

    // Without a dialog: false (with a log line and a message) on failure.
    bool exportText(const QString &path);
    bool importText(const QString &path);

public slots:
    void exportWithDialog();
    void importWithDialog();

private:
    void refuse(const QString &title, const QString &logLine, const QString &details);

    ConfigDocument &document;
    WindowServices &window;
};

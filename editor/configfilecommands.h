#pragma once

#include <QObject>
#include <QString>

class ConfigDocument;
struct ConfigRecord;
class WindowServices;

// The configuration's file commands: the unsaved-changes prompt, opening,
// saving, the header export, the built-in configurations and the PDF report.
class ConfigFileCommands : public QObject
{
    Q_OBJECT
public:
    // `creator` names the editor in the PDF report ("TALOXEdit 1.5.4").
    ConfigFileCommands(ConfigDocument &document, WindowServices &window, const QString &creator,
                       QObject *parent = nullptr);

    // The unsaved-changes prompt: true when the configuration may be replaced.
    bool maybeSave();
    void loadConfiguration();
    // Reads a configuration file into the record and shows it (no prompt, no
    // dialog); false, with the log line, when the file is refused.
    bool openConfigurationFile(const QString &path);
    bool saveConfiguration();
    bool saveAsConfiguration();
    bool saveConfigurationAsHeader(const QString &path);
    void createDefaultConfig();
    void createEmptyConfig();

    void generatePdf();
    // Prints the configuration as the page tabs show it; false when the file
    // cannot be written.
    bool writePdfReport(const QString &path) const;

private:
    void reportSaveFailure(const QString &path, const QString &reason);
    // Reads a built-in configuration over a copy of the record; false when
    // the resource cannot be read.
    bool loadBuiltinConfiguration(const QString &resource, const QString &logLine,
                                  ConfigRecord &record);

    ConfigDocument &document;
    WindowServices &window;
    QString creator;
};

#pragma once

#include <QObject>

class ConfigDocument;
class QAction;
class WindowServices;

// The settings dialogs: each is modal, built on the stack, and writes into
// the record (through the document) only when accepted.
class SettingsCommands : public QObject
{
    Q_OBJECT
public:
    // `displayOffset` is the option that numbers presets from 1 in the
    // mapping dialog.
    SettingsCommands(ConfigDocument &document, QAction *displayOffset, WindowServices &window,
                     QObject *parent = nullptr);

    void setTimeouts();
    void setColors();
    void editMapping();
    void seeReleaseNotes();

private:
    ConfigDocument &document;
    QAction *displayOffset;
    WindowServices &window;
};

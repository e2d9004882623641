#pragma once

#include "config/configchange.h"

#include <QObject>

class ConfigDocument;
class QAction;

// The menu entries that show options held by the record ("Number pages",
// "Exit alt knob with click", ...). Checking or unchecking one is an edit
// of the record through the document, named after the entry; the entries
// show what the document says has changed, and showing it never writes
// back (nor does a new text of an entry, as a language switch sets).
class RecordOptionActions : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        QAction *numberPages = nullptr;
        QAction *exitAltKnobWithClick = nullptr;
        QAction *offlineAtStartup = nullptr;
        QAction *automaticInstance = nullptr;
        QAction *screenSaverWhenOffline = nullptr;
    };

    RecordOptionActions(ConfigDocument &document, const Actions &actions,
                        QObject *parent = nullptr);

    // Until armed (once start-up is over), the entries write nothing.
    void arm() { armed = true; }
    bool isArmed() const { return armed; }

private:
    struct Entry
    {
        QAction *action;
        int bit;
    };
    // Shows the record's options; the entries' signals are held meanwhile.
    void showRecord();
    void onDocumentChanged(const ConfigChange &change);
    void onToggled(const Entry &entry, bool on);

    ConfigDocument &document;
    QAction *numberPages;
    QList<Entry> entries;
    bool armed = false;
};

#pragma once

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QSettings;

// The "Language" menu: the system's language or one the window speaks. A
// choice is stored in the settings store and shown at once.
class LanguageMenu : public QObject
{
    Q_OBJECT
public:
    // Fills `menu` with one entry per choice, the stored one checked.
    LanguageMenu(QMenu *menu, QSettings &store, QObject *parent);

    // The entry of `choice` (empty: the system's language).
    QAction *entry(const QString &choice) const;
    // Sets the entries' texts again in the language now shown.
    void retranslate();

private:
    void choose(QAction *entry);

    QSettings &store;
    QActionGroup *group;
    QAction *systemEntry;
};

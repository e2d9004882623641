/*
 * Ties checkable menu entries to option bits of the record, in both directions. A toggle goes
 * through onToggled() to the document as a described edit; a change reported by the document comes
 * back through showRecord(), which sets the check marks again. The table of action and bit pairs
 * built in the constructor drives both ways, so another option needs a row there.
 */
#include "recordoptionactions.h"

#include "config/configdocument.h"

#include <QAction>

RecordOptionActions::RecordOptionActions(ConfigDocument &document, const Actions &actions,
                                         QObject *parent)
    : QObject(parent)
    , document(document)
    , numberPages(actions.numberPages)
    , entries{{actions.numberPages, OptionBits::kNumberPages},
              {actions.exitAltKnobWithClick, OptionBits::kExitAltKnobWithClick},
              {actions.offlineAtStartup, OptionBits::kOfflineAtStartup},
              {actions.automaticInstance, OptionBits::kAutomaticInstance},
              {actions.screenSaverWhenOffline, OptionBits::kScreenSaverWhenOffline}}
{
    setObjectName(QStringLiteral("recordOptionActions"));
    showRecord();
    for (const Entry &entry : qAsConst(entries))
        connect(entry.action, &QAction::toggled, this,
                [this, entry](bool on) { onToggled(entry, on); });
    connect(&document, &ConfigDocument::changed, this, &RecordOptionActions::onDocumentChanged);
}

void RecordOptionActions::showRecord()
{
    const ConfigRecord &record = document.record();
    for (const Entry &entry : qAsConst(entries)) {
        // setChecked() emits toggled() when the state changes; unblocked, that would reach
        // onToggled() and write the value just read back as a new edit.
        const QSignalBlocker blocker(entry.action);
        entry.action->setChecked(record.option(entry.bit));
    }
}

void RecordOptionActions::onDocumentChanged(const ConfigChange &change)
{
    // Changes of other scopes leave the check marks as they are.
    if (change.scope == ConfigChange::Scope::Record
        || change.scope == ConfigChange::Scope::Settings)
        showRecord();
}

void RecordOptionActions::onToggled(const Entry &entry, bool on)
{
    // Until arm() is called, a toggle changes the check mark alone and makes no edit.
    if (!armed)
        return;
    QString description;
    if (entry.action == numberPages) {
        description = on ? tr("Number the pages") : tr("Stop numbering the pages");
    } else {
        // The entry's text without its mnemonic names the change.
        const QString what = entry.action->iconText();
        description = on ? tr("Turn on %1").arg(what) : tr("Turn off %1").arg(what);
    }
    document.setOption(entry.bit, on, description);
}

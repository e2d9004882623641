/*
 * Runs the settings dialogs one at a time. Those that edit follow the same path: load from the
 * document's record, run modally, and on acceptance store into the record that editSettings()
 * hands to the callback, under the text naming the change. A cancelled dialog leaves before that
 * call, so it makes no edit. The release notes are only shown.
 */
#include "settingscommands.h"

#include "config/configdocument.h"
#include "dialogs/ccolorsdialog.h"
#include "dialogs/mappingdialog.h"
#include "dialogs/releasenotesdialog.h"
#include "dialogs/timeoutsdialog.h"
#include "dialogs/windowservices.h"

#include <QAction>

SettingsCommands::SettingsCommands(ConfigDocument &document, QAction *displayOffset,
                                   WindowServices &window, QObject *parent)
    : QObject(parent)
    , document(document)
    , displayOffset(displayOffset)
    , window(window)
{
    setObjectName(QStringLiteral("settingsCommands"));
}

void SettingsCommands::setTimeouts()
{
    TimeoutsDialog dialog(window.dialogParent());
    dialog.load(document.record());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The callback refers to the dialog on this stack frame, so it must run before this method
    // returns.
    document.editSettings(tr("Set timeouts"), [&](ConfigRecord &record) { dialog.store(record); });
}

void SettingsCommands::setColors()
{
    CColorsDialog dialog(window.dialogParent());
    dialog.load(document.record());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Whether the pages take the new default page colour is asked first; the
    // colours and the page colours that may follow them are one step.
    ConfigRecord asked = document.record();
    // The question is put against a scratch copy that already holds the new colours; the
    // document's own record is still unchanged at this point.
    dialog.storeColors(asked);
    const bool recolourPages = dialog.applyDefaultPageColor(asked, window.dialogParent());
    document.editSettings(
        tr("Set colors"),
        [&](ConfigRecord &record) {
            // The colours go in first: displayColor() below must read the default page colour just
            // chosen, not the previous one.
            dialog.storeColors(record);
            if (recolourPages)
                record.setAllPageColors(record.displayColor(ConfigLayout::kDefaultPageColorIndex));
        },
        recolourPages ? dialog.pageNameColor() : QColor());
}

void SettingsCommands::editMapping()
{
    MappingDialog dialog(window.dialogParent());
    // The option is read once, as the dialog opens.
    dialog.load(document.record(), displayOffset->isChecked());
    if (dialog.exec() != QDialog::Accepted)
        return;
    document.editSettings(tr("Edit page mapping"),
                          [&](ConfigRecord &record) { dialog.store(record); });
}

void SettingsCommands::seeReleaseNotes()
{
    QString text;
    // Without readable notes no dialog opens.
    if (!ReleaseNotesDialog::readNotes(text))
        return;
    ReleaseNotesDialog dialog(window.dialogParent());
    dialog.setNotes(text);
    dialog.exec();
}

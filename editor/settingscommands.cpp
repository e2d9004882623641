#include "settingscommands.h"

#include "config/configdocument.h"
#include "dialogs/ccolorsdialog.h"
#include "dialogs/mappingdialog.h"
#include "dialogs/releasenotesdialog.h"
#include "dialogs/timeoutsdialog.h"
#include "dialogs/windowservices.h"
#include "editor/pageeditor.h"

#include <QAction>

SettingsCommands::SettingsCommands(ConfigDocument &document, PageEditor &editor,
                                   QAction *displayOffset, WindowServices &window, QObject *parent)
    : QObject(parent)
    , document(document)
    , editor(editor)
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
    dialog.store(document.record());
    document.commitEdit(tr("Set timeouts"));
}

void SettingsCommands::setColors()
{
    CColorsDialog dialog(window.dialogParent());
    dialog.load(document.record());
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.storeColors(document.record());
    // Column headers take the colours just stored, read back through RGB565.
    editor.paintColumnHeaders();
    document.setModified(true);
    if (dialog.applyDefaultPageColor(document.record(), window.dialogParent()))
        for (int p = 0; p < ConfigLayout::kPageCount; ++p)
            editor.setPageTextColor(p, dialog.pageNameColor());
    // The colours and the page colours that may follow them are one step.
    document.commitEdit(tr("Set colors"));
}

void SettingsCommands::editMapping()
{
    MappingDialog dialog(window.dialogParent());
    dialog.load(document.record(), displayOffset->isChecked());
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.store(document.record());
    document.commitEdit(tr("Edit page mapping"));
}

void SettingsCommands::seeReleaseNotes()
{
    QString text;
    if (!ReleaseNotesDialog::readNotes(text))
        return;
    ReleaseNotesDialog dialog(window.dialogParent());
    dialog.setNotes(text);
    dialog.exec();
}

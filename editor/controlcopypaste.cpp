/*
 * Keeps one copied knob or switch and puts it onto other columns through the document. The Copy
 * and Paste entries ask `locateControl` where the focused widget sits, while the context menu is
 * given its place by the caller. Both routes end in copy() and paste(), which check the place, so
 * a bad page or column does nothing. Each copy emits clipChanged(), which brings the Paste entry
 * up to date.
 */
#include "controlcopypaste.h"

#include "config/configdocument.h"
#include "dialogs/windowservices.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

#include <utility>

ControlCopyPaste::ControlCopyPaste(ConfigDocument &document, LocateControl locate,
                                   WindowServices &window, QObject *parent)
    : QObject(parent)
    , document(document)
    , locateControl(std::move(locate))
    , window(window)
{
    setObjectName(QStringLiteral("controlCopyPaste"));
}

void ControlCopyPaste::attachActions(QAction *copyAction, QAction *pasteAction, QWidget *keyScope)
{
    copyAction->setShortcuts(QKeySequence::Copy);
    pasteAction->setShortcuts(QKeySequence::Paste);
    // In a menu the entries still show their keys; the keys themselves
    // belong to the text views and fields everywhere but in the pages.
    for (QAction *action : {copyAction, pasteAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // This shortcut context works through the widgets an action is added to, so without this
        // call the keys would not act in the pages.
        keyScope->addAction(action);
    }
    // Sets the state for a clip that may already be there; the signal connected below handles
    // later copies.
    pasteAction->setEnabled(hasClip());
    connect(copyAction, &QAction::triggered, this, &ControlCopyPaste::copyFocused);
    connect(pasteAction, &QAction::triggered, this, &ControlCopyPaste::pasteFocused);
    connect(this, &ControlCopyPaste::clipChanged, pasteAction,
            [this, pasteAction] { pasteAction->setEnabled(hasClip()); });
}

// Pages and columns count from 0 inside and from 1 on screen: page 0, column 2 gives "knob 3 of
// page 1".
QString ControlCopyPaste::describe(ControlClip::Kind kind, int page, int column) const
{
    return kind == ControlClip::Kind::Knob
        ? tr("knob %1 of page %2").arg(column + 1).arg(page + 1)
        : tr("switch %1 of page %2").arg(column + 1).arg(page + 1);
}

void ControlCopyPaste::copy(ControlClip::Kind kind, int page, int column)
{
    // Returning here keeps the earlier clip and its source place.
    if (!ControlClip::isPlace(page, column))
        return;
    clipboard = ControlClip::take(document.record(), kind, page, column);
    sourcePage = page;
    sourceColumn = column;
    window.showStatus(tr("Copied %1").arg(describe(kind, page, column)));
    // Emitted last, because the connected slot reads hasClip() and must find the new clip.
    emit clipChanged();
}

void ControlCopyPaste::paste(int page, int column)
{
    if (!clipboard || !ControlClip::isPlace(page, column))
        return;
    document.putControl(*clipboard, page, column,
                        tr("Paste onto %1").arg(describe(clipboard->kind, page, column)));
}

void ControlCopyPaste::copyFocused()
{
    int page = -1;
    int column = -1;
    bool knob = false;
    // focusWidget() is null when nothing in the application has the focus, so the locator must
    // accept a null widget. The place variables are used only after it returns true.
    if (!locateControl(QApplication::focusWidget(), &page, &column, &knob)) {
        window.showStatus(tr("Click a knob or a switch of the grid to copy it"));
        return;
    }
    copy(knob ? ControlClip::Kind::Knob : ControlClip::Kind::Switch, page, column);
}

void ControlCopyPaste::pasteFocused()
{
    int page = -1;
    int column = -1;
    bool knob = false;
    // Tested before the place, so that no hint to click a column appears while there is nothing to
    // paste.
    if (!hasClip())
        return;
    if (!locateControl(QApplication::focusWidget(), &page, &column, &knob)) {
        window.showStatus(tr("Click a column of the grid to paste onto it"));
        return;
    }
    // `knob` is not passed on, since the clip's kind decides: with a knob copied and a switch of
    // column 2 focused, the knob of column 2 is changed.
    paste(page, column);
}

void ControlCopyPaste::showMenu(int page, int column, bool knob, const QPoint &globalPos)
{
    QMenu menu(window.dialogParent());
    menu.setObjectName(QStringLiteral("controlMenu"));
    QAction *copyKnob = menu.addAction(tr("Copy knob %1").arg(column + 1));
    QAction *copySwitch = menu.addAction(tr("Copy switch %1").arg(column + 1));
    // The part under the pointer comes first to the keyboard.
    menu.setActiveAction(knob ? copyKnob : copySwitch);
    // Stays null without a clip. That cannot match a dismissed menu below, because a null choice
    // returns before the comparisons.
    QAction *pasteHere = nullptr;
    if (hasClip()) {
        menu.addSeparator();
        const bool clipIsKnob = clipboard->kind == ControlClip::Kind::Knob;
        pasteHere = menu.addAction(
            tr("Paste %1 onto %2")
                .arg(describe(clipboard->kind, sourcePage, sourceColumn),
                     clipIsKnob ? tr("knob %1").arg(column + 1) : tr("switch %1").arg(column + 1)));
    }
    // Waits until the menu closes. The actions belong to the local menu, so the pointers compared
    // below are valid only within this call.
    QAction *chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    if (chosen == copyKnob)
        copy(ControlClip::Kind::Knob, page, column);
    else if (chosen == copySwitch)
        copy(ControlClip::Kind::Switch, page, column);
    else if (chosen == pasteHere)
        paste(page, column);
}

/*
 * Turns what the user does on the page tabs into edits of the record. Each command drops input
 * that would change nothing, asks for a name or colour where it needs one, and hands the edit to
 * the document with a translated text describing it. The context menu is the hub: it finds the tab
 * under the mouse, makes it current and passes its index to the matching command. Page indexes
 * count from 0 in the code and from 1 in the texts shown.
 */
#include "pagecommands.h"

#include "config/configdocument.h"
#include "config/pageoperations.h"
#include "config/rgb565.h"
#include "dialogs/windowservices.h"

#include <QAction>
#include <QColorDialog>
#include <QInputDialog>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

PageCommands::PageCommands(ConfigDocument &document, QTabWidget *tabs, WindowServices &window,
                           QObject *parent)
    : QObject(parent)
    , document(document)
    , tabs(tabs)
    , window(window)
{
    setObjectName(QStringLiteral("pageCommands"));
}

void PageCommands::tabMoved(int from, int to)
{
    // A move from 0 to 2 is described as "Move page 1 to position 3"; a drop on the same place
    // makes no edit.
    if (from < 0 || to < 0 || from >= ConfigLayout::kPageCount || to >= ConfigLayout::kPageCount
        || from == to)
        return;
    // The tab bar has moved the tab (and the page editor its widgets)
    // already; the pages of the record follow.
    document.movePage(from, to, tr("Move page %1 to position %2").arg(from + 1).arg(to + 1));
}

void PageCommands::renamePage(int index)
{
    if (index < 0 || index >= ConfigLayout::kPageCount)
        return;
    bool ok = false;
    const QString answer = QInputDialog::getText(
        window.dialogParent(), tr("Page Name"), QString(), QLineEdit::Normal,
        PageOperations::pageName(document.record(), index), &ok);
    // `ok` tells a cancelled dialog from an empty name: an empty answer that was confirmed still
    // goes to the document.
    if (!ok)
        return;
    document.setPageName(index, answer, tr("Rename page %1").arg(index + 1));
}

void PageCommands::copyPageTo(int source, int target)
{
    // The copy menu lists the clicked page as well; choosing it ends here.
    if (source == target)
        return;
    document.copyPage(source, target,
                      tr("Copy page %1 to page %2").arg(source + 1).arg(target + 1));
}

void PageCommands::resetPageColors()
{
    // Every title takes the colour at once, pages beyond the page count too.
    document.setAllPageColors(document.record().displayColor(ConfigLayout::kDefaultPageColorIndex),
                              tr("Reset page colors"));
}

void PageCommands::contextMenu(const QPoint &pos)
{
    if (pos.isNull())
        return;
    QTabBar *bar = tabs->tabBar();
    // `pos` is in the tab widget's coordinates, so it is mapped to the tab bar's before the
    // lookup; -1 means no tab lies there.
    const int t = bar->tabAt(bar->mapFrom(tabs, pos));
    if (t < 0)
        return;
    tabs->setCurrentIndex(t);

    QMenu menu(window.dialogParent());
    // Stays null while no controller is connected. The comparison below can't match it then,
    // because `chosen` is not null by that point.
    QAction *show = nullptr;
    if (controllerConnected)
        show = menu.addAction(tr("Show this page on TALOX"));
    QAction *rename = menu.addAction(tr("Rename"));
    QMenu *copyMenu = menu.addMenu(tr("Copy this page to page"));
    // Filled in page order, so an action's position is its target page: the third entry has index
    // 2 and copies to page index 2.
    QList<QAction *> copyTargets;
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        copyTargets << copyMenu->addAction(PageOperations::pageName(document.record(), p));
    QAction *setColor = menu.addAction(tr("Set page color"));
    QAction *resetColors = menu.addAction(tr("Reset page colors"));

    // Runs until the menu closes and returns null when it is dismissed without a choice.
    QAction *chosen = menu.exec(tabs->mapToGlobal(pos));
    if (!chosen)
        return;
    if (chosen == show)
        emit showOnControllerRequested(t);
    else if (chosen == rename)
        renamePage(t);
    else if (chosen == setColor)
        setPageColor(t);
    else if (chosen == resetColors)
        resetPageColors();
    else if (copyTargets.contains(chosen))
        copyPageTo(t, copyTargets.indexOf(chosen));
}

void PageCommands::setPageColor(int page)
{
    if (page < 0 || page >= ConfigLayout::kPageCount)
        return;
    const QColor chosen = QColorDialog::getColor(
        Rgb565::toColor(document.record().pageColors[page]), window.dialogParent());
    // A cancelled colour dialog returns an invalid colour.
    if (!chosen.isValid())
        return;
    // Stored as RGB565; the title shows the colour as chosen.
    document.setPageColor(page, chosen, tr("Set page %1 color").arg(page + 1));
}

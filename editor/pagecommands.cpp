#include "pagecommands.h"

#include "config/configdocument.h"
#include "config/pageoperations.h"
#include "config/rgb565.h"
#include "dialogs/windowservices.h"
#include "editor/pageeditor.h"

#include <QAction>
#include <QColorDialog>
#include <QInputDialog>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

PageCommands::PageCommands(ConfigDocument &document, PageEditor &editor, WindowServices &window,
                           QObject *parent)
    : QObject(parent)
    , document(document)
    , editor(editor)
    , window(window)
{
    setObjectName(QStringLiteral("pageCommands"));
}

void PageCommands::tabMoved(int from, int to)
{
    if (from < 0 || to < 0 || from >= ConfigLayout::kPageCount || to >= ConfigLayout::kPageCount
        || from == to)
        return;
    // The tab bar has moved the tab already; the widgets and the pages follow.
    editor.movePageWidgets(from, to);
    PageOperations::movePage(document.record(), from, to);
    if (document.record().numberPages())
        for (int p = 0; p < ConfigLayout::kPageCount; ++p)
            editor.refreshPageTitle(p);
    // Global columns come from whichever page is now first, and colours
    // belong to positions: show what the record now holds.
    editor.showConfig(-1);
    document.commitEdit(tr("Move page %1 to position %2").arg(from + 1).arg(to + 1));
}

void PageCommands::renamePage(int index)
{
    if (index < 0 || index >= ConfigLayout::kPageCount)
        return;
    bool ok = false;
    const QString answer = QInputDialog::getText(
        window.dialogParent(), tr("Page Name"), QString(), QLineEdit::Normal,
        PageOperations::pageName(document.record(), index), &ok);
    if (!ok)
        return;
    PageOperations::setPageName(document.record(), index, answer);
    editor.refreshPageTitle(index);
    document.commitEdit(tr("Rename page %1").arg(index + 1));
}

void PageCommands::copyPageTo(int source, int target)
{
    if (source == target)
        return;
    PageOperations::copyPage(document.record(), source, target);
    editor.showConfig(-1);
    document.commitEdit(tr("Copy page %1 to page %2").arg(source + 1).arg(target + 1));
}

void PageCommands::resetPageColors()
{
    ConfigRecord &record = document.record();
    const uint16_t color = record.displayColor(ConfigLayout::kDefaultPageColorIndex);
    record.setAllPageColors(color);
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        editor.setPageTextColor(p, Rgb565::toColor(color));
    document.commitEdit(tr("Reset page colors"));
}

void PageCommands::contextMenu(const QPoint &pos)
{
    if (pos.isNull())
        return;
    QTabWidget *tabs = editor.tabWidget();
    QTabBar *bar = tabs->tabBar();
    const int t = bar->tabAt(bar->mapFrom(tabs, pos));
    if (t < 0)
        return;
    tabs->setCurrentIndex(t);

    QMenu menu(window.dialogParent());
    QAction *show = nullptr;
    if (controllerConnected)
        show = menu.addAction(tr("Show this page on TALOX"));
    QAction *rename = menu.addAction(tr("Rename"));
    QMenu *copyMenu = menu.addMenu(tr("Copy this page to page"));
    QList<QAction *> copyTargets;
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        copyTargets << copyMenu->addAction(PageOperations::pageName(document.record(), p));
    QAction *setColor = menu.addAction(tr("Set page color"));
    QAction *resetColors = menu.addAction(tr("Reset page colors"));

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
    if (!chosen.isValid())
        return;
    document.record().pageColors[page] = Rgb565::fromColor(chosen);
    editor.setPageTextColor(page, chosen);
    document.commitEdit(tr("Set page %1 color").arg(page + 1));
}

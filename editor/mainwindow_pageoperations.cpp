// Operations on whole pages from the tab bar: move by dragging, rename, copy
// over another page, page colours, and showing a page on the controller.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/pageoperations.h"
#include "config/rgb565.h"
#include "editor/pagewidgets.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QMenu>
#include <QTabBar>

#include <algorithm>

// Changes whole pages in the record and brings the tabs into line. A tab, its entry in pages and
// its page in the record share one index, and a drag has to move all three alike. The context menu
// finds the page under the mouse, makes it current and passes its index to the operation chosen.
// Moving and copying redraw everything through ShowConfig, while renaming and colouring touch just
// the tabs concerned.
void MainWindow::tabMoved(int from, int to)
{
    if (from < 0 || to < 0 || from >= ConfigLayout::kPageCount || to >= ConfigLayout::kPageCount
        || from == to)
        return;
    // The tab bar has moved the tab already; the widgets and the pages follow.
    auto first = pages.begin();
    // Moving 1 to 3 in A B C D rotates the range B C D by one to the left and gives A C D B. The
    // other branch rotates to the right: 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    PageOperations::movePage(config, from, to);
    if (ui->actionNumber_pages->isChecked())
        for (int p = 0; p < ConfigLayout::kPageCount; ++p)
            ui->tabWidget->setTabText(p, pageTitle(p));
    modified = true;
    // Global columns come from whichever page is now first, and colours
    // belong to positions: show what the record now holds.
    ShowConfig(-1);
}

void MainWindow::tabBarDoubleClicked(int index)
{
    renamePage(index);
}

void MainWindow::renamePage(int index)
{
    // Qt reports a double click beside the tabs with index -1, which ends here.
    if (index < 0 || index >= ConfigLayout::kPageCount)
        return;
    bool ok = false;
    const QString answer
        = QInputDialog::getText(this, QStringLiteral("Page Name"), QString(), QLineEdit::Normal,
                                PageOperations::pageName(config, index), &ok);
    // The flag, not the text, tells a cancelled dialog from an empty name that was accepted.
    if (!ok)
        return;
    PageOperations::setPageName(config, index, answer);
    // The title is read back from the record, so it shows the name as stored, with the page number
    // if numbering is on.
    ui->tabWidget->setTabText(index, pageTitle(index));
    modified = true;
}

void MainWindow::copyPageTo(int source, int target)
{
    if (source == target)
        return;
    PageOperations::copyPage(config, source, target);
    modified = true;
    ShowConfig(-1);
}

void MainWindow::resetPageColors()
{
    const uint16_t color = config.displayColor(ConfigLayout::kDefaultPageColorIndex);
    config.setAllPageColors(color);
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        ui->tabWidget->tabBar()->setTabTextColor(p, Rgb565::toColor(color));
    modified = true;
}

void MainWindow::contextMenuOnTabWidget(const QPoint &pos)
{
    if (pos.isNull())
        return;
    QTabBar *bar = ui->tabWidget->tabBar();
    // The position is relative to the tab widget, but tabAt expects coordinates of the tab bar.
    const int t = bar->tabAt(bar->mapFrom(ui->tabWidget, pos));
    if (t < 0)
        return;
    ui->tabWidget->setCurrentIndex(t);

    QMenu menu(this);
    // Stays null without a connection. A menu closed without a choice returns null too, so that
    // case must be sorted out before the comparison with this pointer.
    QAction *show = nullptr;
    if (linkState == Connected)
        show = menu.addAction(QStringLiteral("Show this page on TALOX"));
    QAction *rename = menu.addAction(QStringLiteral("Rename"));
    QMenu *copyMenu = menu.addMenu(QStringLiteral("Copy this page to page"));
    // Filled in page order, so the index of an action in this list is the number of the target
    // page.
    QList<QAction *> copyTargets;
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        copyTargets << copyMenu->addAction(PageOperations::pageName(config, p));
    QAction *setColor = menu.addAction(QStringLiteral("Set page color"));
    QAction *resetColors = menu.addAction(QStringLiteral("Reset page colors"));

    QAction *chosen = menu.exec(ui->tabWidget->mapToGlobal(pos));
    if (!chosen)
        return;
    if (chosen == show)
        showPageOnController(t);
    else if (chosen == rename)
        renamePage(t);
    else if (chosen == setColor)
        setPageColor(t);
    else if (chosen == resetColors)
        resetPageColors();
    else if (copyTargets.contains(chosen))
        copyPageTo(t, copyTargets.indexOf(chosen));
}

void MainWindow::setPageColor(int page)
{
    if (page < 0 || page >= ConfigLayout::kPageCount)
        return;
    const QColor chosen = QColorDialog::getColor(Rgb565::toColor(config.pageColors[page]), this);
    if (!chosen.isValid())
        return;
    // The record keeps the colour in 16 bits. The tab shows the chosen colour itself until the
    // next refresh takes it from the record.
    config.pageColors[page] = Rgb565::fromColor(chosen);
    ui->tabWidget->tabBar()->setTabTextColor(page, chosen);
    modified = true;
}

// The settings dialogs: each is modal, built on the stack, and writes into
// the record only when accepted.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "dialogs/ccolorsdialog.h"
#include "dialogs/mappingdialog.h"
#include "dialogs/releasenotesdialog.h"
#include "dialogs/timeoutsdialog.h"
#include "editor/pagewidgets.h"

#include <QTabBar>
#include <QTableWidget>

void MainWindow::setTimeouts()
{
    // The dialog works on what load() read from config, so a cancelled dialog leaves config
    // untouched.
    TimeoutsDialog dialog(this);
    dialog.load(config);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.store(config);
    // Set on every accepted dialog, even when no value differs.
    modified = true;
}

void MainWindow::setColors()
{
    CColorsDialog dialog(this);
    dialog.load(config);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Must come first: the header colours below and applyDefaultPageColor() both read the colours
    // from config.
    dialog.storeColors(config);
    // Column headers take the colours just stored, read back through RGB565.
    for (const auto &page : pages)
        for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
            // horizontalHeaderItem() returns null for a column without an item, so every grid
            // needs its header items before this runs.
            QTableWidgetItem *header = page->grid->horizontalHeaderItem(c);
            const QColor background = CColorsDialog::columnHeaderBackground(config, c);
            header->setBackground(background);
            header->setForeground(CColorsDialog::complementOf(background));
        }
    modified = true;
    // The tabs change only when the pages were really recoloured; a No to the question keeps their
    // text colours, while the stored display colours remain.
    if (dialog.applyDefaultPageColor(config, this))
        for (int p = 0; p < ConfigLayout::kPageCount; ++p)
            ui->tabWidget->tabBar()->setTabTextColor(p, dialog.pageNameColor());
}

void MainWindow::editMapping()
{
    MappingDialog dialog(this);
    // The offset option changes only the preset numbers shown, not which preset a row stands for.
    dialog.load(config, ui->actionDisplay_offset_1->isChecked());
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.store(config);
    modified = true;
}

void MainWindow::seeReleaseNotes()
{
    QString text;
    // No dialog opens when the notes could not be read.
    if (!ReleaseNotesDialog::readNotes(text))
        return;
    ReleaseNotesDialog dialog(this);
    dialog.setNotes(text);
    dialog.exec();
}

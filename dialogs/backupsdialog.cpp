/*
 * Fills a list with one row per stored copy and compares each readable copy with a ConfigRecord
 * handed in by the owner. reload() reads the files once and keeps each record image in its row, so
 * later comparisons work from memory. A change of the editor's record restarts a single-shot
 * timer, whose timeout runs refreshDifferences(); that rewrites the summaries and then the detail
 * pane through showSelected(). Opening, sending and showing the folder are only signalled to the
 * outside. The store is held by reference and must outlive the dialog.
 */
#include "backupsdialog.h"

#include "config/backupstore.h"
#include "config/readabledifferences.h"
#include "ui_backupsdialog.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QTimer>

namespace {
enum Column { TakenColumn, OccasionColumn, PageColumn, DifferencesColumn };
constexpr int kPathRole = Qt::UserRole;
// The copy's record image, read once when the folder is listed.
constexpr int kImageRole = Qt::UserRole + 1;

// Rebuilds the record from the image kept in the row. It returns false when the row has no image,
// which is how reload() leaves an unreadable copy, or when restoreImage() refuses it.
bool recordOf(const QTreeWidgetItem *item, ConfigRecord *record)
{
    // Column 0 is TakenColumn, where reload() puts the image; the two must stay the same column.
    const QByteArray image = item->data(0, kImageRole).toByteArray();
    return !image.isEmpty() && record->restoreImage(image);
}
// The pause after the last change before the copies are compared again.
constexpr int kCompareDelayMs = 300;
} // namespace

BackupsDialog::BackupsDialog(BackupStore &store, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::BackupsDialog>())
    , store(store)
    , compareLater(new QTimer(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("backupsDialog"));
    ui->showFolderButton->setToolTip(QDir::toNativeSeparators(store.folder()));
    ui->backupList->header()->setStretchLastSection(true);
    // Single shot with restart: changes at 0 ms and 200 ms give one comparison at about 500 ms,
    // not two.
    compareLater->setSingleShot(true);
    compareLater->setInterval(kCompareDelayMs);
    connect(compareLater, &QTimer::timeout, this, &BackupsDialog::refreshDifferences);
    connect(ui->backupList, &QTreeWidget::currentItemChanged, this, [this] {
        showSelected();
        updateButtons();
    });
    connect(ui->backupList, &QTreeWidget::itemActivated, this, [this] {
        if (!selectedPath().isEmpty())
            emit openRequested(selectedPath());
    });
    connect(ui->openButton, &QPushButton::clicked, this, [this] {
        if (!selectedPath().isEmpty())
            emit openRequested(selectedPath());
    });
    connect(ui->sendButton, &QPushButton::clicked, this, [this] {
        if (!selectedPath().isEmpty())
            emit sendRequested(selectedPath());
    });
    // this->store names the member; a plain store would mean the constructor's parameter, which
    // the lambda does not capture.
    connect(ui->showFolderButton, &QPushButton::clicked, this,
            [this] { emit showFolderRequested(this->store.folder()); });
    // Runs after the timer and the connections exist, because it stops the timer and its choice of
    // a row updates the pane and the buttons through currentItemChanged.
    reload();
}

// Defined here because unique_ptr needs the complete Ui::BackupsDialog to delete it, and the
// header only declares that type.
BackupsDialog::~BackupsDialog() = default;

void BackupsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ui->showFolderButton->setToolTip(QDir::toNativeSeparators(store.folder()));
        // The rows, summaries and send tooltip hold translated text set from code, which
        // retranslateUi() does not rebuild.
        reload();
    }
}

void BackupsDialog::setEditorRecord(const ConfigRecord &record)
{
    editorRecord = record;
    // start() on a running timer begins the pause again, so the comparison waits for the last
    // change.
    compareLater->start();
}

void BackupsDialog::setSendAvailable(bool available)
{
    sendAvailable = available;
    updateButtons();
}

// An unreadable copy also has a path, so a non-empty result does not mean that the copy can be
// used.
QString BackupsDialog::selectedPath() const
{
    const QTreeWidgetItem *item = ui->backupList->currentItem();
    return item ? item->data(TakenColumn, kPathRole).toString() : QString();
}

void BackupsDialog::selectRow(int row)
{
    // A row outside the list gives a null item and leaves the selection as it was.
    if (QTreeWidgetItem *item = ui->backupList->topLevelItem(row))
        ui->backupList->setCurrentItem(item);
}

void BackupsDialog::reload()
{
    // Taken before clear(), which deletes the items that hold the paths.
    const QString selected = selectedPath();
    ui->backupList->clear();
    const QLocale locale;
    for (const BackupStore::Entry &entry : store.entries()) {
        auto *item = new QTreeWidgetItem(ui->backupList);
        item->setText(TakenColumn, locale.toString(entry.taken, QLocale::ShortFormat));
        item->setData(TakenColumn, kPathRole, entry.path);
        item->setText(OccasionColumn, BackupStore::occasionText(entry.occasion));
        ConfigRecord copy;
        if (BackupStore::readCopy(entry.path, copy)) {
            item->setData(TakenColumn, kImageRole, copy.image());
            item->setText(PageColumn, ReadableDifferences::pageName(copy, 0));
        } else {
            item->setText(PageColumn, tr("(unreadable)"));
            item->setDisabled(true);
        }
        if (entry.path == selected)
            ui->backupList->setCurrentItem(item);
    }
    // Reached on the first filling, or when the file selected before is gone.
    if (!ui->backupList->currentItem())
        selectRow(0);
    ui->introLabel->setVisible(true);
    // With no rows there is no current item, so showSelected() returns early below and this text
    // stays in the pane.
    if (ui->backupList->topLevelItemCount() == 0)
        ui->differencesView->setPlainText(
            tr("No copies yet. One is kept each time the configuration is read from the "
               "TALOX™, and before each send or firmware upgrade."));
    refreshDifferences();
    // The last column is left out because it stretches over the remaining width.
    for (int column = TakenColumn; column < DifferencesColumn; ++column)
        ui->backupList->resizeColumnToContents(column);
    updateButtons();
}

void BackupsDialog::refreshDifferences()
{
    // A direct call from reload() makes a pending timed comparison needless.
    compareLater->stop();
    for (int row = 0; row < ui->backupList->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = ui->backupList->topLevelItem(row);
        ConfigRecord copy;
        if (!recordOf(item, &copy))
            continue;
        const QStringList lines = ReadableDifferences::lines(copy, editorRecord);
        QString summary;
        if (lines.isEmpty())
            summary = tr("same as the editor");
        else if (lines.size() == 1)
            summary = lines.first();
        else
            summary = tr("%1, and %n more", nullptr, lines.size() - 1).arg(lines.first());
        item->setText(DifferencesColumn, summary);
        item->setToolTip(DifferencesColumn, lines.join(QLatin1Char('\n')));
    }
    // A new editor record does not change the current item, so no signal would refresh the pane.
    showSelected();
}

void BackupsDialog::showSelected()
{
    const QTreeWidgetItem *item = ui->backupList->currentItem();
    if (!item)
        return;
    ConfigRecord copy;
    if (!recordOf(item, &copy)) {
        ui->differencesView->setPlainText(tr("This copy cannot be read."));
        return;
    }
    const QStringList lines = ReadableDifferences::lines(copy, editorRecord, true);
    ui->differencesView->setPlainText(lines.isEmpty()
                                          ? tr("The same configuration as in the editor.")
                                          : lines.join(QLatin1Char('\n')));
}

void BackupsDialog::updateButtons()
{
    const QTreeWidgetItem *item = ui->backupList->currentItem();
    // reload() disables the rows it could not read, so neither button works on them even though
    // they can be current.
    const bool usable = item && !item->isDisabled();
    ui->openButton->setEnabled(usable);
    ui->sendButton->setEnabled(usable && sendAvailable);
    ui->sendButton->setToolTip(sendAvailable ? tr("Send the selected copy to the TALOX™; what it "
                                                  "holds now is kept as a copy first")
                                             : tr("No TALOX™ connected"));
}

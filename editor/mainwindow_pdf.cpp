// "Generate PDF": the configuration printed as the page tabs show it.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/settingskeys.h"
#include "editor/pagewidgets.h"
#include "editor/pdfreport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QTableWidget>
#include <QUrl>

namespace {
// Prints the page grids to a PDF by reading the widgets, not the record, so the report holds the
// texts and ticks on display. GeneratePDF asks for a path and has writePdfReport gather titles,
// cells and pictures into a PdfReport, which then writes the file. The outcome goes to the log,
// and a finished PDF is opened.
const char *const kFacadePicture = ":/facade.png";
const char *const kTickPicture = ":/check.png";

PdfReport::Cell cellOf(const QWidget *widget)
{
    PdfReport::Cell cell;
    if (!widget)
        return cell; // grey
    if (auto *list = qobject_cast<const QComboBox *>(widget)) {
        cell.kind = PdfReport::Cell::Text;
        cell.text = list->currentText();
        return cell;
    }
    // A cell widget that is not a list is taken as a holder of check boxes, and only its direct
    // children count: two boxes with one ticked give 1.
    cell.kind = PdfReport::Cell::Ticks;
    for (const QCheckBox *box :
         widget->findChildren<QCheckBox *>(QString(), Qt::FindDirectChildrenOnly))
        if (box->isChecked())
            ++cell.checked;
    return cell;
}
} // namespace

bool MainWindow::writePdfReport(const QString &path) const
{
    PdfReport report;
    report.creator = baseTitle;
    report.currentFilePath = currentFilePath;
    report.generatedAt = QDateTime::currentDateTime();
    report.columnLabels = columnLabels;
    report.rowLabels = rowLabels;
    report.facade = QImage(QString::fromLatin1(kFacadePicture));
    report.tick = QImage(QString::fromLatin1(kTickPicture));
    for (int j = 0; j < ConfigLayout::kPageCount; ++j) {
        const PageWidgets &w = *pages[std::size_t(j)];
        PdfReport::Page page;
        // The tab's text already includes the page number when numbering is on.
        page.title = ui->tabWidget->tabText(j);
        for (int r = 0; r < w.grid->rowCount(); ++r) {
            QVector<PdfReport::Cell> row;
            // A cell without a widget gives a null pointer, which cellOf turns into a grey cell.
            for (int c = 0; c < w.grid->columnCount(); ++c)
                row << cellOf(w.grid->cellWidget(r, c));
            page.rows << row;
        }
        report.pages << page;
    }
    return report.write(path);
}

void MainWindow::GeneratePDF()
{
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Print to PDF"), settingsStore.value(SettingsKeys::kLastFolder).toString(),
        tr("PDF Files (*.pdf)"));
    if (path.isEmpty())
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = writePdfReport(path);
    // Restored before the result is tested, so the wait cursor is gone on both ways out.
    QApplication::restoreOverrideCursor();
    if (!written) {
        appendLog(QStringLiteral("PDF generation failed : ") + path);
        scrollLogToEnd();
        return;
    }
    appendLog(QStringLiteral("PDF generated : ") + path);
    scrollLogToEnd();
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

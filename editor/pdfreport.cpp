#include "pdfreport.h"

#include "config/brandcolor.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace {
const char *const kDocumentName = QT_TRANSLATE_NOOP("PdfReport", "TALOX configuration");
const char *const kFooterFormat = QT_TRANSLATE_NOOP("PdfReport", "Page %1/%2");
constexpr int kPenWidth = 10;
constexpr int kTitleRadius = 25;
constexpr int kCoverTextGap = 100; // between the picture and the cover text
constexpr int kGridMargins = 150; // vertical space left around the grid
constexpr int kGridTopGap = 50; // between the title and the grid
constexpr int kTickInsetDivisor = 4; // ticks are inset by a quarter of the cell
} // namespace

bool PdfReport::write(const QString &path) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QCoreApplication::translate("PdfReport", kDocumentName));
    printer.setCreator(creator);

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setPen(QPen(Qt::black, kPenWidth, Qt::SolidLine));
    drawCover(painter);
    for (int j = 0; j < pages.size(); ++j) {
        if (!printer.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, j);
    }
    return painter.end() && QFileInfo(path).size() > 0;
}

void PdfReport::drawCover(QPainter &painter) const
{
    const QRect view = painter.viewport();
    const int L = view.left();
    const int T = view.top();
    const int W = view.width();
    const int H = view.height();
    int h = 0;
    if (!facade.isNull() && facade.width() > 0) {
        h = int(qint64(facade.height()) * W / facade.width());
        const int top = T + (H - h) / 2;
        painter.drawImage(QRect(L, top, W, h), facade);
        const QRect textRect(QPoint(L, top + h + kCoverTextGap),
                             QPoint(view.right(), top + 2 * h + kCoverTextGap - 1));
        painter.drawText(textRect, Qt::AlignCenter,
                         currentFilePath + QStringLiteral("\n\n")
                             + generatedAt.toString(Qt::TextDate));
    } else {
        // Without the picture the text sits in the middle of the page.
        painter.drawText(view, Qt::AlignCenter,
                         currentFilePath + QStringLiteral("\n\n")
                             + generatedAt.toString(Qt::TextDate));
    }
}

void PdfReport::drawPage(QPainter &painter, int j) const
{
    const Page &page = pages.at(j);
    const QRect view = painter.viewport();
    const int L = view.left();
    const int W = view.width();
    const int H = view.height();

    QRect titleBox;
    painter.drawText(view, Qt::AlignHCenter | Qt::AlignTop, page.title, &titleBox);
    painter.drawRoundedRect(titleBox, kTitleRadius, kTitleRadius);
    QRect footerBox;
    painter.drawText(
        view, Qt::AlignHCenter | Qt::AlignBottom,
        QCoreApplication::translate("PdfReport", kFooterFormat).arg(j + 2).arg(kDocumentPages),
        &footerBox);

    const int columns = columnLabels.size() + 1;
    const int rows = rowLabels.size() + 1;
    const int Yt1 = titleBox.top();
    const int Yt2 = titleBox.bottom();
    const int Ht = Yt2 - Yt1 + 1;
    const int Hf = footerBox.height();
    const int N = H - Ht - Hf - kGridMargins;
    const int Hr = N / rows;
    const int Wc = W / columns;

    for (int k = 0; k < columns; ++k) {
        for (int r = 0; r < rows; ++r) {
            const QRect cell(L + (k * W) / columns, Yt2 + (r * N) / rows + kGridTopGap, Wc, Hr);
            if (k == 0 && r == 0) {
                // The corner stays empty.
            } else if (r == 0) {
                painter.fillRect(cell, Brand::kBlue);
                painter.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, columnLabels.at(k - 1));
            } else if (k == 0) {
                painter.fillRect(cell, Brand::kBlue);
                painter.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, rowLabels.at(r - 1));
            } else {
                const Cell empty;
                const Cell &content = r - 1 < page.rows.size() && k - 1 < page.rows[r - 1].size()
                    ? page.rows[r - 1][k - 1]
                    : empty;
                switch (content.kind) {
                case Cell::Grey:
                    painter.fillRect(cell, Qt::gray);
                    break;
                case Cell::Text:
                    painter.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, content.text);
                    break;
                case Cell::Ticks: {
                    const QRect inset = cell.adjusted(
                        cell.width() / kTickInsetDivisor, cell.height() / kTickInsetDivisor,
                        -cell.width() / kTickInsetDivisor, -cell.height() / kTickInsetDivisor);
                    for (int n = 0; n < content.checked; ++n)
                        painter.drawImage(inset, tick);
                    break;
                }
                }
            }
            painter.drawRect(cell);
        }
    }
}

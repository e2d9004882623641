/*
 * Turns a configuration record into a printed PDF in two steps. ofRecord() gathers all that is
 * printed, as texts, tick counts and images, so the finished report no longer depends on the
 * record. write() then sets up the printer, draws the cover and adds one sheet for each gathered
 * page. The drawing methods work in the printer's own units and derive their layout from the
 * painter's viewport and from the measured title and footer.
 */
#include "pdfreport.h"

#include "config/brandcolor.h"
#include "config/catalogue.h"
#include "config/cataloguelists.h"
#include "config/configrecord.h"
#include "config/qtcompat.h"
#include "config/gridlabels.h"
#include "config/pageoperations.h"
#include "dialogs/resourcepictures.h"
#include "editor/pagewidgets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

namespace {
const char *const kDocumentName = QT_TRANSLATE_NOOP("PdfReport", "TALOX configuration");
const char *const kFooterFormat = QT_TRANSLATE_NOOP("PdfReport", "Page %1/%2");
// These lengths are in printer units. At the 1200 dots per inch of a high-resolution PDF, a pen of
// 10 is about 0.2 mm wide.
constexpr int kPenWidth = 10;
constexpr int kTitleRadius = 25;
constexpr int kCoverTextGap = 100; // between the picture and the cover text
constexpr int kGridMargins = 150; // vertical space left around the grid
constexpr int kGridTopGap = 50; // between the title and the grid
constexpr int kTickInsetDivisor = 4; // ticks are inset by a quarter of the cell

PdfReport::Cell textCell(const QString &text)
{
    PdfReport::Cell cell;
    cell.kind = PdfReport::Cell::Text;
    cell.text = text;
    return cell;
}

PdfReport::Cell tickCell(bool checked)
{
    PdfReport::Cell cell;
    cell.kind = PdfReport::Cell::Ticks;
    // The check becomes a count, which drawPage() uses as the number of ticks to draw; 0 leaves a
    // framed, empty cell.
    cell.checked = checked ? 1 : 0;
    return cell;
}

// What a parameter list shows: the parameters of blocks 98..254 only.
QString parameterText(const ControlAssignment &entry)
{
    // The upper bound is excluded: block 254 still has its parameter looked up, while 97 and 255
    // give an empty text.
    if (entry.block < Catalogue::kTempoBlock || entry.block >= Catalogue::kNoBlock)
        return QString();
    return CatalogueLists::itemText(CatalogueLists::parameterItems(entry.block), entry.param);
}
} // namespace

PdfReport PdfReport::ofRecord(const ConfigRecord &record, const QString &filePath,
                              const QString &creator)
{
    PdfReport report;
    report.creator = creator;
    report.currentFilePath = filePath;
    report.generatedAt = QDateTime::currentDateTime();
    report.columnLabels = GridLabels::columns();
    report.rowLabels = GridLabels::rows();
    report.facade = ResourcePictures::image(QString::fromLatin1(ResourcePictures::kFacade));
    report.tick = ResourcePictures::image(QString::fromLatin1(ResourcePictures::kTick));
    for (int j = 0; j < ConfigLayout::kPageCount; ++j)
        report.pages << pageOf(record, j);
    return report;
}

PdfReport::Page PdfReport::pageOf(const ConfigRecord &record, int p)
{
    using CatalogueLists::itemText;
    const CatalogueItems &blocks = CatalogueLists::blockSelectorItems();
    Page page;
    page.title = PageOperations::pageTitle(record, p);
    // The rows start empty, and each pass of the loop appends exactly one cell to every row. That
    // keeps the rows equally long, with cell c belonging to column c; a row left out of one pass
    // would shift its later cells to the left.
    page.rows.resize(PageWidgets::RowCount);
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        // A global column shows page 1's assignment on every page.
        const bool globalKnob = record.option(OptionBits::kGlobalKnobBase + c);
        const bool globalSwitch = record.option(OptionBits::kGlobalSwitchBase + c);
        const ControlAssignment &knob = record.pages[globalKnob ? 0 : p].controls[c];
        // The switches share the controls array with the knobs; the switch of column c is found at
        // kSwitchEntryBase + c.
        const ControlAssignment &sw
            = record.pages[globalSwitch ? 0 : p].controls[ConfigLayout::kSwitchEntryBase + c];
        const auto put = [&](int row, const Cell &cell) { page.rows[row] << cell; };
        put(PageWidgets::RowKnobGlobal, tickCell(globalKnob));
        put(PageWidgets::RowKnobBlock, textCell(itemText(blocks, knob.block)));
        put(PageWidgets::RowKnobParam, textCell(parameterText(knob)));
        // A default Cell is of kind Grey, which prints the separator as a grey bar.
        put(PageWidgets::RowKnobSeparator, Cell());
        put(PageWidgets::RowSwitchGlobal, tickCell(globalSwitch));
        // Click, long-press and double-click actions are indexed by column alone, so they read the
        // same on every page of the report.
        put(PageWidgets::RowClickAction,
            textCell(itemText(CatalogueLists::clickActionItems(), record.clickActions[c])));
        put(PageWidgets::RowSwitchBlock, textCell(itemText(blocks, sw.block)));
        put(PageWidgets::RowSwitchParam, textCell(parameterText(sw)));
        put(PageWidgets::RowSwitchSeparator, Cell());
        put(PageWidgets::RowLongPress,
            textCell(itemText(CatalogueLists::secondaryActionItems(), record.longPressActions[c])));
        put(PageWidgets::RowDoubleClick,
            textCell(
                itemText(CatalogueLists::secondaryActionItems(), record.doubleClickActions[c])));
    }
    return page;
}

bool PdfReport::write(const QString &path) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Size and orientation are set before the painter begins, so that they already hold for the
    // cover.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setDocName(QCoreApplication::translate("PdfReport", kDocumentName));
    printer.setCreator(creator);

    // The painter's default font is the application's.
    QtCompat::useWindowlessFont();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.setPen(QPen(Qt::black, kPenWidth, Qt::SolidLine));
    drawCover(painter);
    for (int j = 0; j < pages.size(); ++j) {
        // The cover uses the sheet that begin() opens, so a new one is started before each page
        // and none is left blank at the end.
        if (!printer.newPage()) {
            painter.end();
            return false;
        }
        drawPage(painter, j);
    }
    // end() finishes the file, so it must run before the size is read. A missing file has size 0
    // and also counts as a failure.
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
        // The picture fills the width and keeps its proportions; the 64-bit product avoids an
        // overflow. A picture of 1000 by 200 on a view 10000 wide becomes 2000 high.
        h = int(qint64(facade.height()) * W / facade.width());
        const int top = T + (H - h) / 2;
        painter.drawImage(QRect(L, top, W, h), facade);
        // The text box is as high as the picture and starts kCoverTextGap below it. With top 2500
        // and h 2000 it covers 4600 to 6599, the corners being inclusive.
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
    // drawText() reports the area it used, which gives the frame around the title and, further
    // down, the space left for the grid.
    painter.drawText(view, Qt::AlignHCenter | Qt::AlignTop, page.title, &titleBox);
    painter.drawRoundedRect(titleBox, kTitleRadius, kTitleRadius);
    QRect footerBox;
    // The cover counts as page 1, so j = 0 prints "Page 2/17". The total is a constant, so it fits
    // only while the record's page count equals kConfigurationPages.
    painter.drawText(
        view, Qt::AlignHCenter | Qt::AlignBottom,
        QCoreApplication::translate("PdfReport", kFooterFormat).arg(j + 2).arg(kDocumentPages),
        &footerBox);

    // One more column and row than there are labels, for the headers.
    const int columns = columnLabels.size() + 1;
    const int rows = rowLabels.size() + 1;
    const int Yt1 = titleBox.top();
    const int Yt2 = titleBox.bottom();
    const int Ht = Yt2 - Yt1 + 1;
    const int Hf = footerBox.height();
    // The height shared by the grid rows. With H 7000 and a title and footer of 200 each, N is
    // 6450, and 12 rows are 537 high. kGridMargins has to stay larger than kGridTopGap, or the
    // grid would run into the footer.
    const int N = H - Ht - Hf - kGridMargins;
    const int Hr = N / rows;
    const int Wc = W / columns;

    for (int k = 0; k < columns; ++k) {
        for (int r = 0; r < rows; ++r) {
            // Multiplying before dividing keeps rounding errors from adding up: for 13 columns in
            // a width of 10000, the last one starts at 9230, where 12 steps of Wc would give 9228.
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
                // Stands in for a cell the page does not have, so a page with fewer cells than
                // labels prints grey there instead of reading out of range. It has to outlive
                // `content`, which may refer to it.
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
                    // A cell of 400 by 200 leaves a tick area of 200 by 100; the image is
                    // stretched to that shape.
                    const QRect inset = cell.adjusted(
                        cell.width() / kTickInsetDivisor, cell.height() / kTickInsetDivisor,
                        -cell.width() / kTickInsetDivisor, -cell.height() / kTickInsetDivisor);
                    for (int n = 0; n < content.checked; ++n)
                        painter.drawImage(inset, tick);
                    break;
                }
                }
            }
            // Drawn after the content so that the fills do not cover the border; the empty corner
            // is framed too.
            painter.drawRect(cell);
        }
    }
}

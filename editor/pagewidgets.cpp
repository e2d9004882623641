/*
 * Assembles one page tab: a clickable picture with a shadow on top and the grid view of the page's
 * model below it. build() records the widgets in the given PageWidgets as it goes, sets the size
 * limits of the picture, then gives the grid its model before it adjusts the headers, whose
 * sections come from that model.
 */
#include "pagewidgets.h"

#include "config/brandcolor.h"
#include "dialogs/qclicklabel.h"
#include "editor/frontpanelshadow.h"
#include "editor/pagegridmodel.h"
#include "editor/pagegridview.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {
constexpr int kSeparatorHeight = 8;
constexpr int kHeaderMinimumWidth = 90;
constexpr int kHeaderMinimumHeight = 15;
constexpr int kPageMinimumHeight = 80;
constexpr int kFacadeMinimumWidth = 50;
constexpr int kFacadeMinimumHeight = 20;
constexpr int kShadowBlurRadius = 20;
constexpr int kShadowAlpha = 200;
} // namespace

int PageWidgets::facadePixelHeight()
{
    qreal ratio = 1.0;
    for (const QScreen *screen : QGuiApplication::screens())
        ratio = qMax(ratio, screen->devicePixelRatio());
    // Starts from a ratio of at least 1 and rounds up, so the picture is not short of pixels: a
    // sharpest screen of 1.25 gives 125, one of 2 gives 200.
    return qCeil(kFacadeMaximumHeight * ratio);
}

void PageWidgets::build(PageWidgets &w, QWidget *page, QClickLabel *facade,
                        const QPixmap &facadePicture, PageGridModel *model)
{
    w.page = page;
    w.facade = facade;
    w.model = model;
    page->setMinimumHeight(kPageMinimumHeight);
    auto *layout = new QVBoxLayout(page);

    // The front-panel picture; a click opens the maker's page.
    facade->setParent(page);
    facade->setPixmap(facadePicture);
    facade->setScaledContents(true);
    facade->setMinimumSize(kFacadeMinimumWidth, kFacadeMinimumHeight);
    // The widest the picture may get without distortion at full height: 1200 by 300 pixels gives
    // 1200 * 100 / 300 = 400. A null picture sets no limit on the width.
    const int facadeMaxWidth = facadePicture.isNull()
        ? QWIDGETSIZE_MAX
        : facadePicture.width() * kFacadeMaximumHeight / std::max(1, facadePicture.height());
    facade->setMaximumSize(facadeMaxWidth, kFacadeMaximumHeight);
    facade->setCursor(Qt::PointingHandCursor);
    facade->setToolTip(QStringLiteral(TALOX_MAKER_WEB_PAGE));
    // The shadow of the picture: none without one.
    if (!facadePicture.isNull()) {
        auto *shadow = new FrontPanelShadow(facade);
        QColor shadowColor = Brand::kBlue;
        shadowColor.setAlpha(kShadowAlpha);
        shadow->setColor(shadowColor);
        shadow->setBlurRadius(kShadowBlurRadius);
        // The label takes ownership of the effect.
        facade->setGraphicsEffect(shadow);
    }
    layout->addWidget(facade, 0, Qt::AlignHCenter);

    // The grid.
    auto *grid = new PageGridView(page);
    w.grid = grid;
    grid->setModel(model);
    layout->addWidget(grid);
    for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        // This sets the mode of all sections at once, so it has to come before the separator rows
        // are made Fixed below, or it would stretch them again.
        header->setSectionResizeMode(QHeaderView::Stretch);
        header->setMinimumSize(kHeaderMinimumWidth, kHeaderMinimumHeight);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
    // The style's minimum section height would keep the separators taller.
    grid->verticalHeader()->setMinimumSectionSize(kSeparatorHeight);
    // The separators keep their height while the other rows share what is left of the view.
    for (int row : {RowKnobSeparator, RowSwitchSeparator}) {
        grid->verticalHeader()->setSectionResizeMode(row, QHeaderView::Fixed);
        grid->verticalHeader()->resizeSection(row, kSeparatorHeight);
    }
}

#include "pagewidgets.h"

#include "config/brandcolor.h"
#include "dialogs/qclicklabel.h"
#include "editor/cataloguemodels.h"
#include "editor/qmycombobox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const char *const kBrushedMetal = ":/brushed.jpg";
const char *const kKnobGlobalToolTip = QT_TRANSLATE_NOOP(
    "PageWidgets", "If checked, the knob will have the same function across every page");
const char *const kSwitchGlobalToolTip = QT_TRANSLATE_NOOP(
    "PageWidgets", "If checked, the switch will have the same function across every page");

constexpr int kSeparatorHeight = 8;
constexpr int kHeaderMinimumWidth = 90;
constexpr int kHeaderMinimumHeight = 15;
constexpr int kPageMinimumHeight = 80;
constexpr int kFacadeMinimumWidth = 50;
constexpr int kFacadeMinimumHeight = 20;
constexpr int kFacadeMaximumHeight = 100;
constexpr int kShadowBlurRadius = 20;
constexpr int kShadowAlpha = 200;
constexpr int kBlockDropDownSize = 500; // minimum width and maximum height
constexpr int kParameterDropDownSize = 600; // minimum width and maximum height
constexpr int kListWidth = 90; // initial size, before the grid lays out
constexpr int kListHeight = 24;

QMyComboBox *makeList(QTableWidget *grid, int row, int column, QAbstractItemModel *model)
{
    // Parented to the viewport and sized before it is handed to the grid: no
    // reparenting under the style sheet, no measuring of every item.
    auto *list = new QMyComboBox(grid->viewport());
    list->resize(kListWidth, kListHeight);
    if (model)
        list->setModel(model);
    grid->setCellWidget(row, column, list);
    return list;
}

QCheckBox *makeCheckBox(QTableWidget *grid, int row, int column)
{
    auto *cell = new QWidget(grid->viewport());
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    auto *check = new QCheckBox(cell);
    layout->addWidget(check);
    grid->setCellWidget(row, column, cell);
    return check;
}

void makeSeparator(QTableWidget *grid, int row, int column, const QBrush &metal)
{
    auto *item = new QTableWidgetItem();
    item->setBackground(metal);
    item->setFlags(Qt::NoItemFlags);
    grid->setItem(row, column, item);
}
} // namespace

void PageWidgets::build(PageWidgets &w, QWidget *page, QClickLabel *facade,
                        const QPixmap &facadePicture, const QStringList &columnLabels,
                        const QStringList &rowLabels, CatalogueModels &models)
{
    w.page = page;
    w.facade = facade;
    page->setMinimumHeight(kPageMinimumHeight);
    auto *layout = new QVBoxLayout(page);

    // The front-panel picture; a click opens the maker's page.
    facade->setParent(page);
    facade->setPixmap(facadePicture);
    facade->setScaledContents(true);
    facade->setMinimumSize(kFacadeMinimumWidth, kFacadeMinimumHeight);
    const int facadeMaxWidth = facadePicture.isNull()
        ? QWIDGETSIZE_MAX
        : facadePicture.width() * kFacadeMaximumHeight / std::max(1, facadePicture.height());
    facade->setMaximumSize(facadeMaxWidth, kFacadeMaximumHeight);
    facade->setCursor(Qt::PointingHandCursor);
    facade->setToolTip(QStringLiteral(TALOX_MAKER_WEB_PAGE));
    auto *shadow = new QGraphicsDropShadowEffect(facade);
    QColor shadowColor = Brand::kBlue;
    shadowColor.setAlpha(kShadowAlpha);
    shadow->setColor(shadowColor);
    shadow->setBlurRadius(kShadowBlurRadius);
    facade->setGraphicsEffect(shadow);
    layout->addWidget(facade, 0, Qt::AlignHCenter);

    // The grid.
    auto *grid = new QTableWidget(RowCount, ConfigLayout::kColumnCount, page);
    w.grid = grid;
    layout->addWidget(grid);
    for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Stretch);
        header->setMinimumSize(kHeaderMinimumWidth, kHeaderMinimumHeight);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    // The style's minimum section height would keep the separators taller.
    grid->verticalHeader()->setMinimumSectionSize(kSeparatorHeight);
    for (int row : {RowKnobSeparator, RowSwitchSeparator}) {
        grid->verticalHeader()->setSectionResizeMode(row, QHeaderView::Fixed);
        grid->verticalHeader()->resizeSection(row, kSeparatorHeight);
    }

    const QBrush metal{QPixmap(QString::fromLatin1(kBrushedMetal))};
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        w.knobGlobal[c] = makeCheckBox(grid, RowKnobGlobal, c);
        w.knobBlock[c] = makeList(grid, RowKnobBlock, c, models.nextBlockSelectorModel());
        w.knobParam[c]
            = makeList(grid, RowKnobParam, c, models.parameterModel(ConfigLayout::kNoBlock, c));
        makeSeparator(grid, RowKnobSeparator, c, metal);
        w.switchGlobal[c] = makeCheckBox(grid, RowSwitchGlobal, c);
        w.clickAction[c] = makeList(grid, RowClickAction, c, models.clickActionModel());
        w.switchBlock[c] = makeList(grid, RowSwitchBlock, c, models.nextBlockSelectorModel());
        w.switchParam[c]
            = makeList(grid, RowSwitchParam, c, models.parameterModel(ConfigLayout::kNoBlock, c));
        makeSeparator(grid, RowSwitchSeparator, c, metal);
        w.longPress[c] = makeList(grid, RowLongPress, c, models.secondaryActionModel());
        w.doubleClick[c] = makeList(grid, RowDoubleClick, c, models.secondaryActionModel());
    }
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        // Names of blocks and parameters differ most at their ends ("Amp 1",
        // "Amp 2"): they are cut in the middle.
        for (QMyComboBox *list : {w.knobBlock[c], w.switchBlock[c]}) {
            list->setIconDropDown(kBlockDropDownSize, kBlockDropDownSize);
            list->setElideMode(Qt::ElideMiddle);
        }
        for (QMyComboBox *list : {w.knobParam[c], w.switchParam[c]}) {
            list->setIconDropDown(kParameterDropDownSize, kParameterDropDownSize);
            list->setElideMode(Qt::ElideMiddle);
        }
    }
    w.retranslate(columnLabels, rowLabels);
}

void PageWidgets::retranslate(const QStringList &columnLabels, const QStringList &rowLabels)
{
    // The header items keep their colours; only their texts change.
    grid->setHorizontalHeaderLabels(columnLabels);
    grid->setVerticalHeaderLabels(rowLabels);
    const QString knobTip = QCoreApplication::translate("PageWidgets", kKnobGlobalToolTip);
    const QString switchTip = QCoreApplication::translate("PageWidgets", kSwitchGlobalToolTip);
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        knobGlobal[c]->setToolTip(knobTip);
        switchGlobal[c]->setToolTip(switchTip);
    }
}

/*
 * Finds or builds the one PageCells object that hangs below a page's grid. The constructor runs
 * only when of() finds none; it opens persistent editors in nine rows of each column and keeps
 * their widgets in arrays indexed by column. headerItem() works differently: it asks the model
 * again on each call, while the widget pointers stay as they were first found.
 */
#include "pagecells.h"

#include "editor/pagegridview.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"

#include <QCheckBox>
#include <QTableWidgetItem>

namespace {
const char *const kCellsName = "testCells";
} // namespace

PageCells &PageCells::of(const PageWidgets &widgets)
{
    // The object name is the key here, so the constructor has to set the same one. Searching
    // direct children only keeps a match deeper in the grid's widgets from being taken.
    if (auto *made = widgets.grid->findChild<PageCells *>(QLatin1String(kCellsName),
                                                          Qt::FindDirectChildrenOnly))
        return *made;
    // The grid becomes the parent and deletes the object, so the reference is good only as long as
    // the grid lives.
    return *new PageCells(widgets);
}

PageCells::PageCells(const PageWidgets &widgets)
    : QObject(widgets.grid)
    , page(widgets.page)
    , facade(widgets.facade)
    , grid(widgets.grid)
{
    setObjectName(QLatin1String(kCellsName));
    QAbstractItemModel *model = grid->model();
    const auto editor = [&](int row, int column) {
        const QModelIndex index = model->index(row, column);
        // Must come before indexWidget(), which returns a widget already in place and makes none
        // itself.
        grid->openPersistentEditor(index);
        return grid->indexWidget(index);
    };
    // qobject_cast gives null when the cell's editor is of another class, so a row read with the
    // wrong helper shows up as a null entry, not as an error here.
    const auto list
        = [&](int row, int column) { return qobject_cast<QMyComboBox *>(editor(row, column)); };
    const auto check
        = [&](int row, int column) { return qobject_cast<QCheckBox *>(editor(row, column)); };
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        knobGlobal[c] = check(PageWidgets::RowKnobGlobal, c);
        knobBlock[c] = list(PageWidgets::RowKnobBlock, c);
        knobParam[c] = list(PageWidgets::RowKnobParam, c);
        switchGlobal[c] = check(PageWidgets::RowSwitchGlobal, c);
        clickAction[c] = list(PageWidgets::RowClickAction, c);
        switchBlock[c] = list(PageWidgets::RowSwitchBlock, c);
        switchParam[c] = list(PageWidgets::RowSwitchParam, c);
        longPress[c] = list(PageWidgets::RowLongPress, c);
        doubleClick[c] = list(PageWidgets::RowDoubleClick, c);
    }
}

// The item belongs to the caller and is in no table; changing it does not change the grid.
std::unique_ptr<QTableWidgetItem> PageCells::headerItem(Qt::Orientation orientation,
                                                        int section) const
{
    QAbstractItemModel *model = grid->model();
    auto item = std::make_unique<QTableWidgetItem>(
        model->headerData(section, orientation, Qt::DisplayRole).toString());
    // An invalid variant means that the model names no colour for this section; the item then
    // keeps its default brush.
    const QVariant background = model->headerData(section, orientation, Qt::BackgroundRole);
    if (background.isValid())
        item->setBackground(background.value<QBrush>());
    const QVariant foreground = model->headerData(section, orientation, Qt::ForegroundRole);
    if (foreground.isValid())
        item->setForeground(foreground.value<QBrush>());
    return item;
}

#pragma once

// One page's grid as the tests reach its cells: through the editor the grid
// itself makes for each cell (the list or check box a user edits), kept
// open, so a test reads and sets cells as widgets.

#include "config/configrecord.h"
#include "editor/pagegridview.h"
#include "editor/qmycombobox.h"

#include <QCheckBox>
#include <QObject>
#include <QTableWidgetItem>

#include <array>
#include <memory>

class QClickLabel;
class QWidget;
struct PageWidgets;

class PageCells : public QObject
{
    Q_OBJECT
public:
    using CheckBoxes = std::array<QCheckBox *, ConfigLayout::kColumnCount>;
    using Lists = std::array<QMyComboBox *, ConfigLayout::kColumnCount>;

    // The cells of a built page, made once per grid (a child of the grid).
    static PageCells &of(const PageWidgets &widgets);

    QWidget *page = nullptr;
    QClickLabel *facade = nullptr;
    PageGridView *grid = nullptr;
    CheckBoxes knobGlobal{};
    CheckBoxes switchGlobal{};
    Lists knobBlock{};
    Lists knobParam{};
    Lists clickAction{};
    Lists switchBlock{};
    Lists switchParam{};
    Lists longPress{};
    Lists doubleClick{};

    // A header of the grid as an item: its text and colours.
    std::unique_ptr<QTableWidgetItem> headerItem(Qt::Orientation orientation, int section) const;

private:
    explicit PageCells(const PageWidgets &widgets);
};

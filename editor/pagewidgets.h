#pragma once

#include "config/configrecord.h"

#include <QStringList>

#include <array>

class CatalogueModels;
class QCheckBox;
class QClickLabel;
class QMyComboBox;
class QTableWidget;
class QWidget;
class QPixmap;

// The widgets of one page tab: the front-panel picture above a grid of 11
// rows by 12 columns. Each column is one control of the controller and each
// row one property of it.
struct PageWidgets
{
    // Grid rows.
    enum Row {
        RowKnobGlobal = 0,
        RowKnobBlock = 1,
        RowKnobParam = 2,
        RowKnobSeparator = 3,
        RowSwitchGlobal = 4,
        RowClickAction = 5,
        RowSwitchBlock = 6,
        RowSwitchParam = 7,
        RowSwitchSeparator = 8,
        RowLongPress = 9,
        RowDoubleClick = 10,
        RowCount = 11,
    };
    using CheckBoxes = std::array<QCheckBox *, ConfigLayout::kColumnCount>;
    using Lists = std::array<QMyComboBox *, ConfigLayout::kColumnCount>;

    QWidget *page = nullptr;
    QClickLabel *facade = nullptr;
    QTableWidget *grid = nullptr;
    CheckBoxes knobGlobal{};
    CheckBoxes switchGlobal{};
    Lists knobBlock{};
    Lists knobParam{};
    Lists clickAction{};
    Lists switchBlock{};
    Lists switchParam{};
    Lists longPress{};
    Lists doubleClick{};

    // Builds the page inside `page` (already a tab of its tab widget, so the
    // style is resolved once): the front-panel label, then the grid, column
    // by column. Lists get their models from `models`.
    static void build(PageWidgets &widgets, QWidget *page, QClickLabel *facade,
                      const QPixmap &facadePicture, const QStringList &columnLabels,
                      const QStringList &rowLabels, CatalogueModels &models);
    // Sets the grid's headers and tips again, in the language now shown.
    void retranslate(const QStringList &columnLabels, const QStringList &rowLabels);
};

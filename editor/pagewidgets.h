#pragma once

#include "config/configrecord.h"

class PageGridModel;
class PageGridView;
class QClickLabel;
class QWidget;
class QPixmap;

// The widgets of one page tab: the front-panel picture above a grid of 11
// rows by 12 columns. Each column is one control of the controller and each
// row one property of it; the grid is a view of the page's PageGridModel.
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
    QWidget *page = nullptr;
    QClickLabel *facade = nullptr;
    PageGridView *grid = nullptr;
    PageGridModel *model = nullptr;

    // Builds the page inside `page` (already a tab of its tab widget, so the
    // style is resolved once): the front-panel label, then the grid showing
    // `model`.
    static void build(PageWidgets &widgets, QWidget *page, QClickLabel *facade,
                      const QPixmap &facadePicture, PageGridModel *model);

    // The front-panel picture is shown at most this tall.
    static constexpr int kFacadeMaximumHeight = 100;
    // ... which takes this many pixels on the sharpest screen there is.
    static int facadePixelHeight();
};

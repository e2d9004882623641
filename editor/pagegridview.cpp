/*
 * Shows the page grid and turns keys, clicks and focus moves into actions on its cells. Keys and
 * mouse presses lead to openList(), which makes the cell's editor and opens its drop-down, or to
 * the delegate's toggle() for a check cell. Tab walks through the cells before it leaves the grid,
 * and changed cells are announced to a screen reader. The row header runs on its own proxy model,
 * which fitRowLabels() switches between one and two lines as the row heights change.
 */
#include "pagegridview.h"

#include "editor/pagegriddelegate.h"
#include "editor/pagegridmodel.h"
#include "editor/pagegridrowlabels.h"
#include "editor/qmycombobox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

PageGridView::PageGridView(QWidget *parent)
    : QTableView(parent)
{
    QFont compact = font();
    // Only ever makes the font smaller. A font set in pixels reports -1 here and stays as it is.
    if (compact.pointSizeF() > kCompactPointSize) {
        compact.setPointSizeF(kCompactPointSize);
        // The headers too: the style sheet would give them the
        // application's font. The delegate gives the grid's to its cells.
        for (QWidget *widget :
             {static_cast<QWidget *>(this), static_cast<QWidget *>(horizontalHeader()),
              static_cast<QWidget *>(verticalHeader())})
            widget->setFont(compact);
    }
    setItemDelegate(new PageGridDelegate(this));
    // Once the rows have their heights: one fitting for all the rows a
    // resize changes.
    rowLabelsDue.setSingleShot(true);
    // With an interval of 0 the timer fires once control is back in the event loop. Each further
    // resize only restarts it, so many resized rows cost one fitting.
    rowLabelsDue.setInterval(0);
    connect(&rowLabelsDue, &QTimer::timeout, this, &PageGridView::fitRowLabels);
    connect(verticalHeader(), &QHeaderView::sectionResized, &rowLabelsDue,
            QOverload<>::of(&QTimer::start));
    // No selection: the cell with the focus wears a frame instead.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Neither keys nor clicks start an editor through the view's triggers; openList() calls edit()
    // itself.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(true);
    // Hovering a cell shows its whole text in the status bar.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
}

// The proxy has to be set after the base call, which gives the grid's model to both headers. The
// column header keeps that model.
void PageGridView::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    auto *rowLabels = new PageGridRowLabels(this);
    rowLabels->setSourceModel(model);
    verticalHeader()->setModel(rowLabels);
}

// Measures only the stretching rows, so a low row of fixed height doesn't force single lines. With
// a line spacing of 15, the lowest row needs 30 pixels for two lines; at 29 the labels go back to
// one. Without any stretching row two lines are allowed.
void PageGridView::fitRowLabels()
{
    auto *rowLabels = qobject_cast<PageGridRowLabels *>(verticalHeader()->model());
    if (!rowLabels)
        return;
    int lowest = QWIDGETSIZE_MAX;
    for (int row = 0; row < verticalHeader()->count(); ++row)
        if (verticalHeader()->sectionResizeMode(row) == QHeaderView::Stretch)
            lowest = std::min(lowest, verticalHeader()->sectionSize(row));
    const bool twoLines = lowest >= 2 * verticalHeader()->fontMetrics().lineSpacing();
    if (twoLines == rowLabels->hasTwoLines())
        return;
    rowLabels->setTwoLines(twoLines);
    // The row header takes the width its labels now need.
    updateGeometries();
}

bool PageGridView::isUsableList(const QModelIndex &index) const
{
    return index.isValid()
        && PageGridModel::CellKind(index.data(PageGridModel::KindRole).toInt())
        == PageGridModel::CellKind::List
        && index.data(PageGridModel::UsableRole).toBool();
}

bool PageGridView::isCheck(const QModelIndex &index) const
{
    return index.isValid()
        && PageGridModel::CellKind(index.data(PageGridModel::KindRole).toInt())
        == PageGridModel::CellKind::Check;
}

// Returns false when the cell is no usable list or no editor could be made. An editor already open
// is used again, as indexWidget() finds it too. The search text is passed on only after
// showPopup(), so that it selects in the open list.
bool PageGridView::openList(const QModelIndex &index, const QString &search)
{
    if (!isUsableList(index))
        return false;
    if (currentIndex() != index)
        setCurrentIndex(index);
    auto *list = qobject_cast<QMyComboBox *>(indexWidget(index));
    if (!list) {
        edit(index);
        list = qobject_cast<QMyComboBox *>(indexWidget(index));
    }
    if (!list)
        return false;
    list->setFocus(Qt::OtherFocusReason);
    list->showPopup();
    if (!search.isEmpty() && list->view())
        list->view()->keyboardSearch(search);
    return true;
}

// The grid itself and its viewport stand for the current cell. Any other widget is looked for in
// the cells' editors, as the editor or a widget inside it; an invalid index means it belongs to
// none.
QModelIndex PageGridView::cellOf(const QWidget *widget) const
{
    if (!widget || !model())
        return QModelIndex();
    if (widget == this || widget == viewport())
        return currentIndex();
    for (int row = 0; row < model()->rowCount(); ++row)
        for (int column = 0; column < model()->columnCount(); ++column) {
            const QModelIndex index = model()->index(row, column);
            const QWidget *editor = indexWidget(index);
            if (editor && (editor == widget || editor->isAncestorOf(widget)))
                return index;
        }
    return QModelIndex();
}

// Counts children row by row with the visible headers as an extra row and column. With 12 columns
// and both headers, row 2, column 3 gives (2 + 1) * 13 + 3 + 1 = 43; without headers it is 27.
int PageGridView::accessibleChild(const QModelIndex &index) const
{
    const int headerRow = horizontalHeader()->isHidden() ? 0 : 1;
    const int headerColumn = verticalHeader()->isHidden() ? 0 : 1;
    return (index.row() + headerRow) * (model()->columnCount() + headerColumn) + index.column()
        + headerColumn;
}

int PageGridView::readingOrder(const QModelIndex &index) const
{
    return index.row() * model()->columnCount() + index.column();
}

void PageGridView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select
        || event->key() == Qt::Key_F4 || altDown) {
        // Space and Select toggle a check cell, while F4 and Alt+Down only open lists.
        if (isCheck(current) && !altDown && event->key() != Qt::Key_F4) {
            PageGridDelegate::toggle(model(), current);
            return;
        }
        if (openList(current))
            return;
        // The key ends here even if nothing opened, so the base class doesn't act on it.
        event->accept();
        return;
    }
    // Typing searches the cell's list.
    const QString text = event->text();
    // Shift is let through, so capitals can start a search. On cells without a usable list the key
    // goes to the base class.
    if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && isUsableList(current)) {
        openList(current, text);
        return;
    }
    QTableView::keyPressEvent(event);
}

void PageGridView::mousePressEvent(QMouseEvent *event)
{
    // Runs first so that the view has handled the press before an editor opens over the cell.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    // A click opens a list at once, as a list widget's does.
    if (isUsableList(index))
        openList(index);
}

bool PageGridView::focusNextPrevChild(bool next)
{
    // Tab goes through the cells in reading order, then on to the next
    // control of the window; Shift+Tab the other way.
    const QModelIndex current = currentIndex();
    if (current.isValid() && hasFocus()) {
        const QModelIndex to = moveCursor(
            next ? QAbstractItemView::MoveNext : QAbstractItemView::MovePrevious, Qt::NoModifier);
        // moveCursor() wraps round at the ends, and the comparison catches this: from row 10,
        // column 11 (131 with 12 columns) to the first cell (0) is not onward, so the focus leaves
        // the grid.
        const bool onward = to.isValid()
            && (next ? readingOrder(to) > readingOrder(current)
                     : readingOrder(to) < readingOrder(current));
        if (onward) {
            setCurrentIndex(to);
            return true;
        }
    }
    // Goes past QAbstractItemView's own version, which with tab key navigation on would keep Tab
    // inside the grid.
    return QAbstractScrollArea::focusNextPrevChild(next);
}

void PageGridView::focusInEvent(QFocusEvent *event)
{
    // Coming back with Shift+Tab lands on the last cell, with Tab on the
    // first.
    if (model()
        && (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)) {
        const bool back = event->reason() == Qt::BacktabFocusReason;
        const int rows = model()->rowCount();
        const int columns = model()->columnCount();
        const QModelIndex start
            = back ? model()->index(rows - 1, columns - 1) : model()->index(0, 0);
        // An empty model gives an invalid index, whose flags are empty, so the current cell is
        // left alone.
        if (start.flags() & Qt::ItemIsEnabled)
            setCurrentIndex(start);
    }
    QTableView::focusInEvent(event);
}

void PageGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The frame moves with the focus.
    if (previous.isValid())
        update(previous);
    if (current.isValid())
        update(current);
}

void PageGridView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                               const QVector<int> &roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    // The loop below sends an event for each changed cell, and a full refresh covers the whole
    // grid, so it is skipped when nobody listens.
    if (!QAccessible::isActive() || !isVisible() || !topLeft.isValid())
        return;
    // A screen reader hears the new value of the cell it is on; every
    // changed cell gets its new name.
    const QModelIndex current = currentIndex();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QModelIndex index = model()->index(row, column);
            QAccessibleEvent named(this, QAccessible::NameChanged);
            named.setChild(accessibleChild(index));
            QAccessible::updateAccessibility(&named);
            if (index == current) {
                QAccessibleValueChangeEvent changed(this, index.data(Qt::DisplayRole));
                changed.setChild(accessibleChild(index));
                QAccessible::updateAccessibility(&changed);
            }
        }
}

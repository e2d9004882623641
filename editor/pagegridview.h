#pragma once

#include <QTableView>
#include <QTimer>

// The grid of a page: a table of cells painted as lists and check boxes
// (PageGridDelegate) over a PageGridModel. It takes the keyboard focus:
// the arrow keys move between cells, Tab and Shift+Tab go through the cells
// in reading order and then on to the rest of the window; Space, F4 or
// Alt+Down opens a cell's list (or turns a check cell over), typing opens
// the list at the matching entry, Escape closes it. A click opens a list at
// once, as a list widget's does. Changes of the cells are told to
// accessibility clients.
class PageGridView : public QTableView
{
    Q_OBJECT
public:
    // The cells and headers are written at most this large (points), so a
    // laptop screen shows every entry whole.
    static constexpr qreal kCompactPointSize = 9;

    explicit PageGridView(QWidget *parent = nullptr);

    // Shows `model`; the row header shows its labels through
    // PageGridRowLabels.
    void setModel(QAbstractItemModel *model) override;

    // Opens the list of the cell at `index` (a usable list cell); `search`
    // is typed into the opened list. False when the cell has no list to open.
    bool openList(const QModelIndex &index, const QString &search = QString());
    // The cell whose editor `widget` is (or is inside), or the current cell
    // when `widget` is the grid itself; invalid otherwise.
    QModelIndex cellOf(const QWidget *widget) const;
    // The child number of the cell at `index` among the grid's accessible
    // children (headers first, as Qt's table interface counts them).
    int accessibleChild(const QModelIndex &index) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QVector<int> &roles = QVector<int>()) override;

private:
    // Row labels on two lines where the rows are high enough for them.
    void fitRowLabels();
    bool isUsableList(const QModelIndex &index) const;
    bool isCheck(const QModelIndex &index) const;
    int readingOrder(const QModelIndex &index) const;

    QTimer rowLabelsDue;
};

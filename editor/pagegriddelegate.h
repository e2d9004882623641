#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QCheckBox;
class QMyComboBox;

// Paints the cells of a page grid as the lists and check boxes they stand
// for, and makes the real editor only for the cell being edited: a list
// (QMyComboBox) whose choice is written at once, or a check box. A check
// cell is also toggled in place by a click or the space bar, without an
// editor. The look comes from hidden sample widgets that the style (and its
// style sheet) resolves once, so a painted cell and an open editor agree.
class PageGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Drop-downs of block and parameter lists: at least this wide, at most
    // this high.
    static constexpr int kBlockDropDownSize = 500;
    static constexpr int kParameterDropDownSize = 600;
    // Width of the frame around the cell with the keyboard focus.
    static constexpr int kFocusFrameWidth = 2;

    // `samplesParent` is the grid: the samples take its font and style.
    explicit PageGridDelegate(QWidget *samplesParent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Keeps a list's editor open while its drop-down has the focus.
    bool eventFilter(QObject *object, QEvent *event) override;

    // The text a list cell shows, cut when the cell is too narrow for it.
    QString shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    // Where a block and parameter list's text is cut when it is too long.
    static Qt::TextElideMode elideModeOfRow(int row);
    // The frame around the control (or cell) with the keyboard focus, drawn
    // inside `rect`.
    static void paintFocusFrame(QPainter *painter, const QRect &rect);
    // Turns a check cell over, as a click on it does.
    static bool toggle(QAbstractItemModel *model, const QModelIndex &index);

private:
    void ensureSamples() const;
    // The box a list cell is painted as; `sample` is the sample it takes
    // its look from, `shown` the text it shows (cut to the room it has).
    QStyleOptionComboBox listOption(const QStyleOptionViewItem &option, const QModelIndex &index,
                                    QMyComboBox **sample, QString *shown) const;
    // Gives a sample or an editor the grid's own font, which the style sheet
    // would otherwise replace with the application's.
    void takeGridFont(QWidget *widget) const;
    void paintList(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const;
    void paintCheck(QPainter *painter, const QStyleOptionViewItem &option,
                    const QModelIndex &index) const;
    void listChosen(QMyComboBox *editor);

    QWidget *samplesParent;
    mutable QPointer<QMyComboBox> enabledList;
    mutable QPointer<QMyComboBox> disabledList;
    mutable QPointer<QCheckBox> checkSample;
};

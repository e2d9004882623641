/*
 * Draws the cells of the page grid without a widget in each, and makes a real list or check box
 * only while a cell is edited. Painting borrows the look of hidden sample widgets, while texts,
 * states and list models come from the index's roles. An editor is filled by setEditorData() with
 * its signals blocked; a later change by the user emits commitData(), upon which the view calls
 * setModelData() to write to the model. Check cells can also be toggled straight from a mouse
 * release, with no editor.
 */
#include "pagegriddelegate.h"

#include "config/brandcolor.h"
#include "editor/pagegridmodel.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
PageGridModel::CellKind kindOf(const QModelIndex &index)
{
    return PageGridModel::CellKind(index.data(PageGridModel::KindRole).toInt());
}

// Null when the role holds no item model; setEditorData() then leaves the list's present model in
// place.
QAbstractItemModel *listOf(const QModelIndex &index)
{
    return qobject_cast<QAbstractItemModel *>(
        index.data(PageGridModel::ListModelRole).value<QObject *>());
}

bool isBlockRow(int row)
{
    return row == PageWidgets::RowKnobBlock || row == PageWidgets::RowSwitchBlock;
}

bool isParameterRow(int row)
{
    return row == PageWidgets::RowKnobParam || row == PageWidgets::RowSwitchParam;
}

// Enables or disables a list; the style sheet's rule for disabled lists
// (black on black) takes effect only once the style is applied again.
void setListEnabled(QWidget *list, bool enabled)
{
    // Polishing again is costly beside this test, and setEditorData() comes here on every refresh
    // of an open editor.
    if (list->isEnabled() == enabled)
        return;
    list->setEnabled(enabled);
    list->style()->polish(list);
}

// A 16 by 16 box in a 100 by 24 cell at (0, 0) lands at (42, 4). paintCheck() and
// updateEditorGeometry() both place by this rule, so a check box stays put when its editor opens.
QRect centred(const QSize &size, const QRect &in)
{
    return QRect(in.x() + (in.width() - size.width()) / 2,
                 in.y() + (in.height() - size.height()) / 2, size.width(), size.height());
}
} // namespace

PageGridDelegate::PageGridDelegate(QWidget *samplesParent)
    : QStyledItemDelegate(samplesParent)
    , samplesParent(samplesParent)
{ }

Qt::TextElideMode PageGridDelegate::elideModeOfRow(int row)
{
    // Names of blocks and parameters differ most at their ends ("Amp 1",
    // "Amp 2"): they are cut in the middle.
    return isBlockRow(row) || isParameterRow(row) ? Qt::ElideMiddle : Qt::ElideRight;
}

// Makes the samples on first use. `enabledList` is created first and stands for all three in the
// test, so they must be made together.
void PageGridDelegate::ensureSamples() const
{
    if (enabledList)
        return;
    // The samples are never seen, yet they must be polished: the style sheet's fonts and sizes
    // apply to a widget only then, and painting measures with them. The font is set before that.
    const auto hidden = [this](QWidget *sample) {
        takeGridFont(sample);
        sample->setAttribute(Qt::WA_DontShowOnScreen);
        sample->hide();
        sample->ensurePolished();
    };
    enabledList = new QMyComboBox(samplesParent);
    hidden(enabledList);
    disabledList = new QMyComboBox(samplesParent);
    disabledList->setEnabled(false);
    hidden(disabledList);
    checkSample = new QCheckBox(samplesParent);
    hidden(checkSample);
}

void PageGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    switch (kindOf(index)) {
    case PageGridModel::CellKind::List:
        paintList(painter, option, index);
        break;
    case PageGridModel::CellKind::Check:
        paintCheck(painter, option, index);
        break;
    // Leaves before the focus frame is drawn: a separator shows no focus.
    case PageGridModel::CellKind::Separator:
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // option.widget is the view that is painting; without one the focus is unknown and no frame is
    // drawn.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (view && view->hasFocus() && view->currentIndex() == index)
        paintFocusFrame(painter, option.rect);
}

void PageGridDelegate::takeGridFont(QWidget *widget) const
{
    widget->setFont(samplesParent->font());
}

// Works out how a list cell looks: which sample draws it, whether the arrow shows, and the text as
// cut to the room left. paintList() and shownText() both use it, so the text reported is the text
// painted.
QStyleOptionComboBox PageGridDelegate::listOption(const QStyleOptionViewItem &option,
                                                  const QModelIndex &index, QMyComboBox **sample,
                                                  QString *shown) const
{
    ensureSamples();
    const bool usable = index.data(PageGridModel::UsableRole).toBool();
    *sample = usable ? enabledList : disabledList;
    QStyleOptionComboBox box = (*sample)->styleOption();
    box.rect = option.rect;
    box.currentText = index.data(Qt::DisplayRole).toString();
    // The option starts from the sample's state, which says nothing about this cell. Hover is put
    // back from the view's option, and only for a usable cell.
    box.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
    if (usable && (option.state & QStyle::State_MouseOver))
        box.state |= QStyle::State_MouseOver;
    // The arrow shows on the cell under the mouse, on the one with the
    // focus, and wherever the text fits beside it; elsewhere the text has
    // the whole cell.
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    const bool focused = view && view->hasFocus() && view->currentIndex() == index;
    const bool arrowWanted = usable && ((option.state & QStyle::State_MouseOver) || focused);
    const Qt::TextElideMode mode = elideModeOfRow(index.row());
    bool arrow = arrowWanted;
    // For a usable cell with neither mouse nor focus the text decides. If "Amp 1" comes back
    // unchanged beside the arrow, the arrow stays and that measurement is final. If it comes back
    // cut, the arrow goes and the text is measured again below over the full width.
    if (usable && !arrowWanted) {
        // Measured once: with the arrow when the text fits beside it.
        *shown = (*sample)->shownText(box, mode);
        arrow = *shown == box.currentText;
        if (arrow)
            return box;
    }
    if (!arrow)
        box.subControls &= ~QStyle::SC_ComboBoxArrow;
    *shown = (*sample)->shownText(box, mode);
    return box;
}

QString PageGridDelegate::shownText(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QMyComboBox *sample = nullptr;
    QString shown;
    listOption(option, index, &sample, &shown);
    return shown;
}

void PageGridDelegate::paintList(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    QMyComboBox *sample = nullptr;
    QString shown;
    const QStyleOptionComboBox box = listOption(option, index, &sample, &shown);
    // Saved and restored because the view goes on to paint other cells with the same painter.
    painter->save();
    painter->setFont(sample->font());
    sample->drawBox(painter, box, shown);
    painter->restore();
}

void PageGridDelegate::paintCheck(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    ensureSamples();
    QStyleOptionButton check;
    // Takes palette, font and enabled state from the sample; focus and hover are cleared next, as
    // they belong to the cell and not to the sample.
    check.initFrom(checkSample);
    check.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    check.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On
                                                                         : QStyle::State_Off;
    if (option.state & QStyle::State_MouseOver)
        check.state |= QStyle::State_MouseOver;
    check.rect = centred(checkSample->sizeHint(), option.rect);
    // The sample is passed along as the widget so that style sheet rules for check boxes apply to
    // the drawing.
    checkSample->style()->drawControl(QStyle::CE_CheckBox, &check, painter, checkSample);
}

void PageGridDelegate::paintFocusFrame(QPainter *painter, const QRect &rect)
{
    painter->save();
    QPen pen(Brand::kFocusFrame);
    pen.setWidth(kFocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // A pen is centred on the line it draws, so half its width would fall outside the cell. A
    // frame 2 wide, for example, is moved in by 1 on each side.
    const int inset = kFocusFrameWidth / 2;
    painter->drawRect(rect.adjusted(inset, inset, -inset, -inset));
    painter->restore();
}

// Makes the editor for a check or list cell and wires it to commit on each change; separators get
// none. The values are filled in afterwards by setEditorData(). The casts are needed because this
// method is const and the signals are not.
QWidget *PageGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    const int row = index.row();
    QWidget *editor = nullptr;
    if (kindOf(index) == PageGridModel::CellKind::Check) {
        auto *check = new QCheckBox(parent);
        // Commits at once on every toggle instead of waiting for the editor to lose the focus.
        connect(check, &QCheckBox::toggled, this,
                [this, check] { emit const_cast<PageGridDelegate *>(this)->commitData(check); });
        editor = check;
    } else if (kindOf(index) == PageGridModel::CellKind::List) {
        auto *list = new QMyComboBox(parent);
        takeGridFont(list);
        if (isBlockRow(row))
            list->setIconDropDown(kBlockDropDownSize, kBlockDropDownSize);
        else if (isParameterRow(row))
            list->setIconDropDown(kParameterDropDownSize, kParameterDropDownSize);
        list->setElideMode(elideModeOfRow(row));
        // This signal also comes when code changes the index, which is why setEditorData() blocks
        // signals while it fills the list.
        connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, list] { const_cast<PageGridDelegate *>(this)->listChosen(list); });
        // The drop-down closed: once the choice it made (if any) is written,
        // the cell shows its value again.
        QPointer<QMyComboBox> guarded(list);
        // Queued, so it runs from the event loop after the list has finished its own handling of
        // the closing drop-down. The list may be deleted in between, hence the guarded pointer.
        connect(
            list, &QMyComboBox::popupHidden, this,
            [this, guarded] {
                if (!guarded)
                    return;
                // The grid takes the focus back, unless the user went on to
                // another control.
                const QWidget *focus = QApplication::focusWidget();
                // Read before closeEditor(), which can itself move the focus. No focus at all
                // counts as still being with the list.
                const bool keepsFocus = !focus || focus == guarded || guarded->isAncestorOf(focus);
                // The view gives its viewport as the editor's parent, so the grid is the parent's
                // parent.
                QWidget *grid
                    = guarded->parentWidget() ? guarded->parentWidget()->parentWidget() : nullptr;
                emit const_cast<PageGridDelegate *>(this)->closeEditor(guarded, NoHint);
                if (keepsFocus && grid)
                    grid->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
        editor = list;
    } else {
        return nullptr;
    }
    // A right click goes on to the grid, which offers the column's commands.
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    editor->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
    return editor;
}

bool PageGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    // The drop-down takes the focus (and on some platforms the window's
    // activation) from its list: that is no end of the editing.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) {
        const auto *list = qobject_cast<QMyComboBox *>(object);
        // Returning false lets the event reach the list but keeps it from the base class, which
        // would commit and close the editor on it.
        if (list && list->isPopupShown())
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void PageGridDelegate::listChosen(QMyComboBox *editor)
{
    // An index of -1 means nothing is chosen, as when a list is emptied or gets a new model.
    if (editor->currentIndex() < 0)
        return;
    emit commitData(editor);
}

void PageGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Showing the record is no choice of the user's: nothing is written back.
    const QSignalBlocker blocker(editor);
    editor->setToolTip(index.data(Qt::ToolTipRole).toString());
    editor->setAccessibleName(index.data(Qt::AccessibleTextRole).toString());
    editor->setAccessibleDescription(index.data(Qt::AccessibleDescriptionRole).toString());
    if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        check->setChecked(index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
        return;
    }
    auto *list = qobject_cast<QMyComboBox *>(editor);
    if (!list)
        return;
    QAbstractItemModel *items = listOf(index);
    // Setting a model resets the current index, so it is done only for a different model and
    // before the row is chosen below.
    if (items && list->model() != items)
        list->setModel(items);
    list->setCurrentIndex(index.data(PageGridModel::ListRowRole).toInt());
    setListEnabled(list, index.data(PageGridModel::UsableRole).toBool());
}

// Writes the editor's value to the model: a check box as its check state, a list as the id of the
// chosen entry and not its row. A list with nothing chosen writes nothing.
void PageGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    if (auto *check = qobject_cast<QCheckBox *>(editor)) {
        model->setData(index, check->isChecked() ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        return;
    }
    auto *list = qobject_cast<QMyComboBox *>(editor);
    if (!list || list->currentIndex() < 0)
        return;
    // Only a choice that differs from what the cell holds is an edit.
    const int id = list->currentData(Qt::UserRole).toInt();
    // Rows are compared, not ids. This also stops a second write when the view commits again on
    // closing an editor whose choice is already in the model.
    if (list->currentIndex() == index.data(PageGridModel::ListRowRole).toInt())
        return;
    model->setData(index, id, PageGridModel::IdRole);
}

void PageGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    if (qobject_cast<QCheckBox *>(editor))
        editor->setGeometry(centred(editor->sizeHint(), option.rect));
    else
        editor->setGeometry(option.rect);
}

// Flips a check cell in the model and returns whether the model took the change. Other kinds of
// cell are left alone and give false.
bool PageGridDelegate::toggle(QAbstractItemModel *model, const QModelIndex &index)
{
    if (kindOf(index) != PageGridModel::CellKind::Check)
        return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

// Handles the mouse on check cells that have no open editor. Returning true tells the view that
// the event is used up; false leaves it to the view's own handling.
bool PageGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (kindOf(index) != PageGridModel::CellKind::Check)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left release inside the cell counts, so dragging out before letting go cancels
        // the click.
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->pos()))
            return false;
        return toggle(model, index);
    }
    case QEvent::MouseButtonDblClick:
        // The second click of a double click toggles again, as a check box's.
        return true;
    default:
        return false;
    }
}

#include "qmycombobox.h"

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

QMyComboBox::QMyComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setMaxVisibleItems(kMaxVisibleRows);
}

bool QMyComboBox::event(QEvent *event)
{
    // The tips take the current text when they are about to show: lists
    // are refreshed with their signals blocked.
    if (event->type() == QEvent::Enter || event->type() == QEvent::ToolTip)
        showWholeTextInTips();
    return QComboBox::event(event);
}

void QMyComboBox::setIconDropDown(int minWidth, int maxHeight)
{
    dropDownMinWidth = minWidth;
    dropDownMaxHeight = maxHeight;
}

void QMyComboBox::showPopup()
{
    popupShown = true;
    if (hasIconDropDown() && !dropDownBuilt) {
        auto *list = new QListView(this);
        list->setViewMode(QListView::IconMode);
        list->setFlow(QListView::TopToBottom);
        list->setWrapping(true);
        list->setResizeMode(QListView::Adjust);
        list->setMovement(QListView::Static);
        setView(list);
        list->setMinimumWidth(dropDownMinWidth);
        list->setMaximumHeight(dropDownMaxHeight);
        dropDownBuilt = true;
    }
    // At most a third of the screen high, and kMaxVisibleRows rows.
    if (const QScreen *shownOn = screen()) {
        const int row = qMax(
            1, view()->sizeHintForRow(0) > 0 ? view()->sizeHintForRow(0) : fontMetrics().height());
        const int fitting = shownOn->availableGeometry().height() / kScreenShareDivisor / row;
        setMaxVisibleItems(qBound(1, fitting - 1, int(kMaxVisibleRows)));
    }
    QComboBox::showPopup();
}

void QMyComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

void QMyComboBox::showWholeTextInTips()
{
    const QString text = currentText();
    setToolTip(text);
    setStatusTip(text);
}

void QMyComboBox::hidePopup()
{
    QComboBox::hidePopup();
    const bool wasShown = popupShown;
    popupShown = false;
    if (wasShown)
        emit popupHidden();
}

QStyleOptionComboBox QMyComboBox::styleOption() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    shareStylePictures(option);
    return option;
}

void QMyComboBox::shareStylePictures(QStyleOptionComboBox &option) const
{
    // The style keeps the picture of a box in its cache under the palette's
    // key. Under Qt 6 every widget's copy of the palette has a key of its
    // own, so each of the many alike boxes drew and kept a picture of its
    // own: boxes in the application's colours draw with that palette itself
    // and share one.
    const QPalette common = QApplication::palette(this);
    if (option.palette == common)
        option.palette = common;
}

void QMyComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    drawBox(&painter, styleOption(), elideMode);
}

bool QMyComboBox::isCompact(const QStyleOptionComboBox &option)
{
    return option.rect.width() < kCompactWidth || !(option.subControls & QStyle::SC_ComboBoxArrow);
}

QRect QMyComboBox::textField(const QStyleOptionComboBox &option) const
{
    // The label gets the room the style leaves for it, and no more.
    if (!isCompact(option))
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                       this);
    return option.rect.adjusted(kCompactMargin, 0, -kCompactMargin, 0);
}

QString QMyComboBox::shownText(const QStyleOptionComboBox &option, Qt::TextElideMode mode) const
{
    return QFontMetrics(font()).elidedText(option.currentText, mode, textField(option).width());
}

void QMyComboBox::drawBox(QPainter *painter, QStyleOptionComboBox option,
                          Qt::TextElideMode mode) const
{
    drawBox(painter, option, shownText(option, mode));
}

void QMyComboBox::drawBox(QPainter *painter, QStyleOptionComboBox option,
                          const QString &shown) const
{
    if (!isCompact(option)) {
        style()->drawComplexControl(QStyle::CC_ComboBox, &option, painter, this);
        option.currentText = shown;
        style()->drawControl(QStyle::CE_ComboBoxLabel, &option, painter, this);
        return;
    }
    // Too narrow for the arrow and a readable text: the text takes the whole
    // box (a click still opens the list).
    option.subControls &= ~QStyle::SC_ComboBoxArrow;
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, painter, this);
    painter->setPen(option.palette.color(option.state & QStyle::State_Enabled ? QPalette::Active
                                                                              : QPalette::Disabled,
                                         QPalette::ButtonText));
    painter->drawText(textField(option), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

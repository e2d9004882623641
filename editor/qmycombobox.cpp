#include "qmycombobox.h"

#include <QListView>
#include <QWheelEvent>

QMyComboBox::QMyComboBox(QWidget *parent)
    : QComboBox(parent)
{ }

void QMyComboBox::setIconDropDown(int minWidth, int maxHeight)
{
    dropDownMinWidth = minWidth;
    dropDownMaxHeight = maxHeight;
}

void QMyComboBox::showPopup()
{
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
    QComboBox::showPopup();
}

void QMyComboBox::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

#include "qclicklabel.h"

#include <QMouseEvent>

QClickLabel::QClickLabel(QWidget *parent)
    : QLabel(parent)
{ }

void QClickLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

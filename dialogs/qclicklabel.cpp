/*
 * Turns a left press or an activation key into clicked(), sent on the press and not on the
 * release.
 */
#include "qclicklabel.h"

#include <QKeyEvent>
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

void QClickLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        emit clicked();
        // Skipping the base class leaves the key event accepted, so the parent does not get it
        // too.
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

#include "focusframe.h"

#include "editor/pagegriddelegate.h"
#include "editor/pagegridview.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>

namespace {
// One frame for the whole application; it moves into the window of the
// widget it frames, and a new one is made when that window took it along.
QPointer<FocusFrame> &shared()
{
    static QPointer<FocusFrame> frame;
    return frame;
}

// Widgets that show their focus themselves, or that have no room around
// them for a frame.
bool framesItself(const QWidget *widget)
{
    return qobject_cast<const PageGridView *>(widget) || qobject_cast<const QMenu *>(widget)
        || qobject_cast<const QMenuBar *>(widget) || widget->isWindow()
        || qobject_cast<const QAbstractItemView *>(widget->parentWidget());
}
} // namespace

FocusFrame::FocusFrame(QWidget *parent)
    : QFocusFrame(parent)
{
    setObjectName(QStringLiteral("focusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FocusFrame::follow(QApplication &app, QObject *owner)
{
    QObject::connect(&app, &QApplication::focusChanged, owner,
                     [](QWidget *, QWidget *now) { frame(now); });
    frame(QApplication::focusWidget());
}

void FocusFrame::frame(QWidget *focused)
{
    QPointer<FocusFrame> &current = shared();
    if (!focused || framesItself(focused)) {
        if (current)
            current->setWidget(nullptr);
        return;
    }
    if (!current)
        current = new FocusFrame(focused->window());
    current->setWidget(focused);
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PageGridDelegate::paintFocusFrame(&painter, rect());
}

#pragma once

#include <QTabBar>

// Tab bar on which the mouse wheel does not switch pages: the wheel event is
// ignored and goes on to the parent.
class QMyTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit QMyTabBar(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

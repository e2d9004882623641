#pragma once

#include <QTabBar>

// Tab bar on which the mouse wheel does not switch pages: the wheel event is
// ignored and goes on to the parent. The current tab stands out whatever
// its text colour (each page's name takes its page colour): a lighter face
// and an accent line on the side of the page.
class QMyTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit QMyTabBar(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include <QTabWidget>

class QMyTabBar;

// Tab widget of the pages; it uses a QMyTabBar so that the wheel never
// switches pages.
class QMyTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit QMyTabWidget(QWidget *parent = nullptr);

    QMyTabBar *myTabBar() const;
};

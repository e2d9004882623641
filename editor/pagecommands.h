#pragma once

#include <QObject>

class ConfigDocument;
class WindowServices;
class QPoint;
class QTabWidget;

// Operations on whole pages from the tab bar: move by dragging, rename, copy
// over another page, page colours, and showing a page on the controller. They
// change the record through the document, which the page tabs follow.
class PageCommands : public QObject
{
    Q_OBJECT
public:
    // `tabs`: the page tabs, whose tab bar offers the context menu.
    PageCommands(ConfigDocument &document, QTabWidget *tabs, WindowServices &window,
                 QObject *parent = nullptr);

    // Whether "Show this page on TALOX" is offered.
    void setControllerConnected(bool connected) { controllerConnected = connected; }

    void tabMoved(int from, int to);
    void renamePage(int index);
    void copyPageTo(int source, int target);
    void setPageColor(int page);
    void resetPageColors();
    void contextMenu(const QPoint &pos);

signals:
    void showOnControllerRequested(int page);

private:
    ConfigDocument &document;
    QTabWidget *tabs;
    WindowServices &window;
    bool controllerConnected = false;
};

#pragma once

#include <QObject>

class ControllerLink;
class PageCommands;
class PageEditor;
class QWidget;
namespace Ui {
class MainWindow;
}

// The menu entries and widgets that need the controller, enabled as the link
// stands: reading, sending, identifying, the log and the light need an
// answering controller; flashing only an open port (a controller that does
// not answer can still be flashed), as do the front-panel pictures.
class ControllerEntries : public QObject
{
    Q_OBJECT
public:
    ControllerEntries(Ui::MainWindow &form, ControllerLink &link, QWidget *light, PageEditor &pages,
                      PageCommands &pageCommands, QObject *parent = nullptr);

private:
    void show();

    Ui::MainWindow &form;
    ControllerLink &link;
    QWidget *light;
    PageEditor &pages;
    PageCommands &pageCommands;
};

#pragma once

#include <QCoreApplication>

class MainWindow;
class UpdateDefinition;

// A newer version for an editor that does not replace itself (installed by
// a package): the log says so, and when the update definition names a
// download page the user is offered to open it.
class UpdateNotice
{
    Q_DECLARE_TR_FUNCTIONS(UpdateNotice)

public:
    explicit UpdateNotice(MainWindow *window);
    void announce(const UpdateDefinition &definition);

private:
    MainWindow *window;
};

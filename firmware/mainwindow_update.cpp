// Update check: a newer editor is looked for on the maker's server.

#include "app/mainwindow.h"

void MainWindow::checkUpdate()
{
}

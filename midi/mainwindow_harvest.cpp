// The front-panel picture: a click opens the maker's web page.

#include "app/mainwindow.h"

#include <QDesktopServices>
#include <QUrl>

void MainWindow::onLinkClicked()
{
    QDesktopServices::openUrl(QUrl(QStringLiteral(TALOX_MAKER_WEB_PAGE)));
}

/*
 * Records a newer version in the window's log and, only when the definition has a download page,
 * asks in a modal box whether to hand that page to the desktop. The window is borrowed, so it must
 * outlive this object.
 */
#include "updatenotice.h"

#include "app/mainwindow.h"
#include "firmware/updatedefinition.h"

#include <QDesktopServices>
#include <QMessageBox>

UpdateNotice::UpdateNotice(MainWindow *window)
    : window(window)
{ }

void UpdateNotice::announce(const UpdateDefinition &definition)
{
    window->appendLog(tr("Check for updates : TALOXEdit %1 is available; this installation is "
                         "updated by its package manager")
                          .arg(definition.version));
    window->scrollLogToEnd();
    const QUrl page = definition.downloadPageUrl();
    if (page.isEmpty())
        return;
    // An empty info text adds no line break, so the box does not open with a blank line.
    QString text = definition.info;
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += tr("TALOXEdit %1 is available.\nOpen its download page?").arg(definition.version);
    const auto answer = QMessageBox::information(window, QStringLiteral("Update found !"), text,
                                                 QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        QDesktopServices::openUrl(page);
}

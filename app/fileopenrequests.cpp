#include "fileopenrequests.h"

#include "app/instancelog.h"
#include "app/mainwindow.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <memory>

FileOpenRequests::FileOpenRequests(MainWindow *window)
    : QObject(window)
    , window(window)
{ }

void FileOpenRequests::open(const QStringList &files)
{
    raiseWindow();
    pending << files;
    openPending();
}

void FileOpenRequests::raiseWindow()
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    // Where the desktop does not let a window take the focus by itself
    // (Wayland without an activation token), it asks for attention instead.
    QApplication::alert(window);
}

void FileOpenRequests::openPending()
{
    // A file opened under an open dialog (a save dialog, a transfer's
    // question) would change the configuration that dialog works on: wait
    // until it is closed.
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        if (!pending.isEmpty() && awaitedDialog != dialog) {
            awaitedDialog = dialog;
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(dialog, &QDialog::finished, this, [this, connection] {
                disconnect(*connection);
                awaitedDialog = nullptr;
                QTimer::singleShot(0, this, &FileOpenRequests::openPending);
            });
        }
        return;
    }
    while (!pending.isEmpty()) {
        const QString path = pending.takeFirst();
        if (!window->maybeSave()) {
            qCInfo(lcInstance) << "kept the current configuration instead of" << path;
            continue;
        }
        if (window->openConfigurationFile(path))
            qCInfo(lcInstance) << "opened" << path;
        else
            qCInfo(lcInstance) << "could not open" << path;
        window->scrollLogToEnd();
    }
}

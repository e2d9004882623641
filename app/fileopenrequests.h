#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class MainWindow;
class QDialog;

// Opens configuration files asked for from outside the window: the file
// named on the command line and files handed over by a second start. Each
// file passes the unsaved-changes prompt first; a file that cannot be read
// gets the window's usual log line and leaves the configuration as it was.
class FileOpenRequests : public QObject
{
    Q_OBJECT

public:
    explicit FileOpenRequests(MainWindow *window);

    // Files still waiting for a modal dialog to close.
    const QStringList &pendingFiles() const { return pending; }

public slots:
    // Raises the window, then opens `files` in order (none: only raises).
    void open(const QStringList &files);

private:
    void raiseWindow();
    void openPending();

    MainWindow *window;
    QStringList pending;
    QPointer<QDialog> awaitedDialog;
};

#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// What a feature of the editor takes from the window around it: the log,
// the status bar and its progress bar, the wait cursor, and message boxes.
// The main window provides it; a feature built without the window (in a
// test) gets an implementation of its own.
class WindowServices
{
public:
    virtual ~WindowServices() = default;

    // Parent of the feature's dialogs and message boxes.
    virtual QWidget *dialogParent() = 0;

    virtual void appendLog(const QString &line) = 0;
    virtual void scrollLogToEnd() = 0;

    virtual void showStatus(const QString &text) = 0;
    virtual void clearStatus() = 0;

    // The status bar's progress bar, in percent.
    virtual void setProgress(int percent) = 0;
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;

    // A short note beside the progress bar, e.g. that a command waits for
    // its turn; an empty text removes it. A window without such a place
    // ignores it.
    virtual void showQueueNote(const QString &text) { Q_UNUSED(text) }

    // The wait cursor; calls nest.
    virtual void pushWaitCursor() = 0;
    virtual void popWaitCursor() = 0;

    // A modal message box; returns the button chosen.
    virtual QMessageBox::StandardButton
    message(QMessageBox::Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
        = 0;

    // A status message with a cleared progress bar shown beside it.
    void startProgress(const QString &text)
    {
        showStatus(text);
        setProgress(0);
        showProgress();
    }
    void endProgress()
    {
        clearStatus();
        hideProgress();
    }
};

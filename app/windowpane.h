#pragma once

#include "dialogs/windowservices.h"

class QTextEdit;
class StatusArea;

// WindowServices as a main window gives them: the window's log pane, its
// status area (message, progress, queue note), the wait cursor, and message
// boxes over the window. The window attaches its parts as it builds them.
class WindowPane : public WindowServices
{
public:
    QWidget *dialogParent() override { return window; }
    void appendLog(const QString &line) override;
    void scrollLogToEnd() override;
    void showStatus(const QString &text) override;
    void clearStatus() override;
    void setProgress(int percent) override;
    void showProgress() override;
    void hideProgress() override;
    void showQueueNote(const QString &text) override;
    void pushWaitCursor() override;
    void popWaitCursor() override;
    QMessageBox::StandardButton message(QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;

protected:
    // `window`: where boxes open; `log`: its log pane.
    void attachPane(QWidget *window, QTextEdit *log);
    void attachStatus(StatusArea *status);

private:
    QWidget *window = nullptr;
    QTextEdit *log = nullptr;
    StatusArea *status = nullptr;
};

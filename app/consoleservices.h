#pragma once

// What the editor's features take from a window, given on the console for the
// command-line operations: log lines and messages on standard error, the
// progress as a percentage line that is shown only when standard error is a
// terminal. No dialogs: a question is answered with its default button.

#include "dialogs/windowservices.h"

class ConsoleServices : public WindowServices
{
public:
    ConsoleServices();

    QWidget *dialogParent() override { return nullptr; }
    void appendLog(const QString &line) override;
    void scrollLogToEnd() override { }
    void showStatus(const QString &text) override { status = text; }
    void clearStatus() override { status.clear(); }
    void setProgress(int percent) override;
    void showProgress() override { }
    void hideProgress() override;
    void pushWaitCursor() override { }
    void popWaitCursor() override { }
    QMessageBox::StandardButton message(QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;

    // Writes `text` and a line end on standard error.
    static void printError(const QString &text);

private:
    bool terminal;
    bool progressShown = false;
    QString status;
};

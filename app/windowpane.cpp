/*
 * Passes the service calls of dialogs on to the parts of a main window: log lines to the text
 * pane, status and progress to the status area, cursor changes to the application. The parts are
 * borrowed pointers that stay null until attachPane() and attachStatus() are called, so these must
 * come before the calls that use them.
 */
#include "windowpane.h"

#include "app/statusarea.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>

void WindowPane::attachPane(QWidget *paneWindow, QTextEdit *logPane)
{
    window = paneWindow;
    log = logPane;
}

void WindowPane::attachStatus(StatusArea *statusArea)
{
    status = statusArea;
}

// clang-format off
void WindowPane::appendLog(const QString &line) { log->append(line); }
void WindowPane::scrollLogToEnd() { log->moveCursor(QTextCursor::End); }
void WindowPane::showStatus(const QString &text) { status->showStatus(text); }
void WindowPane::clearStatus() { status->clearStatus(); }
void WindowPane::setProgress(int percent) { status->setProgress(percent); }
void WindowPane::showProgress() { status->showProgress(); }
void WindowPane::hideProgress() { status->hideProgress(); }
void WindowPane::showQueueNote(const QString &text) { status->showNote(text); }
// Qt stacks override cursors, so each push needs its own pop.
void WindowPane::pushWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
void WindowPane::popWaitCursor() { QApplication::restoreOverrideCursor(); }
// clang-format on

QMessageBox::StandardButton WindowPane::message(QMessageBox::Icon icon, const QString &title,
                                                const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, window);
    box.setDefaultButton(defaultButton);
    // A result of -1 means no button ended the box; callers can thus get Cancel even when
    // `buttons` does not contain it.
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

// Short commands sent to the controller, and its log.

#include "app/mainwindow.h"

#include "controller/controllersession.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProgressBar>
#include <QStatusBar>

// Besides sending the level, this sets lightChanged, which closeControllerPort later hands to
// session->close.
void MainWindow::setLight(int level)
{
    session->sendLight(level);
    lightChanged = true;
}

void MainWindow::IdentifyTALOX()
{
    session->identify();
}

void MainWindow::setSPIDivider(int divider)
{
    session->sendSpiDivider(divider);
}

void MainWindow::showPageOnController(int pageIndex)
{
    session->showPage(pageIndex);
}

void MainWindow::resetTALOX()
{
    // Silence from the controller leaves the window's log untouched; only an answer that came
    // within the wait is appended.
    const ResetReply reply = session->reset();
    if (reply.answered)
        appendLog(reply.text);
}

void MainWindow::showTransferProgress(const QString &message)
{
    statusBar()->showMessage(message);
    progressBar->setValue(0);
    progressBar->show();
}

void MainWindow::hideTransferProgress()
{
    statusBar()->clearMessage();
    progressBar->hide();
}

void MainWindow::showLog()
{
    ProgressHooks hooks;
    bool started = false;
    // The hook writes to the local variable started by reference, so it must not be called once
    // showLog has returned.
    hooks.started = [&] {
        started = true;
        showTransferProgress(QStringLiteral("Reading log file..."));
    };
    hooks.progress = [this](int percent) { progressBar->setValue(percent); };
    const LogReply reply = session->readLog(hooks);
    // Without a reply line and without the started hook, no progress was shown, so there is
    // nothing to undo and nothing is logged.
    if (reply.status == LogReply::NoReply && !started)
        return;
    if (reply.status == LogReply::Ok) {
        appendLog(QStringLiteral("showLog : OK\n"));
        statusBar()->clearMessage();
        appendLog(reply.text);
        QGuiApplication::clipboard()->setText(reply.text);
        appendLog(QStringLiteral("LOG DATA HAS BEEN COPIED TO YOUR CLIPBOARD\n"));
    } else {
        appendLog(QStringLiteral("showLog : Timeout during read"));
        statusBar()->clearMessage();
    }
    // Both outcomes end here, so the progress bar is hidden whether the read succeeded or timed
    // out.
    scrollLogToEnd();
    progressBar->hide();
}

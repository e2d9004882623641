/*
 * Lets features written for a window run on a terminal, with all output going to standard error.
 * The progress line is left open, without a line end, so log lines and messages first close it
 * through hideProgress().
 */
#include "consoleservices.h"

#include <cstdio>

#include <unistd.h>

namespace {
void write(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}
} // namespace

ConsoleServices::ConsoleServices()
    : terminal(::isatty(::fileno(stderr)) != 0)
{ }

void ConsoleServices::printError(const QString &text)
{
    write(text + QLatin1Char('\n'));
}

void ConsoleServices::appendLog(const QString &line)
{
    hideProgress();
    printError(line);
}

void ConsoleServices::setProgress(int percent)
{
    if (!terminal)
        return;
    // The carriage return rewrites the same line: with the status "Reading" and 40, it becomes
    // "Reading 40%".
    write(QStringLiteral("\r%1 %2%").arg(status).arg(percent));
    progressShown = true;
}

void ConsoleServices::hideProgress()
{
    if (progressShown)
        write(QStringLiteral("\n"));
    // Reset so that repeated calls do not print further blank lines.
    progressShown = false;
}

QMessageBox::StandardButton ConsoleServices::message(QMessageBox::Icon, const QString &title,
                                                     const QString &text,
                                                     QMessageBox::StandardButtons,
                                                     QMessageBox::StandardButton defaultButton)
{
    hideProgress();
    printError(title.isEmpty() ? text : title + QStringLiteral(": ") + text);
    // Nobody can be asked, so the caller gets the default button, or Ok when none was named.
    return defaultButton == QMessageBox::NoButton ? QMessageBox::Ok : defaultButton;
}

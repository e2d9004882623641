#pragma once

// What the parts of the editor that need no window tell the user while they
// work: log lines, the status text, the progress of a transfer, that they are
// busy, and the questions they ask (UserRequest). They only emit; the window
// (or, for the command line, the console) shows it. Nothing here waits for
// the user: a question is answered later, through its request.

#include <QObject>
#include <QString>

class UserRequest;

class ActivityReport : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void appendLog(const QString &line) { emit logAppended(line); }
    void scrollLogToEnd() { emit logScrolled(); }
    void showStatus(const QString &text) { emit statusShown(text); }
    void clearStatus() { emit statusCleared(); }
    // The progress of a long exchange, in percent.
    void setProgress(int percent) { emit progressChanged(percent); }
    void showProgress() { emit progressShown(); }
    void hideProgress() { emit progressHidden(); }
    // A short note beside the progress (e.g. that a command waits for its
    // turn); an empty text removes it.
    void showQueueNote(const QString &text) { emit queueNoteShown(text); }
    // The editor is busy (the wait cursor); calls nest.
    void pushWaitCursor() { emit busyStarted(); }
    void popWaitCursor() { emit busyEnded(); }

    // A status text with a cleared progress shown beside it, and its end.
    void startProgress(const QString &text);
    void endProgress();

    // Puts `request` to the user and takes it over (it is reparented to the
    // report until it is answered). With no one there to show it, it is
    // answered with its fallback answer from the event loop.
    void ask(UserRequest *request);

signals:
    void logAppended(const QString &line);
    void logScrolled();
    void statusShown(const QString &text);
    void statusCleared();
    void progressChanged(int percent);
    void progressShown();
    void progressHidden();
    void queueNoteShown(const QString &text);
    void busyStarted();
    void busyEnded();
    // A question for the user; answer it through the request.
    void requested(UserRequest *request);
};

#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QProgressBar;
class QStatusBar;
class QWidget;

// The window's status bar as the features use it: a status text and a
// progress bar beside it. While a long operation shows its text and progress
// (a transfer, a download, a flash), the status tips of whatever the pointer
// hovers do not replace the text; otherwise they appear as usual.
class StatusArea : public QObject
{
    Q_OBJECT
public:
    // Works on `bar`, the status bar of `window`; both must outlive it.
    StatusArea(QStatusBar *bar, QWidget *window, QObject *parent = nullptr);

    void showStatus(const QString &text);
    void clearStatus();

    // A note beside the progress bar (hidden while empty): what waits.
    void showNote(const QString &text);
    // Where the configuration stands against the controller, at the right
    // end (hidden while empty); `tip` explains it.
    void showConfigurationState(const QString &text, const QString &tip);

    QProgressBar *progressBar() const { return progress; }
    void setProgress(int percent);
    void showProgress();
    void hideProgress();
    // A text with the progress bar beside it.
    bool isOperationShown() const;
    // Sets the tips and names again, in the language now shown.
    void retranslate();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStatusBar *bar;
    QLabel *note;
    QProgressBar *progress;
    QLabel *state;
    QString shownText;
};

#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The controller's log in a window of its own: read-only, with a search
// field (Enter finds the next match, Shift+Enter the previous one).
class LogViewDialog : public QDialog
{
    Q_OBJECT
public:
    explicit LogViewDialog(QWidget *parent = nullptr);

    void setLog(const QString &text);
    // Selects the next (or previous) match of the search text; false when
    // there is none.
    bool findNext(bool backwards = false);

protected:
    // It may stay open while the language changes.
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    QPlainTextEdit *view;
    QLineEdit *search;
    QPushButton *find;
    QLabel *searchLabel;
};

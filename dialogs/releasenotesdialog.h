#pragma once

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QTextBrowser;

// Shows the editor's release notes, built in as the resource
// ":/release notes.txt".
class ReleaseNotesDialog : public QDialog
{
    Q_OBJECT
public:
    static const QString kNotesResource;

    explicit ReleaseNotesDialog(QWidget *parent);

    // Reads a notes file whole: the text is its bytes up to the first zero
    // byte, decoded as UTF-8. Returns false, leaving `text` alone, when the
    // file cannot be opened.
    static bool readNotes(QString &text, const QString &path = kNotesResource);

    // Shows the text; plain or rich text is told from the content.
    void setNotes(const QString &text);
    QTextBrowser *browser() const { return textBrowser; }

protected:
    void changeEvent(QEvent *event) override;

private:
    QTextBrowser *textBrowser = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

/*
 * Shows a text in a read-only view and searches it from the view's text cursor. setLog() replaces
 * the text and puts the cursor at its end; each findNext() starts from where the cursor stands and
 * selects the match, so repeated calls walk through the log. Visible texts are set in
 * retranslate(), which serves both the constructor and a language change.
 */
#include "logviewdialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
constexpr int kWidthInCharacters = 90;
constexpr int kHeightInLines = 30;
} // namespace

LogViewDialog::LogViewDialog(QWidget *parent)
    : QDialog(parent)
    , view(new QPlainTextEdit(this))
    , search(new QLineEdit(this))
    , find(new QPushButton(this))
    , searchLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("controllerLogDialog"));
    view->setObjectName(QStringLiteral("logText"));
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    search->setObjectName(QStringLiteral("logSearch"));
    // Needs the view, the search field, the button and the label, all created in the initializer
    // list.
    retranslate();

    auto *searchRow = new QHBoxLayout;
    // The buddy makes the mnemonic of "&Find:" move the focus to the search field.
    searchLabel->setBuddy(search);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search, 1);
    searchRow->addWidget(find);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(view, 1);
    layout->addWidget(buttons);

    connect(search, &QLineEdit::returnPressed, this,
            [this] { findNext(QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
    connect(find, &QPushButton::clicked, this, [this] { findNext(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const QFontMetrics metrics(view->font());
    resize(metrics.averageCharWidth() * kWidthInCharacters, metrics.lineSpacing() * kHeightInLines);
}

void LogViewDialog::retranslate()
{
    setWindowTitle(tr("TALOX™ log"));
    search->setPlaceholderText(tr("Find in the log"));
    view->setAccessibleName(tr("TALOX™ log"));
    search->setAccessibleName(tr("Find in the log"));
    find->setText(tr("Find next"));
    searchLabel->setText(tr("&Find:"));
}

void LogViewDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void LogViewDialog::setLog(const QString &text)
{
    view->setPlainText(text);
    // Shows the end of the log. The first forward search from here therefore wraps to the start,
    // and a backward one finds the last match.
    view->moveCursor(QTextCursor::End);
}

bool LogViewDialog::findNext(bool backwards)
{
    const QString text = search->text();
    if (text.isEmpty())
        return false;
    // No case flag is set, so upper and lower case match each other.
    const QTextDocument::FindFlags flags
        = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (view->find(text, flags))
        return true;
    // Wrap around once.
    view->moveCursor(backwards ? QTextCursor::End : QTextCursor::Start);
    return view->find(text, flags);
}

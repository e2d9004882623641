/*
 * Reads the release notes from the built-in resource and shows them in a read-only browser above
 * an OK button. Reading and showing are separate steps: the static readNotes() fills a string
 * without needing a dialog, and setNotes() displays a string. The constructor and readNotes() both
 * register the resource, so either may come first.
 */
#include "releasenotesdialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

// The notes are compiled into the static editor library, whose resources must
// be registered by name before first use.
static void registerNotesResource()
{
    // The initializer of a local static runs once, on the first call; later calls cost next to
    // nothing.
    static const bool registered = [] {
        // Q_INIT_RESOURCE must not be used inside a namespace, which is why this function stands
        // outside the unnamed one below.
        Q_INIT_RESOURCE(releasenotes);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {
constexpr int kNotesDialogWidth = 520;
constexpr int kNotesDialogHeight = 596;
} // namespace

const QString ReleaseNotesDialog::kNotesResource = QStringLiteral(":/release notes.txt");

ReleaseNotesDialog::ReleaseNotesDialog(QWidget *parent)
    : QDialog(parent)
{
    registerNotesResource();

    setObjectName(QStringLiteral("ReleaseNotesDialog"));
    resize(kNotesDialogWidth, kNotesDialogHeight);
    setWindowTitle(tr("Release Notes"));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);
    textBrowser = new QTextBrowser(this);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    textBrowser->setAccessibleName(tr("Release Notes"));
    textBrowser->setReadOnly(true);
    textBrowser->setLineWrapMode(QTextEdit::WidgetWidth);
    layout->addWidget(textBrowser);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttonBox);
}

bool ReleaseNotesDialog::readNotes(QString &text, const QString &path)
{
    registerNotesResource();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // Without a zero byte indexOf() gives -1 and the whole file is kept. A zero at position 0
    // leaves an empty text, which still counts as success.
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    // fromUtf8 drops a leading byte-order mark.
    text = QString::fromUtf8(bytes);
    return true;
}

void ReleaseNotesDialog::setNotes(const QString &text)
{
    textBrowser->setText(text);
}

void ReleaseNotesDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Release Notes"));
}

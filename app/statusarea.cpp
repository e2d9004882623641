#include "statusarea.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace {
constexpr int kProgressMinimum = 0;
constexpr int kProgressMaximum = 100;
} // namespace

StatusArea::StatusArea(QStatusBar *bar, QWidget *window, QObject *parent)
    : QObject(parent)
    , bar(bar)
    , note(new QLabel(bar))
    , progress(new QProgressBar(bar))
    , state(new QLabel(bar))
{
    setObjectName(QStringLiteral("statusArea"));
    // Beside the progress bar, where a tip never covers it.
    note->setObjectName(QStringLiteral("queueNote"));
    bar->addPermanentWidget(note);
    note->hide();
    progress->setObjectName(QStringLiteral("progressBar"));
    progress->setRange(kProgressMinimum, kProgressMaximum);
    progress->setValue(kProgressMinimum);
    bar->addPermanentWidget(progress);
    progress->hide();
    state->setObjectName(QStringLiteral("configurationState"));
    bar->addPermanentWidget(state);
    state->hide();
    retranslate();
    // The window shows the status tips of its widgets and menus; they come to
    // it as events.
    window->installEventFilter(this);
}

void StatusArea::showStatus(const QString &text)
{
    shownText = text;
    bar->showMessage(text);
}

void StatusArea::clearStatus()
{
    shownText.clear();
    bar->clearMessage();
}

void StatusArea::showNote(const QString &text)
{
    note->setText(text);
    note->setAccessibleName(text);
    note->setVisible(!text.isEmpty());
}

void StatusArea::showConfigurationState(const QString &text, const QString &tip)
{
    state->setText(text);
    state->setToolTip(tip);
    state->setAccessibleName(text);
    state->setAccessibleDescription(tip);
    state->setVisible(!text.isEmpty());
}

void StatusArea::setProgress(int percent)
{
    progress->setValue(percent);
}

void StatusArea::showProgress()
{
    progress->show();
}

void StatusArea::hideProgress()
{
    progress->hide();
}

void StatusArea::retranslate()
{
    note->setToolTip(tr("Commands wait until the TALOX™ has finished the current exchange."));
    progress->setAccessibleName(tr("Progress"));
}

bool StatusArea::isOperationShown() const
{
    // Hidden or not, whether or not the window is on screen yet.
    return !progress->isHidden() && !shownText.isEmpty();
}

bool StatusArea::eventFilter(QObject *watched, QEvent *event)
{
    // While a long operation shows its progress, a tip (or the empty tip sent
    // when the pointer leaves) would replace the text saying what runs.
    if (event->type() == QEvent::StatusTip && isOperationShown())
        return true;
    return QObject::eventFilter(watched, event);
}

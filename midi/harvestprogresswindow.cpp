#include "harvestprogresswindow.h"

#include "controller/clock.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// About the pace of the screen: the requests come much faster, and every
// change of the bar repaints it at once.
constexpr qint64 kRefreshIntervalMs = 50;
// The window's least width, in average characters of its font.
constexpr int kWidthInCharacters = 48;
} // namespace

HarvestProgressWindow::HarvestProgressWindow(QWidget *parent, Clock *clock)
    : QWidget(parent, Qt::Window)
    , clock(clock ? clock : Clock::system())
    , label(new QLabel(this))
    , bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("harvestProgress"));
    setWindowTitle(tr("Parameter harvest"));
    bar->setAccessibleName(tr("Harvest progress"));
    setStyle(QApplication::style());
    setStyleSheet(qApp->styleSheet());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(bar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    cancelButton = buttons->button(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::rejected, this, &HarvestProgressWindow::cancelRequested);
    layout->addWidget(buttons);
    // Wide enough for the usual slot names: the window does not change its
    // width with every name.
    setMinimumWidth(fontMetrics().averageCharWidth() * kWidthInCharacters);
}

void HarvestProgressWindow::setRange(int minimum, int maximum)
{
    bar->setRange(minimum, maximum);
    bar->setValue(minimum);
    anyShown = false;
}

void HarvestProgressWindow::setSlot(const QString &text, int value)
{
    const qint64 nowMs = clock->nowMs();
    if (anyShown && value < bar->maximum() && nowMs - shownAtMs < kRefreshIntervalMs)
        return;
    anyShown = true;
    shownAtMs = nowMs;
    label->setText(text);
    bar->setValue(value);
}

void HarvestProgressWindow::setCancelEnabled(bool enabled)
{
    cancelButton->setEnabled(enabled);
}

void HarvestProgressWindow::closeEvent(QCloseEvent *event)
{
    if (cancelButton->isEnabled())
        emit cancelRequested();
    QWidget::closeEvent(event);
}

/*
 * Builds a warning panel with a progress bar, centred once on its parent at construction; later
 * progress only moves the bar.
 */
#include "flashoverlay.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
// Only marks the text for translation; the context must match the class name, because tr() looks
// it up there.
const char *const kFlashingText = QT_TRANSLATE_NOOP(
    "FlashOverlay",
    "Flashing firmware\n\nYour TALOX screen will turn black.\nDO NOT DISCONNECT YOUR TALOX\n"
    "Wait for completion");
constexpr int kTextPointSize = 40;
constexpr int kProgressMinimumHeight = 20;
constexpr int kProgressMinimum = 0;
constexpr int kProgressMaximum = 100;
} // namespace

FlashOverlay::FlashOverlay(QWidget *parent, int percent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("flashOverlay"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr(kFlashingText), this);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(kTextPointSize);
    label->setFont(font);
    label->setAutoFillBackground(true);
    layout->addWidget(label);

    bar = new QProgressBar(this);
    // The range comes first: QProgressBar ignores values outside it.
    bar->setRange(kProgressMinimum, kProgressMaximum);
    bar->setValue(percent);
    bar->setMinimumHeight(kProgressMinimumHeight);
    layout->addWidget(bar);

    // Sizing must precede centring, which uses the final size: a 600-wide panel in a 1000-wide
    // parent lands at x = 200.
    adjustSize();
    move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}

void FlashOverlay::setProgress(int percent)
{
    bar->setValue(percent);
}

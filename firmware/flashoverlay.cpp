#include "flashoverlay.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
const char *const kFlashingText
    = "Flashing firmware\n\nYour TALOX screen will turn black.\nDO NOT DISCONNECT YOUR TALOX\n"
      "Wait for completion";
constexpr int kTextPointSize = 40;
constexpr int kProgressMinimumHeight = 20;
} // namespace

FlashOverlay::FlashOverlay(QWidget *parent, QProgressBar *source)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("flashOverlay"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QString::fromLatin1(kFlashingText), this);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(kTextPointSize);
    label->setFont(font);
    label->setAutoFillBackground(true);
    layout->addWidget(label);

    bar = new QProgressBar(this);
    bar->setRange(source->minimum(), source->maximum());
    bar->setValue(source->value());
    bar->setMinimumHeight(kProgressMinimumHeight);
    layout->addWidget(bar);
    connect(source, &QProgressBar::valueChanged, bar, &QProgressBar::setValue);

    adjustSize();
    move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}

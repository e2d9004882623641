#include "qcolorbutton.h"

#include <QAccessible>
#include <QColorDialog>
#include <QPainter>

#include <memory>

namespace {
constexpr int kButtonWidth = 45;
constexpr int kButtonHeight = 23;
// The swatch drawn over the button face.
constexpr int kSwatchLeft = 5;
constexpr int kSwatchTop = 5;
constexpr int kSwatchWidth = 34;
constexpr int kSwatchHeight = 12;
} // namespace

QColorButton::QColorButton(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(kButtonWidth, kButtonHeight);
    updateAccessibleName();
}

void QColorButton::setColor(const QColor &color)
{
    const bool changed = color != m_color;
    m_color = color;
    update();
    updateAccessibleName();
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, accessibleName());
        QAccessible::updateAccessibility(&event);
    }
}

void QColorButton::setPurpose(const QString &purpose)
{
    m_purpose = purpose;
    updateAccessibleName();
}

void QColorButton::updateAccessibleName()
{
    const QString value = m_color.isValid() ? tr("red %1, green %2, blue %3")
                                                  .arg(m_color.red())
                                                  .arg(m_color.green())
                                                  .arg(m_color.blue())
                                            : tr("none");
    setAccessibleName(m_purpose.isEmpty() ? tr("Colour: %1").arg(value)
                                          : tr("%1 colour: %2").arg(m_purpose, value));
    setAccessibleDescription(tr("Opens a colour dialog"));
}

void QColorButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);

    QPainter painter(this);
    const QRect swatch(kSwatchLeft, kSwatchTop, kSwatchWidth, kSwatchHeight);
    if (m_color.isValid())
        painter.fillRect(swatch, m_color);
    // The outline lies on the swatch's outer pixels, so the whole swatch
    // covers exactly kSwatchWidth x kSwatchHeight pixels.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void QColorButton::nextCheckState()
{
    const QColor previous = m_color;

    // The dialog is a child of the button; the platform's own dialog is not
    // used because it would not report the colour while the user is choosing.
    auto dialog = std::make_unique<QColorDialog>(m_color, this);
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    connect(dialog.get(), &QColorDialog::currentColorChanged, this, &QColorButton::setColor);

    if (dialog->exec() == QDialog::Accepted) {
        if (dialog->selectedColor().isValid())
            setColor(dialog->selectedColor());
        emit selected(m_color);
    } else {
        m_color = previous;
        repaint();
    }
}

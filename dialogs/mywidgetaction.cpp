/*
 * Builds the menu row with the divider field and turns a click on its button into
 * DividerChanged(int). The three members are guarded pointers, so retranslate() and
 * SetButtonClicked() also work before a row is built and after its parent has deleted it.
 */
#include "mywidgetaction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char *const kInitialDivider = "6";
// In a Qt input mask 0 permits a digit and 9 requires one, so the field takes nothing but digits.
const char *const kDividerInputMask = "09";
constexpr int kDividerMaxLength = 2;
} // namespace

MyWidgetAction::MyWidgetAction(QObject *parent)
    : QWidgetAction(parent)
{ }

QWidget *MyWidgetAction::createWidget(QWidget *parent)
{
    auto *widget = new QWidget(parent);
    auto *layout = new QHBoxLayout(widget);
    dividerLabel = new QLabel(widget);
    layout->addWidget(dividerLabel);
    spiDividerEdit = new QLineEdit(QString::fromLatin1(kInitialDivider), widget);
    spiDividerEdit->setInputMask(QString::fromLatin1(kDividerInputMask));
    spiDividerEdit->setMaxLength(kDividerMaxLength);
    layout->addWidget(spiDividerEdit);
    setButton = new QPushButton(widget);
    layout->addWidget(setButton);
    // The label and the button were created without text. This must follow the creation of all
    // three widgets, because retranslate() skips a null one.
    retranslate();
    widget->show();
    connect(setButton, &QPushButton::clicked, this, &MyWidgetAction::SetButtonClicked);
    return widget;
}

void MyWidgetAction::retranslate()
{
    if (dividerLabel)
        dividerLabel->setText(tr("SPI div : "));
    if (setButton) {
        setButton->setText(tr("Set"));
        setButton->setAccessibleName(tr("Set SPI divider"));
    }
    if (spiDividerEdit)
        spiDividerEdit->setAccessibleName(tr("SPI divider"));
}

void MyWidgetAction::SetButtonClicked()
{
    // An empty or invalid text gives 0. The input mask pads with blanks.
    const QString text = spiDividerEdit ? spiDividerEdit->text().trimmed() : QString();
    emit DividerChanged(text.toInt(nullptr, 10));
}

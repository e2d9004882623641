#include "timeoutsdialog.h"

#include "config/configrecord.h"

#include <QEvent>
#include <QGridLayout>

#include <cmath>

namespace {
constexpr int kMillisecondsPerSecond = 1000;
// Shown in place of a disabled screen saver, which the record holds as -1.
constexpr int kScreenSaverSecondsWhenOff = 30;
// The acceleration label shows the stored number in its shortest form.
constexpr int kAccelerationDigits = 6;
constexpr int kSliderMinimumWidth = 160;

// Truncates towards zero and clamps into the slider's range, so that values
// a float can hold but an int cannot (or NaN) still land on the slider.
int sliderValueFor(float value, const QSlider *slider)
{
    if (std::isnan(value))
        return slider->minimum();
    const double truncated = std::trunc(double(value));
    if (truncated <= slider->minimum())
        return slider->minimum();
    if (truncated >= slider->maximum())
        return slider->maximum();
    return int(truncated);
}

// Whole seconds, rounded down, for a delay in milliseconds.
int secondsFloor(qint32 milliseconds)
{
    return int(std::floor(double(milliseconds) / kMillisecondsPerSecond));
}
} // namespace

TimeoutsDialog::TimeoutsDialog(QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    alignRows();
    connect(maxAccelSlider, &QSlider::valueChanged, this, &TimeoutsDialog::showAcceleration);
    for (QSlider *slider : {knobSlider, popupSlider, ScreenSaverSlider, maxAccelSlider})
        connect(slider, &QSlider::valueChanged, this, &TimeoutsDialog::nameControls);
    nameControls();
}

void TimeoutsDialog::nameControls()
{
    // A screen reader says each slider with its row's label and its value;
    // the value boxes say their label.
    const struct
    {
        QSlider *slider;
        QWidget *value;
        QString label;
        QString shown;
    } rows[] = {
        {knobSlider, KnobValue, label->text(), KnobValue->text()},
        {popupSlider, PopupValue, label_2->text(), PopupValue->text()},
        {ScreenSaverSlider, ScreenSaverValue, checkUseScreenSaver->text(),
         ScreenSaverValue->text()},
        {maxAccelSlider, maxAccelValue, label_3->text(), maxAccelValue->text()},
    };
    for (const auto &row : rows) {
        row.slider->setAccessibleName(tr("%1: %2").arg(row.label, row.shown));
        row.value->setAccessibleName(row.label);
    }
}

void TimeoutsDialog::alignRows()
{
    // The form's rows are laid out one by one; in one grid their labels,
    // sliders and values line up in columns.
    auto *grid = new QGridLayout;
    const struct
    {
        QLayout *row;
        QWidget *label;
        QWidget *slider;
        QWidget *value;
    } rows[] = {{horizontalLayout, label, knobSlider, KnobValue},
                {horizontalLayout_2, label_2, popupSlider, PopupValue},
                {horizontalLayout_5, checkUseScreenSaver, ScreenSaverSlider, ScreenSaverValue},
                {horizontalLayout_3, label_3, maxAccelSlider, maxAccelValue}};
    int at = 0;
    for (const auto &row : rows) {
        for (QWidget *widget : {row.label, row.slider, row.value}) {
            row.row->removeWidget(widget);
            // The grid sizes them: no fixed widths from the form.
            widget->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        row.label->setMinimumWidth(qMax(row.label->minimumWidth(), row.label->sizeHint().width()));
        verticalLayout->removeItem(row.row);
        delete row.row;
        grid->addWidget(row.label, at, 0);
        row.slider->setMinimumWidth(kSliderMinimumWidth);
        row.slider->setMaximumWidth(QWIDGETSIZE_MAX);
        row.slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(row.slider, at, 1);
        grid->addWidget(row.value, at, 2, Qt::AlignRight);
        ++at;
    }
    grid->setColumnStretch(1, 1);
    verticalLayout->insertLayout(0, grid);
}

void TimeoutsDialog::load(const ConfigRecord &record)
{
    popupSlider->setValue(record.popupTimeout());
    PopupValue->setValue(record.popupTimeout());
    knobSlider->setValue(record.knobScreenTimeout());
    KnobValue->setValue(record.knobScreenTimeout());

    const float acceleration = record.maxKnobAcceleration();
    maxAccelSlider->setValue(sliderValueFor(acceleration, maxAccelSlider));
    // The label keeps the whole stored number, fraction included.
    maxAccelValue->setText(QString::number(double(acceleration), 'g', kAccelerationDigits));
    nameControls();

    if (record.screenSaverTimeout == ConfigLayout::kScreenSaverOff) {
        ScreenSaverSlider->setValue(kScreenSaverSecondsWhenOff);
        ScreenSaverValue->setValue(kScreenSaverSecondsWhenOff);
        checkUseScreenSaver->setChecked(false);
    } else {
        const int seconds = secondsFloor(record.screenSaverTimeout);
        ScreenSaverSlider->setValue(seconds);
        ScreenSaverValue->setValue(seconds);
        checkUseScreenSaver->setChecked(true);
    }
}

void TimeoutsDialog::store(ConfigRecord &record) const
{
    record.setPopupTimeout(uint16_t(popupSlider->value()));
    record.setKnobScreenTimeout(uint16_t(knobSlider->value()));
    record.setMaxKnobAcceleration(float(maxAccelSlider->value()));
    record.screenSaverTimeout = checkUseScreenSaver->isChecked()
        ? qint32(ScreenSaverSlider->value()) * kMillisecondsPerSecond
        : ConfigLayout::kScreenSaverOff;
}

void TimeoutsDialog::showAcceleration(int value)
{
    maxAccelValue->setText(QString::number(value));
    nameControls();
}

void TimeoutsDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi(this);
        nameControls();
    }
}

#pragma once

#include "ui_timeoutsdialog.h"

#include <QDialog>

struct ConfigRecord;

// Knob-screen and popup timeouts, the screen saver delay and the maximum knob
// acceleration. The dialog is its own form, so the widgets are members.
// Nothing reaches the record until store() is called (after OK).
class TimeoutsDialog : public QDialog, public Ui::TimeoutsDialog
{
    Q_OBJECT
public:
    explicit TimeoutsDialog(QWidget *parent);

    // Shows the record's values; out-of-range values are clamped by the widgets.
    void load(const ConfigRecord &record);
    // Writes the shown values into the record.
    void store(ConfigRecord &record) const;

protected:
    void changeEvent(QEvent *event) override;

private slots:
    void showAcceleration(int value);

private:
    void alignRows();
    // Accessible names: each slider with its label and value.
    void nameControls();
};

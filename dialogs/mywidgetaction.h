#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QWidgetAction>

// The row of the hidden menu that sends the controller an SPI clock divider:
// "SPI div : ", a two-digit field and a "Set" button.
class MyWidgetAction : public QWidgetAction
{
    Q_OBJECT
public:
    explicit MyWidgetAction(QObject *parent = nullptr);

    QLineEdit *dividerEdit() const { return spiDividerEdit; }
    // Sets the row's texts again, in the language now shown.
    void retranslate();

signals:
    void DividerChanged(int divider);

public slots:
    void SetButtonClicked();

protected:
    QWidget *createWidget(QWidget *parent) override;

private:
    QPointer<QLineEdit> spiDividerEdit;
    QPointer<QLabel> dividerLabel;
    QPointer<QPushButton> setButton;
};

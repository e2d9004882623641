#pragma once

#include <QColor>
#include <QPushButton>

// A small push button that shows a colour swatch. A click opens a colour
// dialog; while it is open the swatch follows the dialog's current colour, and
// a cancelled dialog puts the previous colour back.
class QColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit QColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // What the colour is for ("Blocks names"): with the colour, the name a
    // screen reader gives the button.
    void setPurpose(const QString &purpose);

public slots:
    void setColor(const QColor &color);

signals:
    void selected(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Runs on every click (the button is not checkable): picks a new colour.
    void nextCheckState() override;

private:
    void updateAccessibleName();

    QColor m_color; // invalid until set
    QString m_purpose;
};

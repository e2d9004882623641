#pragma once

#include <QLabel>

// A label that emits clicked() when pressed with the left mouse button, or
// with Space or Enter when it has the keyboard focus.
class QClickLabel : public QLabel
{
    Q_OBJECT
public:
    explicit QClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

#pragma once

#include <QFocusFrame>
#include <QPointer>

class QApplication;

// The frame around the control that has the keyboard focus, in the dark
// look's focus colour, whatever the control: it follows the focus through
// the application's windows. A page grid draws the frame around its focused
// cell itself.
class FocusFrame : public QFocusFrame
{
    Q_OBJECT
public:
    // Makes the frame follow the focus in every window of `app`; the frame
    // lives as long as `owner`.
    static void follow(QApplication &app, QObject *owner);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    explicit FocusFrame(QWidget *parent = nullptr);
    static void frame(QWidget *focused);
};

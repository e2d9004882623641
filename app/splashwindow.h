#pragma once

#include <QColor>
#include <QSplashScreen>
#include <QString>

// The start's splash screen: its message is painted at once, by a
// synchronous repaint of the splash alone (QSplashScreen's own messages
// process the whole event queue to get on screen, and the start must not
// serve events before the window is ready). It can give back what it holds
// once it has gone for good.
class SplashWindow : public QSplashScreen
{
    Q_OBJECT

public:
    using QSplashScreen::QSplashScreen;

    // Puts `text` on the splash now, with messageChanged(); nothing else
    // runs meanwhile. Not shown, it is only kept.
    void paintMessage(const QString &text, Qt::Alignment alignment, const QColor &color);
    // The text last given to paintMessage().
    const QString &paintedMessage() const { return text; }

    // Hides the splash for good: its picture and its window's buffer are
    // freed; the last message stays readable.
    void release();

protected:
    void drawContents(QPainter *painter) override;

private:
    QString text;
    Qt::Alignment textAlignment = Qt::AlignLeft;
    QColor textColor = Qt::black;
};

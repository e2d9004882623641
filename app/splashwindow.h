#pragma once

#include <QSplashScreen>

// The start's splash screen, which can give back what it holds once it has
// gone for good.
class SplashWindow : public QSplashScreen
{
    Q_OBJECT

public:
    using QSplashScreen::QSplashScreen;

    // Hides the splash for good: its picture and its window's buffer are
    // freed; the last message stays readable.
    void release();
};

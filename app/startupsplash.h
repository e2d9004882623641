#pragma once

#include <QString>

#include <functional>
#include <memory>

class Clock;
class SplashWindow;

// The splash screen of a start: shown at once, then telling each step of
// the start under the program's title until the window is shown. Page
// messages come faster than a screen shows them: they are drawn only when
// the last drawing is at least a frame old.
class StartupSplash
{
public:
    enum class Paint { Now, WhenDue };

    // `observer`, when set, is told every message in full, drawn or not;
    // time is read from `clock` (null: the system clock).
    StartupSplash(const QString &baseTitle, Clock *clock,
                  std::function<void(const QString &)> observer);
    ~StartupSplash();
    StartupSplash(const StartupSplash &) = delete;
    StartupSplash &operator=(const StartupSplash &) = delete;

    // "<title>\n" for an empty text, "<title> - <text>\n" otherwise.
    void message(const QString &text, Paint paint = Paint::Now);
    void hide();

private:
    QString baseTitle;
    Clock *clock;
    std::function<void(const QString &)> observer;
    std::unique_ptr<SplashWindow> splash;
    qint64 paintedMs = -1; // when a message was last drawn
};

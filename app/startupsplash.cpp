#include "startupsplash.h"

#include "app/splashwindow.h"
#include "controller/clock.h"
#include "dialogs/resourcepictures.h"

namespace {
constexpr int kSplashFontPointSize = 7;
// A screen's frame.
constexpr qint64 kSplashFrameMs = 16;
} // namespace

StartupSplash::StartupSplash(const QString &baseTitle, Clock *clock,
                             std::function<void(const QString &)> observer)
    : baseTitle(baseTitle)
    , clock(Clock::orSystem(clock))
    , observer(std::move(observer))
    , splash(std::make_unique<SplashWindow>(
          ResourcePictures::pixmap(QString::fromLatin1(ResourcePictures::kSplash)),
          Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint))
{
    QFont font = splash->font();
    font.setPointSize(kSplashFontPointSize);
    splash->setFont(font);
    // The first message is in place before the splash is shown, then
    // painted at once, without serving any event of the start.
    message(QString());
    splash->show();
    splash->QWidget::repaint();
}

StartupSplash::~StartupSplash() = default;

void StartupSplash::message(const QString &text, Paint paint)
{
    const QString shown = text.isEmpty()
        ? baseTitle + QStringLiteral("\n")
        : baseTitle + QStringLiteral(" - ") + text + QStringLiteral("\n");
    if (observer)
        observer(shown);
    const qint64 nowMs = clock->nowMs();
    if (paint == Paint::WhenDue && paintedMs >= 0 && nowMs - paintedMs < kSplashFrameMs)
        return;
    splash->paintMessage(shown, Qt::AlignHCenter | Qt::AlignBottom, Qt::white);
    paintedMs = nowMs;
}

void StartupSplash::hide()
{
    // It is not shown again: what it holds is given back before the main
    // window takes its own.
    splash->release();
}

#include "desktopbus.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QThreadPool>

void DesktopBus::connectInBackground()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return;
    // Without a bus in its environment the D-Bus library looks for one of
    // the X session's by starting a helper program, which takes a while.
    QThreadPool::globalInstance()->start([] { QDBusConnection::sessionBus(); });
}

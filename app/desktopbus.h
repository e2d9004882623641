#pragma once

// The desktop's message bus (D-Bus), through which screen readers reach the
// window.
class DesktopBus
{
public:
    // Connects to the session bus on a worker thread and returns at once,
    // on the window systems whose accessibility goes through it. Qt's
    // accessibility bridge connects on the first accessible widget, while
    // the window is built; it then finds the connection made (or found
    // missing) instead of waiting for it.
    static void connectInBackground();
};

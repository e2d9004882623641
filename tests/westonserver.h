#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// A private Wayland compositor for window tests: Weston with its headless
// backend and desktop shell, listening on a socket of its own in a private
// runtime folder (XDG_RUNTIME_DIR), on a screen of `size` pixels. start()
// points this process (and the programs it starts later) at it with
// XDG_RUNTIME_DIR, WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland, so it must
// run before the application object is made. The compositor is stopped by
// its pid in stop() or the destructor, and dies with this process.
class WestonServer
{
public:
    static constexpr int kDefaultStartTimeoutMs = 20000;
    static constexpr int kScreenWidth = 1920;
    static constexpr int kScreenHeight = 1080;

    WestonServer();
    ~WestonServer();

    WestonServer(const WestonServer &) = delete;
    WestonServer &operator=(const WestonServer &) = delete;

    // Whether Weston is installed (Debian package weston).
    static bool isInstalled();

    // Starts Weston and waits, at most timeoutMs, until its socket is there
    // and its shell runs. On failure errorString() says why, with Weston's
    // log.
    bool start(int timeoutMs = kDefaultStartTimeoutMs);
    void stop();
    bool isRunning() const;

    QString socketName() const { return m_socketName; }
    // Whether the compositor has a seat (keyboard and pointer): the headless
    // backend has none, so nothing is ever typed or clicked there.
    bool hasSeat() const { return false; }
    QString errorString() const { return m_error; }
    // What Weston wrote, for a failing test's message.
    QString log() const;

private:
    bool shellIsUp() const;

    std::unique_ptr<QProcess> m_process;
    QTemporaryDir m_runtimeDir;
    QString m_socketName;
    QString m_error;
};

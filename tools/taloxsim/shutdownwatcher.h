#pragma once

// Ends the simulator's event loop on SIGTERM or SIGINT and when standard
// input reaches its end, so that a test that dies leaves no simulator behind.

#include <QObject>

class QSocketNotifier;

class ShutdownWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownWatcher(QObject *parent = nullptr);
    ~ShutdownWatcher() override;
    // Installs the signal handlers; false when that fails.
    bool install();

private:
    void onSignal();
    void onStdin();

    QSocketNotifier *signalNotifier = nullptr;
    QSocketNotifier *stdinNotifier = nullptr;
};

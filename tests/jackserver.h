#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// A private JACK server for MIDI tests: jackd with the dummy backend under a
// name of its own, so that tests running side by side never meet. start()
// points this process's JACK clients at it (JACK_DEFAULT_SERVER) and must run
// before any RtMidi object exists; the server is stopped by its pid in stop()
// or the destructor.
class JackServer
{
public:
    JackServer();
    ~JackServer();

    JackServer(const JackServer &) = delete;
    JackServer &operator=(const JackServer &) = delete;

    // Starts jackd and waits, at most timeoutMs, until clients can connect.
    // On failure errorString() says why, with the server's output.
    bool start(int timeoutMs = 10000);
    void stop();
    bool isRunning() const;

    QString name() const { return m_name; }
    QString errorString() const { return m_error; }

private:
    bool serverAnswers(int timeoutMs) const;
    QString serverOutput() const;

    std::unique_ptr<QProcess> m_process;
    QTemporaryDir m_logDir;
    QString m_name;
    QString m_error;
};

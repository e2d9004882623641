#pragma once

// What the tests' own servers and simulators (JACK, Weston, the simulated
// controller) share: a process that ends with the test, writes its output
// into a log file, is waited for until it is ready, and is ended by its id.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace ServerProcess {
// Starts `program` with `arguments`, ending with this test whatever happens
// to it, its output (both channels) going to `logPath`: a server holding
// CTest's output pipe would keep CTest waiting. `environment` empty: this
// process's. Null, with *error set, when it did not start within
// `timeoutMs`.
std::unique_ptr<QProcess> launch(const QString &program, const QStringList &arguments,
                                 const QString &logPath, const QProcessEnvironment &environment,
                                 int timeoutMs, QString *error);

enum class Wait { Ready, Ended, TimedOut };
// Looks every `intervalMs` until `ready()` holds (Ready), the process has
// ended or `refused()` (when given) holds (Ended), or `timeoutMs` passed
// (TimedOut).
Wait waitUntilReady(const QProcess &process, int timeoutMs, int intervalMs,
                    const std::function<bool()> &ready, const std::function<bool()> &refused = {});

// Ends `process` by its id: SIGTERM, then SIGKILL when it is still there
// after `timeoutMs`. Nothing when it does not run.
void stop(QProcess &process, int timeoutMs);

// The text of a log file (empty when there is none).
QString readLog(const QString &path);
} // namespace ServerProcess

/*
 * Drives a simulator process through files in one temporary folder and through the terminal path
 * it prints. start() hands it the file paths and must succeed before the port can be opened; the
 * simulator then writes and the readers here look. Each reader opens its file afresh and gives an
 * empty result when it cannot, so a missing file and an empty one look the same. The waits repeat
 * those reads while the event loop runs.
 */
#include "controllersim.h"

#include "testsupport.h"

#include "eventwait.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QtTest>

namespace {
const char *const kRecordFile = "received.bin";
const char *const kImageFile = "stored.talox";
const char *const kFlashFile = "flash.bin";
const char *const kBootLogFile = "boot.log";
const char *const kPresenceFile = "listed";
const char *const kTouchBegunLine = "port set to 1200 baud";
} // namespace

ControllerSim::ControllerSim()
    : process(TestPaths::controllerSimulator())
{ }

ControllerSim::~ControllerSim()
{
    // The body runs before the members are destroyed, so the stop is asked for while the folder
    // with the simulator's files still exists.
    stop();
}

bool ControllerSim::start(const QStringList &switches)
{
    if (!folder.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    // A second start reuses the folder. Lines left in the boot log would count towards
    // waitForBootLog(), and an old presence file would make isListed() true.
    QFile::remove(folder.filePath(QLatin1String(kRecordFile)));
    QFile::remove(folder.filePath(QLatin1String(kImageFile)));
    QFile::remove(folder.filePath(QLatin1String(kFlashFile)));
    QFile::remove(folder.filePath(QLatin1String(kBootLogFile)));
    QFile::remove(folder.filePath(QLatin1String(kPresenceFile)));
    QStringList arguments = switches;
    arguments << QStringLiteral("--record") << folder.filePath(QLatin1String(kRecordFile))
              << QStringLiteral("--image-out") << folder.filePath(QLatin1String(kImageFile))
              << QStringLiteral("--flash-out") << folder.filePath(QLatin1String(kFlashFile))
              << QStringLiteral("--boot-log") << folder.filePath(QLatin1String(kBootLogFile))
              << QStringLiteral("--presence-file") << folder.filePath(QLatin1String(kPresenceFile));
    // The simulator ends when its standard input closes, so the write channel
    // stays open for its whole life. Its first line is the terminal's path.
    if (!process.start(arguments, QIODevice::ReadWrite, &slavePath, &error))
        return false;
    return !slavePath.isEmpty();
}

void ControllerSim::stop()
{
    process.stop();
}

bool ControllerSim::isRunning() const
{
    return process.isRunning();
}

QByteArray ControllerSim::received() const
{
    QFile file(folder.filePath(QLatin1String(kRecordFile)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ControllerSim::waitForReceivedTail(const QByteArray &tail, int timeoutMs)
{
    // The whole record is read again at each look, and an empty tail matches at once.
    return EventWait::until([&] { return received().endsWith(tail); }, timeoutMs);
}

QByteArray ControllerSim::storedImage() const
{
    QFile file(folder.filePath(QLatin1String(kImageFile)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ControllerSim::writeFile(const QString &name, const QByteArray &bytes) const
{
    return TestSupport::writeFileIn(folder, name, bytes);
}

bool ControllerSim::touchForBootLoader()
{
    QSerialPort port;
    port.setPortName(slavePath);
    port.setBaudRate(kTouchBaudRate);
    if (!port.open(QIODevice::ReadWrite))
        return false;
    // Held until the simulator has seen the speed; the editor holds it for
    // as long as a real controller may need, which the test need not wait.
    const int touchesBefore = bootLog().count(QLatin1String(kTouchBegunLine));
    // The log keeps earlier touches, so the wait is for one more: with 1 line there already, it
    // waits for 2. Its result is not used; when the time runs out the port is closed and the touch
    // still returns true.
    waitForBootLog(QLatin1String(kTouchBegunLine), touchesBefore + 1, kTouchHoldMs);
    port.close();
    return true;
}

QString ControllerSim::bootLog() const
{
    QFile file(folder.filePath(QLatin1String(kBootLogFile)));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool ControllerSim::waitForBootLog(const QString &text, int count, int timeoutMs)
{
    return EventWait::until([&] { return bootLog().count(text) >= count; }, timeoutMs);
}

QByteArray ControllerSim::flashContent() const
{
    QFile file(folder.filePath(QLatin1String(kFlashFile)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ControllerSim::isListed() const
{
    return QFile::exists(folder.filePath(QLatin1String(kPresenceFile)));
}

void ControllerSim::plugBack()
{
    // Only the file's existence matters, so opening it for writing is enough and it stays empty.
    QFile file(folder.filePath(QLatin1String(kPresenceFile)));
    if (!file.open(QIODevice::WriteOnly))
        QFAIL("cannot list the simulated controller's port");
}

#include "axefxsim.h"

#include <QFile>
#include <QtTest>

#include <csignal>

#include <sys/types.h>

namespace {
constexpr int kStartTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 3000;
const char *const kRecordFile = "received.txt";
const char kReadyWord[] = "READY";
constexpr int kReadyFields = 3; // the word and the two port names
} // namespace

AxeFxSim::AxeFxSim()
{
    process.setProgram(QStringLiteral(TALOX_AXEFX_SIMULATOR));
    // Standard output carries the ready line; diagnostics pass through.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

AxeFxSim::~AxeFxSim()
{
    stop();
}

bool AxeFxSim::start(const QStringList &switches)
{
    if (!folder.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    QFile::remove(folder.filePath(QLatin1String(kRecordFile)));
    process.setArguments(QStringList(switches) << QStringLiteral("--record")
                                               << folder.filePath(QLatin1String(kRecordFile)));
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(kStartTimeoutMs)) {
        error = process.errorString();
        return false;
    }
    const bool gotLine = QTest::qWaitFor([this] { return process.canReadLine() || !isRunning(); },
                                         kStartTimeoutMs);
    if (!gotLine || !process.canReadLine()) {
        error = QStringLiteral("the simulator did not report its ports");
        stop();
        return false;
    }
    const QStringList fields =
        QString::fromLocal8Bit(process.readLine()).trimmed().split(QLatin1Char('\t'));
    if (fields.size() != kReadyFields || fields.first() != QLatin1String(kReadyWord)) {
        error = QStringLiteral("unexpected first line: ") + fields.join(QLatin1Char('\t'));
        stop();
        return false;
    }
    inPort = fields.at(1);
    outPort = fields.at(2);
    return true;
}

void AxeFxSim::stop()
{
    if (process.state() == QProcess::NotRunning)
        return;
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
    if (!process.waitForFinished(kStopTimeoutMs)) {
        process.kill();
        process.waitForFinished(kStopTimeoutMs);
    }
}

bool AxeFxSim::isRunning() const
{
    return process.state() == QProcess::Running;
}

QStringList AxeFxSim::received() const
{
    QFile file(folder.filePath(QLatin1String(kRecordFile)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool AxeFxSim::waitForReceived(int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return received().size() >= count; }, timeoutMs);
}

QString AxeFxSim::writeFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

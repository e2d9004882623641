/*
 * Runs the simulator process for a test and reads back what it received. start() launches it with
 * a record file in the temporary folder and takes the port names from its first output line.
 * received() reads that file afresh on each call, and waitForReceived() polls it.
 */
#include "axefxsim.h"

#include "testsupport.h"
#include "testpaths.h"

#include <QFile>
#include <QtTest>

namespace {
const char *const kRecordFile = "received.txt";
const char kReadyWord[] = "READY";
constexpr int kReadyFields = 3; // the word and the two port names
} // namespace

AxeFxSim::AxeFxSim()
    : process(TestPaths::axeFxSimulator())
{ }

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
    // Messages recorded in an earlier run could otherwise satisfy waitForReceived() too early.
    QFile::remove(folder.filePath(QLatin1String(kRecordFile)));
    QString line;
    if (!process.start(QStringList(switches) << QStringLiteral("--record")
                                             << folder.filePath(QLatin1String(kRecordFile)),
                       QIODevice::ReadOnly, &line, &error))
        return false;
    const QStringList fields = line.split(QLatin1Char('\t'));
    // "READY", a tab, "A", a tab and "B" give three fields; a tab inside a port name would give
    // four and be refused.
    if (fields.size() != kReadyFields || fields.first() != QLatin1String(kReadyWord)) {
        error = QStringLiteral("unexpected first line: ") + line;
        // The process has already started by now, so a refused line must also end it.
        stop();
        return false;
    }
    inPort = fields.at(1);
    outPort = fields.at(2);
    return true;
}

void AxeFxSim::stop()
{
    process.stop();
}

bool AxeFxSim::isRunning() const
{
    return process.isRunning();
}

QStringList AxeFxSim::received() const
{
    QFile file(folder.filePath(QLatin1String(kRecordFile)));
    // A file that can't be opened, such as one not yet written, counts as no messages.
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
    return TestSupport::writeFileIn(folder, name, bytes);
}

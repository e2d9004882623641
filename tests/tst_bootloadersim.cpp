// The simulated controller's boot loader, driven by the real flasher: the
// 1200-baud touch, then Debian's bossac (package bossa-cli) erasing,
// writing, verifying and booting the simulated SAM3X8E over the
// pseudo-terminal, and the controller that comes back with the new
// firmware's version. Expected bytes and numbers are written out here on
// purpose, independently of the simulator's constants.

#include "controllersim.h"
#include "eventwait.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QtTest>

namespace {

constexpr int kFlashSize = 512 * 1024;
constexpr int kPageSize = 256;
constexpr int kMarkerOffset = 0x200; // where the test images keep their version
constexpr int kFlasherTimeoutMs = 60000;
constexpr int kGiveUpWithinMs = 10000; // a flasher that finds no boot loader stops by then
constexpr int kReplyTimeoutMs = 5000;
constexpr qint32 kControllerBaudRate = 115200;

const char *const kOldVersion = "1.5.3";
const QString kBootLoaderStarted = QStringLiteral("boot loader started");
const QString kControllerStarted = QStringLiteral("reset: controller started");
const QString kBootLoaderRestarted = QStringLiteral("reset: boot-from-flash clear");

// An image of pseudo-random bytes; with a version, the firmware's marker,
// one separator byte and the version text ended by a NUL at kMarkerOffset.
QByteArray firmwareImage(int size, const QByteArray &version)
{
    QByteArray image(size, '\0');
    quint32 state = 0x2545F491u ^ quint32(size);
    for (int i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        image[i] = char(state >> 24);
    }
    if (!version.isEmpty()) {
        const QByteArray marker = QByteArray("VERSIONSTRING") + '\0' + version + '\0';
        image.replace(kMarkerOffset, marker.size(), marker);
    }
    return image;
}

struct FlasherRun
{
    bool started = false;
    bool finished = false;
    int exitCode = -1;
    QString output;
    qint64 elapsedMs = 0;
};

// bossac as the editor runs it: plain serial port, erase, write, boot from
// flash, reset, and verify when asked.
FlasherRun runFlasher(const QString &port, const QString &image, bool verify,
                      bool bootFromFlash = true)
{
    QStringList arguments{QStringLiteral("--port=") + port, QStringLiteral("--usb-port=false"),
                          QStringLiteral("-e"), QStringLiteral("-w")};
    if (bootFromFlash)
        arguments << QStringLiteral("-b");
    arguments << image << QStringLiteral("-R");
    if (verify)
        arguments << QStringLiteral("-v");

    QProcess flasher;
    flasher.setProcessChannelMode(QProcess::MergedChannels);
    flasher.start(QStandardPaths::findExecutable(QStringLiteral("bossac")), arguments);
    FlasherRun run;
    QElapsedTimer clock;
    clock.start();
    run.started = flasher.waitForStarted();
    run.finished = run.started && flasher.waitForFinished(kFlasherTimeoutMs);
    run.elapsedMs = clock.elapsed();
    if (!run.finished)
        flasher.kill();
    run.exitCode = flasher.exitCode();
    run.output = QString::fromUtf8(flasher.readAll());
    return run;
}

// The controller's answer to "version", or an empty text.
QByteArray askVersion(const QString &portName)
{
    QSerialPort port;
    port.setPortName(portName);
    port.setBaudRate(kControllerBaudRate);
    if (!port.open(QIODevice::ReadWrite))
        return QByteArray("<cannot open>");
    port.write("version\n");
    if (!EventWait::until([&] { return port.canReadLine(); }, kReplyTimeoutMs))
        return QByteArray();
    return port.readLine().trimmed();
}

int pagesOf(int size)
{
    return (size + kPageSize - 1) / kPageSize;
}

} // namespace

class TestBootLoaderSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void flashesTheImage_data();
    void flashesTheImage();
    void flasherFailures_data();
    void flasherFailures();
    void resetWithoutBootFromFlashStaysInTheBootLoader();
};

void TestBootLoaderSim::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("bossac")).isEmpty())
        QSKIP("bossac (Debian package bossa-cli) is not installed");
}

void TestBootLoaderSim::flashesTheImage_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("expectedVersion");
    QTest::addColumn<int>("previousSize");

    QTest::newRow("1.5 KB, verified")
        << 1500 << true << QByteArray("1.6.0") << QByteArray("1.6.0") << 0;
    QTest::newRow("1.5 KB, not verified")
        << 1500 << false << QByteArray("1.6.0") << QByteArray("1.6.0") << 0;
    QTest::newRow("100 KB, 401 pages")
        << 102477 << true << QByteArray("2.0.11") << QByteArray("2.0.11") << 0;
    // Pages from 1024 on belong to the second flash controller.
    QTest::newRow("into the second plane")
        << 270000 << true << QByteArray("2.1") << QByteArray("2.1") << 0;
    QTest::newRow("no version marker keeps the old version")
        << 2000 << true << QByteArray() << QByteArray(kOldVersion) << 0;
    QTest::newRow("erase removes a larger earlier image")
        << 1500 << true << QByteArray("1.6.1") << QByteArray("1.6.1") << 270000;
}

void TestBootLoaderSim::flashesTheImage()
{
    QFETCH(int, size);
    QFETCH(bool, verify);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, expectedVersion);
    QFETCH(int, previousSize);

    ControllerSim sim;
    QVERIFY2(sim.start({QStringLiteral("--version-text"), QString::fromLatin1(kOldVersion)}),
             qPrintable(sim.errorText()));
    QCOMPARE(askVersion(sim.portName()), QByteArray(kOldVersion));

    int resets = 0;
    if (previousSize > 0) {
        const QString earlier
            = sim.writeFile(QStringLiteral("earlier.bin"), firmwareImage(previousSize, "9.9"));
        QVERIFY(sim.touchForBootLoader());
        const FlasherRun run = runFlasher(sim.portName(), earlier, false);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.output));
        QVERIFY(sim.waitForBootLog(kControllerStarted, ++resets));
        QCOMPARE(askVersion(sim.portName()), QByteArray("9.9"));
    }

    const QByteArray image = firmwareImage(size, version);
    const QString imagePath = sim.writeFile(QStringLiteral("firmware.bin"), image);
    QVERIFY(!imagePath.isEmpty());
    QVERIFY(sim.touchForBootLoader());
    const FlasherRun run = runFlasher(sim.portName(), imagePath, verify);
    QVERIFY2(run.finished, qPrintable(run.output));
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));

    const int pages = pagesOf(size);
    QVERIFY2(run.output.contains(QStringLiteral("100% (%1/%1 pages)").arg(pages)),
             qPrintable(run.output));
    QCOMPARE(run.output.contains(QStringLiteral("Verify successful")), verify);

    QVERIFY2(sim.waitForBootLog(kControllerStarted, ++resets), qPrintable(sim.bootLog()));
    QCOMPARE(askVersion(sim.portName()), expectedVersion);

    const QByteArray flash = sim.flashContent();
    QCOMPARE(flash.size(), kFlashSize);
    QVERIFY(flash.left(size) == image);
    // The rest of the last page holds whatever the flasher's page buffer
    // held (bossac sends only the image's bytes); every later page is erased.
    const int used = pages * kPageSize;
    QVERIFY(flash.mid(used) == QByteArray(kFlashSize - used, '\xFF'));
}

void TestBootLoaderSim::flasherFailures_data()
{
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("imageWritten");

    QTest::newRow("failed verify") << QStringList{QStringLiteral("--corrupt-readback")} << true << 2
                                   << QStringLiteral("Verify failed") << true;
    QTest::newRow("silent boot loader")
        << QStringList{QStringLiteral("--silent-boot-loader")} << true << 1
        << QStringLiteral("No device found on ") << false;
    QTest::newRow("no touch: the controller answers no SAM-BA command")
        << QStringList() << false << 1 << QStringLiteral("No device found on ") << false;
}

void TestBootLoaderSim::flasherFailures()
{
    QFETCH(QStringList, switches);
    QFETCH(bool, touch);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QFETCH(bool, imageWritten);

    ControllerSim sim;
    QVERIFY2(sim.start(switches), qPrintable(sim.errorText()));
    const QByteArray image = firmwareImage(3000, "1.7");
    const QString imagePath = sim.writeFile(QStringLiteral("firmware.bin"), image);
    if (touch)
        QVERIFY(sim.touchForBootLoader());
    const FlasherRun run = runFlasher(sim.portName(), imagePath, true);
    QVERIFY2(run.finished, qPrintable(run.output));
    QVERIFY2(run.elapsedMs < kGiveUpWithinMs, qPrintable(QString::number(run.elapsedMs)));
    QVERIFY2(run.exitCode == exitCode, qPrintable(run.output));
    QVERIFY2(run.output.contains(message), qPrintable(run.output));

    // No reset happened: the processor stays where it was.
    QCOMPARE(sim.bootLog().contains(kBootLoaderStarted), touch);
    QVERIFY(!sim.bootLog().contains(kControllerStarted));
    // The simulator writes its flash when it stops.
    sim.stop();
    QCOMPARE(sim.flashContent().startsWith(image), imageWritten);
}

void TestBootLoaderSim::resetWithoutBootFromFlashStaysInTheBootLoader()
{
    ControllerSim sim;
    QVERIFY2(sim.start(), qPrintable(sim.errorText()));
    const QString imagePath
        = sim.writeFile(QStringLiteral("firmware.bin"), firmwareImage(1500, "1.8"));
    QVERIFY(sim.touchForBootLoader());
    const FlasherRun run = runFlasher(sim.portName(), imagePath, false, false);
    QVERIFY2(run.finished && run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(sim.waitForBootLog(kBootLoaderRestarted), qPrintable(sim.bootLog()));

    // The monitor, back in terminal mode, ignores the controller's command
    // and answers its own: "\n\r" to binary mode, then the version line.
    QSerialPort port;
    port.setPortName(sim.portName());
    port.setBaudRate(kControllerBaudRate);
    QVERIFY(port.open(QIODevice::ReadWrite));
    port.write("version\nN#V#");
    const QByteArray expected("\n\rv1.1 Dec 15 2010 19:25:04\n\r");
    QByteArray received;
    const bool complete = EventWait::until(
        [&] {
            received += port.readAll();
            return received.size() >= expected.size();
        },
        kReplyTimeoutMs);
    QVERIFY2(complete, received.toHex().constData());
    QCOMPARE(received, expected);
}

QTEST_GUILESS_MAIN(TestBootLoaderSim)
#include "tst_bootloadersim.moc"

// Firmware pieces that need no controller: the version carried by an image,
// the flasher's arguments and the reading of its output.

#include "firmware/firmwareimage.h"
#include "firmware/flasher.h"
#include "firmware/flasheroutput.h"

#include <QtTest>

// Checks the firmware code that works on plain values: finding the version inside an image,
// building the flasher's command line and splitting its output into messages and progress. Qt Test
// pairs a slot with the one of the same name plus "_data", which fills a table; the slot then runs
// once per row and fetches its columns by name. Column names and types must therefore match
// between the two. The rows share no state, so their order does not matter.
class TestFirmwareCore : public QObject
{
    Q_OBJECT

private slots:
    void imageVersion_data();
    void imageVersion();
    void embeddedImageCarriesTheEditorsVersion();
    void flasherArguments_data();
    void flasherArguments();
    void flasherOutput_data();
    void flasherOutput();
};

void TestFirmwareCore::imageVersion_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("version");
    // The rows add the NUL bytes as the char '\0'. Written as the string "\0" they would append
    // nothing, because QByteArray stops a C string at its first NUL.
    const QByteArray marker("VERSIONSTRING");
    QTest::newRow("plain") << QByteArray("\x01\x02") + marker + '\0' + "1.5.4" + '\0' + "tail"
                           << "1.5.4";
    // One byte after the marker is skipped whatever its value: here '=' goes and "2.0" is read up
    // to the NUL.
    QTest::newRow("separator is any byte") << marker + '=' + "2.0" + '\0' << "2.0";
    QTest::newRow("text to the end") << QByteArray("xx") + marker + '\0' + "1.6"
                                     << "1.6";
    QTest::newRow("first marker wins")
        << marker + '\0' + "1.1" + '\0' + marker + '\0' + "9.9" + '\0' << "1.1";
    // The blank inside the text keeps it from matching the marker, so no version is found although
    // one seems to follow.
    QTest::newRow("no marker") << QByteArray("VERSION STRING 1.5.4") << QString();
    QTest::newRow("marker at the very end") << QByteArray("abc") + marker << QString();
    QTest::newRow("empty version") << marker + '\0' + '\0' << QString();
    QTest::newRow("utf-8") << marker + '\0' + QByteArray("1.5.4-b\xc3\xa9ta") + '\0'
                           << QString::fromUtf8("1.5.4-b\xc3\xa9ta");
}

void TestFirmwareCore::imageVersion()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, version);
    // QString compares null and empty as equal, so the rows expecting QString() accept either from
    // versionOf().
    QCOMPARE(FirmwareImage::versionOf(image), version);
}

void TestFirmwareCore::embeddedImageCarriesTheEditorsVersion()
{
    // Resources linked in from a static library may not register themselves, so they are
    // registered by hand before the image is looked up.
    Q_INIT_RESOURCE(configs);
    // The version is written out here: embedding an image with another version fails this check
    // until the text is changed too.
    QCOMPARE(FirmwareImage::embeddedVersion(), QStringLiteral("1.5.4"));
}

void TestFirmwareCore::flasherArguments_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("plain") << "/dev/ttyACM0"
                           << "/tmp/x/firmware.bin" << false << QStringList{"--port=/dev/ttyACM0",
                                                                            "--usb-port=false",
                                                                            "-e",
                                                                            "-w",
                                                                            "-b",
                                                                            "/tmp/x/firmware.bin",
                                                                            "-R"};
    // Verifying adds "-v" after "-R" and changes nothing else. The lists are compared in order, so
    // moving an option also fails.
    QTest::newRow("verify") << "/dev/ttyACM0"
                            << "/tmp/x/firmware.bin" << true << QStringList{"--port=/dev/ttyACM0",
                                                                            "--usb-port=false",
                                                                            "-e",
                                                                            "-w",
                                                                            "-b",
                                                                            "/tmp/x/firmware.bin",
                                                                            "-R",
                                                                            "-v"};
    // Names with blanks, quotes or leading dashes stay single arguments.
    QTest::newRow("odd names") << "/dev/my port"
                               << "/home/a \"b\"/-v fw.bin" << false
                               << QStringList{"--port=/dev/my port",
                                              "--usb-port=false",
                                              "-e",
                                              "-w",
                                              "-b",
                                              "/home/a \"b\"/-v fw.bin",
                                              "-R"};
}

void TestFirmwareCore::flasherArguments()
{
    QFETCH(QString, port);
    QFETCH(QString, image);
    QFETCH(bool, verify);
    QFETCH(QStringList, arguments);
    QCOMPARE(Flasher::arguments(port, image, verify), arguments);
    // A program path that is given comes back unchanged. This uses no column, so it simply repeats
    // for each row.
    QCOMPARE(Flasher::locate(QStringLiteral("/opt/flash")), QStringLiteral("/opt/flash"));
}

void TestFirmwareCore::flasherOutput_data()
{
    QTest::addColumn<QString>("chunk");
    QTest::addColumn<QStringList>("messages");
    // -1 stands for a chunk without any progress report, which keeps it apart from a reported 0.
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("verifying");
    QTest::newRow("message") << "Erase flash\n" << QStringList{"Erase flash\n"} << -1 << false;
    // The value is the printed percentage: integer division of the pages, 115 * 100 / 256, would
    // give 44.
    QTest::newRow("progress") << "\r[=====    ] 45% (115/256 pages)" << QStringList{} << 45
                              << false;
    QTest::newRow("several updates, latest wins")
        << "\r[=   ] 10% (26/256 pages)\r[==  ] 20% (52/256 pages)" << QStringList{} << 20 << false;
    // The newline ahead of the carriage return is dropped from the message here, while a chunk
    // holding just a message keeps its own.
    QTest::newRow("message stuck to progress")
        << "Write 4096 bytes to flash (16 pages)\n\r[==============================] 100% (16/16 "
           "pages)"
        << QStringList{"Write 4096 bytes to flash (16 pages)"} << 100 << false;
    QTest::newRow("verifying") << "Verify 4096 bytes of flash\n\r[=====] 50% (8/16 pages)"
                               << QStringList{"Verify 4096 bytes of flash"} << 50 << true;
    // A report whose percentage cannot be read still counts as progress, with 0 rather than -1,
    // and its text does not become a message.
    QTest::newRow("not a number") << "\r[====] x% done" << QStringList{} << 0 << false;
    // Starting with "Verify" is not enough to set the flag. The two lines also stay together as
    // one message, inner newline included.
    QTest::newRow("verify failed") << "Verify failed\nPage errors: 1\n"
                                   << QStringList{"Verify failed\nPage errors: 1\n"} << -1 << false;
    QTest::newRow("empty") << "" << QStringList{} << -1 << false;
}

void TestFirmwareCore::flasherOutput()
{
    QFETCH(QString, chunk);
    QFETCH(QStringList, messages);
    QFETCH(int, progress);
    QFETCH(bool, verifying);
    const FlasherOutput out = FlasherOutput::parse(chunk);
    QCOMPARE(out.messages, messages);
    QCOMPARE(out.progress, progress);
    QCOMPARE(out.verifying, verifying);
}

// Runs on a QCoreApplication, so no display is needed; a case that creates widgets could not run
// under this main.
QTEST_GUILESS_MAIN(TestFirmwareCore)
#include "tst_firmwarecore.moc"

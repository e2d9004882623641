// The command-line operations without the window, run as the editor program
// with no display at all: the exports, the text import, the comparison and
// the controller read and send against the simulated controller, with their
// exit statuses and messages.

#include "config/builtinconfigs.h"
#include "config/configjson.h"
#include "config/configrecord.h"
#include "config/headerexport.h"
#include "controllersim.h"
#include "testpaths.h"
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Each test starts the editor as a separate process through runEditor, in a temporary folder that
// init renews, and judges it by exit status, printed text and files left behind. Expected files
// are not stored: the tests build them in this process with ConfigRecord, ConfigJson and the
// header export, then compare bytes. Status 0 stands for success, 1 for differences found, 2 for a
// wrong command line and 3 for an operation that failed. The controller tests must start a
// ControllerSim first, because its port name goes into the editor's arguments.
const QString kEditor = TestPaths::editor();
const QString kDefaultFile = TestPaths::generatedFile(QStringLiteral("default.talox"));
const QString kEmptyFile = TestPaths::generatedFile(QStringLiteral("empty.talox"));
// Has to outlast the editor's own wait for a controller that stays silent; otherwise that test
// would see the status of a killed run instead of 3.
constexpr int kRunMs = 60000;

// A file that can't be opened gives empty bytes, the same as an empty file, so a missing output
// shows up as a failed comparison.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A short write counts as failure. The file is closed when the function returns, so an editor
// started afterwards reads the complete contents.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file's record as the editor reads it.
QByteArray recordImageOf(const QByteArray &file)
{
    // The bytes are taken from the record, not from the file, so the result is what ConfigRecord
    // writes even where the file's raw bytes differ.
    ConfigRecord record;
    record.makeBlank();
    record.loadImage(file);
    return record.image();
}

struct Run
{
    // Stays -1 if the editor fails to start or runs out of time, and becomes -2 after a crash. No
    // test expects a negative status, so neither can pass for a result.
    int status = -1;
    QString out;
    QString err;
};

// The editor with no display of any kind: a window would make it fail.
Run runEditor(const QStringList &arguments, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    // Settings and data go to the test's own folder, so the user's configuration neither
    // influences a run nor is changed by it.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder);
    // The tests compare message texts literally, so the language can't be left to the machine's
    // locale.
    TestSupport::speakEnglish(environment);
    QProcess process;
    process.setProcessEnvironment(environment);
    // Relative names in the data rows, such as o.talox, therefore end up in the test's folder,
    // where path() finds them.
    process.setWorkingDirectory(folder);
    process.start(kEditor, arguments);
    Run run;
    // Also false when the program could not be started. The second wait lets a killed process end
    // before QProcess is destroyed; the run returned then has status -1 and no text.
    if (!process.waitForFinished(kRunMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // An exit code means something only after a normal exit, so a crash gets a value of its own.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
} // namespace

class TestScripting : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row, calling init before each row.
    void usage_data();
    void usage();
    void helpListsOperations();
    void textRoundTrip();
    void compare();
    void importRefusesBadText();
    void exportHeader();
    void exportPdf();
    void missingInput_data();
    void missingInput();
    void readController();
    void readSilentController();
    void sendController_data();
    void sendController();

private:
    std::unique_ptr<QTemporaryDir> folder;
    QString path(const QString &name) const { return folder->filePath(name); }
};

void TestScripting::init()
{
    // The new folder replaces the previous one, whose destructor deletes its files, so no test
    // finds another's output.
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    // Without this check a missing file would be read as empty bytes and the tests would fail
    // later with misleading differences.
    QVERIFY(QFile::exists(kDefaultFile));
}

void TestScripting::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("export without target")
        << QStringList{"--export-text", kDefaultFile} << "--export-text needs two files";
    QTest::newRow("read with two files") << QStringList{"--read-controller", "a.talox", "b.talox"}
                                         << "--read-controller needs one file";
    QTest::newRow("two operations")
        << QStringList{"--export-text", kDefaultFile, "--compare", kDefaultFile, "x"}
        << "Only one operation";
    QTest::newRow("port without controller")
        << QStringList{"--export-header", kDefaultFile, "o.h", "--port", "/dev/null"}
        << "--port is used only";
    QTest::newRow("no value") << QStringList{"--compare"} << "Missing value after '--compare'";
}

void TestScripting::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Run run = runEditor(arguments, folder->path());
    QCOMPARE(run.status, 2);
    // The specific error has to come first, with the usage text somewhere after it, both on the
    // error stream; standard output stays empty for scripts.
    QVERIFY2(run.err.startsWith(error) && run.err.contains(QStringLiteral("Usage: ")),
             qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void TestScripting::helpListsOperations()
{
    const Run run = runEditor({QStringLiteral("--help")}, folder->path());
    QCOMPARE(run.status, 0);
    for (const char *option :
         {"--read-controller", "--send-controller", "--export-header", "--export-pdf",
          "--export-text", "--import-text", "--compare", "--port"})
        QVERIFY2(run.out.contains(QLatin1String(option)), option);
}

void TestScripting::textRoundTrip()
{
    const Run exported
        = runEditor({"--export-text", kDefaultFile, path("default.json")}, folder->path());
    QCOMPARE(exported.status, 0);
    QVERIFY2(exported.err.isEmpty(), qPrintable(exported.err));
    const QByteArray text = readAll(path("default.json"));
    ConfigRecord record;
    record.makeBlank();
    record.loadImage(readAll(kDefaultFile));
    QCOMPARE(text, ConfigJson::toJson(record));

    const Run imported
        = runEditor({"--import-text", path("default.json"), path("back.talox")}, folder->path());
    QCOMPARE(imported.status, 0);
    // Compared with the record's image rather than the original file, since the import writes its
    // target from a record.
    QCOMPARE(readAll(path("back.talox")), recordImageOf(readAll(kDefaultFile)));
}

void TestScripting::compare()
{
    QVERIFY(writeAll(path("same.talox"), recordImageOf(readAll(kDefaultFile))));
    Run run = runEditor({"--compare", kDefaultFile, path("same.talox")}, folder->path());
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.isEmpty());

    ConfigRecord changed;
    changed.makeBlank();
    changed.loadImage(readAll(kDefaultFile));
    // Always gives another channel within 1 to 16: 1 becomes 2, and 16 becomes 16 % 16 + 1 = 1.
    changed.setCcChannel(changed.ccChannel() % 16 + 1);
    changed.presetPageMap[42] = 3;
    QVERIFY(writeAll(path("changed.talox"), changed.image()));
    run = runEditor({"--compare", kDefaultFile, path("changed.talox")}, folder->path());
    QCOMPARE(run.status, 1);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line per changed field and nothing else. The map entry is expected before the setting,
    // although the setting was changed first above.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("presetPageMap[42]: ")), qPrintable(run.out));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("settings.ccChannel: ")), qPrintable(run.out));
}

void TestScripting::importRefusesBadText()
{
    QByteArray text = ConfigJson::toJson([] {
        ConfigRecord r;
        r.makeBlank();
        r.loadImage(readAll(kEmptyFile));
        return r;
    }());
    const int at = text.indexOf("\"pageCount\": ");
    // Rules out both -1, when the key is not found, and 0, since the key can't open the document.
    QVERIFY(at > 0);
    // Puts a 4 in front of the value's digits, so a 5 would read 45. The text stays well-formed
    // and only the value is wrong.
    text.insert(at + int(qstrlen("\"pageCount\": ")), "4");
    QVERIFY(writeAll(path("bad.json"), text));
    const int line = 1 + int(text.left(at).count('\n'));
    const Run run
        = runEditor({"--import-text", path("bad.json"), path("out.talox")}, folder->path());
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.contains(QStringLiteral("Line %1: field \"settings.pageCount\"").arg(line)),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(path("out.talox")));
}

void TestScripting::exportHeader()
{
    const Run run = runEditor({"--export-header", kDefaultFile, path("config.h")}, folder->path());
    QCOMPARE(run.status, 0);
    ConfigRecord record;
    record.makeBlank();
    record.loadImage(readAll(kDefaultFile));
    // The expected text comes from the same export function, so this checks that the command
    // passes the right record and writes the result unchanged, not the header's wording.
    QCOMPARE(readAll(path("config.h")), configurationHeaderText(record));
}

void TestScripting::exportPdf()
{
    const Run run = runEditor({"--export-pdf", kDefaultFile, path("config.pdf")}, folder->path());
    QCOMPARE(run.status, 0);
    // Pages are counted below in the raw bytes. The line end after /Page in the search text keeps
    // the /Pages node out of the count.
    const QByteArray pdf = readAll(path("config.pdf"));
    QVERIFY(pdf.startsWith("%PDF"));
    // The cover and one page per configuration page.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"), 17);
}

void TestScripting::missingInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("export text") << QStringList{"--export-text", "missing.talox", "o.json"};
    QTest::newRow("import text") << QStringList{"--import-text", "missing.json", "o.talox"};
    QTest::newRow("compare") << QStringList{"--compare", kDefaultFile, "missing.talox"};
    QTest::newRow("send") << QStringList{"--send-controller", "missing.talox", "--port", "x"};
    QTest::newRow("port that does not exist")
        << QStringList{"--read-controller", "o.talox", "--port", "/dev/no-such-port"};
    QTest::newRow("unwritable target")
        << QStringList{"--export-header", kDefaultFile, "no/such/folder/o.h"};
}

void TestScripting::missingInput()
{
    QFETCH(QStringList, arguments);
    const Run run = runEditor(arguments, folder->path());
    QCOMPARE(run.status, 3);
    QVERIFY(!run.err.isEmpty());
    // The rows name different targets, so both are checked: a failed operation must not leave an
    // output file.
    QVERIFY(!QFile::exists(path("o.talox")) && !QFile::exists(path("o.json")));
}

void TestScripting::readController()
{
    ControllerSim sim;
    ConfigRecord served;
    served.makeBlank();
    served.loadImage(readAll(kDefaultFile));
    served.setCcChannel(9);
    // The simulator serves the modified record, so the file read back is compared with what was
    // served, not with the default file.
    QVERIFY2(sim.start({"--config-file", sim.writeFile("served.talox", served.image())}),
             qPrintable(sim.errorText()));
    const Run run = runEditor({"--read-controller", path("read.talox"), "--port", sim.portName()},
                              folder->path());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err)); // no progress when not a terminal
    QCOMPARE(readAll(path("read.talox")), served.image());
    sim.stop();
}

void TestScripting::readSilentController()
{
    ControllerSim sim;
    QVERIFY2(sim.start({"--silent"}), qPrintable(sim.errorText()));
    const Run run = runEditor({"--read-controller", path("read.talox"), "--port", sim.portName()},
                              folder->path());
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.contains(QStringLiteral("did not answer")), qPrintable(run.err));
    QVERIFY(!QFile::exists(path("read.talox")));
    sim.stop();
}

void TestScripting::sendController_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("status");
    QTest::newRow("confirmed") << "OK" << 0;
    QTest::newRow("checksum asked") << "CRC?" << 0;
    QTest::newRow("refused") << "ERROR" << 3;
}

void TestScripting::sendController()
{
    QFETCH(QString, answer);
    QFETCH(int, status);
    ControllerSim sim;
    QVERIFY2(sim.start({"--setconfig-answer", answer}), qPrintable(sim.errorText()));
    ConfigRecord record;
    record.makeBlank();
    record.loadImage(readAll(kEmptyFile));
    record.setPageCount(5);
    QVERIFY(writeAll(path("send.talox"), record.image()));
    const Run run = runEditor({"--send-controller", path("send.talox"), "--port", sim.portName()},
                              folder->path());
    QCOMPARE(run.status, status);
    // Checked for the refused row too: the simulator holds the complete image whichever answer it
    // gives, so only the status and message differ.
    QCOMPARE(sim.storedImage(), record.image());
    // The controller's own answer must reach the user, for example "sendConfiguration : ERROR"
    // with status 3.
    if (status != 0)
        QVERIFY2(run.err.contains(QStringLiteral("sendConfiguration : ") + answer),
                 qPrintable(run.err));
    sim.stop();
}

QTEST_GUILESS_MAIN(TestScripting)
#include "tst_scripting.moc"

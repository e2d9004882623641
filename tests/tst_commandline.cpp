// The editor's command line and the one-editor-at-a-time hand-over: the
// parser on its own, the local-socket hand-over, the opening of handed-over
// files in a real window, and the installed program run as a process.

#include "app/commandline.h"
#include "app/fileopenrequests.h"
#include "app/mainwindow.h"
#include "app/singleinstance.h"
#include "testpaths.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace {
// These strings are built before main creates the application object, so the TestPaths functions
// behind them run without one.
const QString kEditor = TestPaths::editor();
const QString kGoodFile = TestPaths::generatedFile(QStringLiteral("empty.talox"));
// Includes the line end, because it is compared with the whole standard output of the program.
// programWithoutDisplay also uses it to recognise the row that needs an exact match, so it has to
// change together with the version the program reports.
const QString kVersionLine = QStringLiteral("TALOXEdit 1.5.4\n");
// Upper limit for a process that should end by itself or after being asked to. The waits return as
// soon as it ends, so a generous limit costs nothing in a passing run.
constexpr int kQuickExitMs = 20000;
constexpr int kEditorStartMs = 60000;
// Searched for in the editor's error output. It only shows up there because editorEnvironment()
// switches on the info messages of the instance category.
const QString kListening = QStringLiteral("listening on");

QByteArray readAll(const QString &path)
{
    // A file that can't be opened and an empty one both give an empty array, so the caller can't
    // tell them apart.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Leaves a socket file that nobody listens on, as an editor that crashed does.
bool makeStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    // Zeroed first, and the copy below takes at most one byte less than the field holds, so the
    // path stays terminated. A path too long for the field would be cut, the socket would get
    // another name, and the check at the end would return false.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::strncpy(address.sun_path, bytes.constData(), sizeof(address.sun_path) - 1);
    // Binding is what creates the file. There is no listen() call, so a later connection to it is
    // refused.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    // Closing a Unix socket leaves its name in the file system, and that leftover file is the
    // state wanted here.
    return bound && QFile::exists(path);
}

// The editor program run as a process of this test, in its own settings and
// runtime folders; its start-up messages are collected.
class EditorProcess
{
public:
    explicit EditorProcess(const QProcessEnvironment &environment)
    {
        // The environment is read when the process starts, so it has to be set before start() is
        // called.
        process.setProcessEnvironment(environment);
        // Output is collected whenever the event loop runs, including the loop inside
        // waitForMessage(). Reading empties the process's buffer, so the pieces are appended: a
        // message that arrives in two parts is still found in the joined text.
        QObject::connect(&process, &QProcess::readyReadStandardError, [this] {
            errors += QString::fromLocal8Bit(process.readAllStandardError());
        });
    }
    // The process must have ended before the members go. They are destroyed in reverse order,
    // errors before process, and output arriving in between would be appended to a string that no
    // longer exists. It also keeps a failed check from leaving an editor running.
    ~EditorProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    // Returns without waiting. A program that can't be started shows up later, when
    // waitForMessage() finds the process not running and returns false.
    void start(const QStringList &arguments) { process.start(kEditor, arguments); }
    // Looks through everything written since the start, so a message that came before the call
    // counts at once. For the same reason it can't be used to wait for a second copy of a text
    // already seen.
    bool waitForMessage(const QString &text, int timeoutMs = kEditorStartMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!errors.contains(text)) {
            // The text is looked for first, so a process that wrote the message and then ended
            // still counts as a success. One that ended without it can't write it any more, so
            // waiting longer would be pointless.
            if (process.state() == QProcess::NotRunning || timer.hasExpired(timeoutMs))
                return false;
            // The collecting slot was connected before this spy and so runs first: when wait()
            // returns on new output, errors already holds it.
            QSignalSpy more(&process, &QProcess::readyReadStandardError);
            // The time left can come out as 0 or below, for example after exactly 60000 of 60000
            // ms, when hasExpired() is still false. At least 1 ms is waited then, and the next
            // round gives up.
            more.wait(qMax<qint64>(1, timeoutMs - timer.elapsed()));
        }
        return true;
    }

    QProcess process;
    QString errors;
};
} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void printedOutcome_data();
    void printedOutcome();

    void handOverDelivers_data();
    void handOverDelivers();
    void handOverWithoutEditor();
    void secondListenerRefused();
    void defaultNameIsPerUser();
    void staleSocketRemoved();

    void openRequests_data();
    void openRequests();
    void openWaitsForDialog();

    void programWithoutDisplay_data();
    void programWithoutDisplay();
    void programOpensFile_data();
    void programOpensFile();
    void programHandsOver();
    void programAfterCrash();

private:
    QProcessEnvironment editorEnvironment() const;

    // Folders for the socket and for the settings, new for each data row because init() runs
    // before every row. Processes started within one row share them and so find each other.
    std::unique_ptr<QTemporaryDir> runtime;
    std::unique_ptr<QTemporaryDir> config;
    // A member rather than a local, so that cleanup() destroys the window even when a failed check
    // has left the test function early.
    std::unique_ptr<MainWindow> window;
};

void TestCommandLine::initTestCase()
{
    TestSupport::isolateSettings();
    TestSupport::quietOffscreenWarnings();
    TestSupport::closeStrayDialogs();
    // Rows open and destroy a window one after another in the same application. By default,
    // closing the last one would ask the application to quit.
    qApp->setQuitOnLastWindowClosed(false);
    // Checked once here, so that a missing input file is reported as such and not as a string of
    // failures to open it.
    QVERIFY(QFile::exists(kGoodFile));
}

void TestCommandLine::init()
{
    // Assigning a new folder deletes that of the row before together with its contents, so no
    // socket or bad file is carried over.
    runtime = std::make_unique<QTemporaryDir>();
    config = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime->isValid());
    QVERIFY(config->isValid());
}

void TestCommandLine::cleanup()
{
    window.reset();
}

QProcessEnvironment TestCommandLine::editorEnvironment() const
{
    // Starts from the real environment so that the program still finds its libraries, then
    // replaces what would tie it to the user's session.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config->path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), config->path());
    // The default server name lies in this folder, as defaultNameIsPerUser() checks. A started
    // editor therefore meets only editors of the same row and not one the user has open.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime->path());
    // waitForMessage() lives on these messages; without the rule the tests that start an editor
    // could not follow its progress.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("taloxedit.instance.info=true"));
    // A pattern set by the user could reshape the messages or leave out their text, and the
    // searches would then fail.
    environment.remove(QStringLiteral("QT_MESSAGE_PATTERN"));
    TestSupport::speakEnglish(environment);
    return environment;
}

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("files");

    // The actions travel as int, which Qt Test can store and print without a declaration for the
    // enumeration.
    const auto run = int(CommandLine::Action::Run);
    const auto error = int(CommandLine::Action::UsageError);
    // Relative names are expected to be resolved against the directory the test runs in: with
    // /work as that directory, sub/my.talox becomes /work/sub/my.talox.
    const QString here = QDir::currentPath();
    QTest::newRow("nothing") << QStringList() << run << QStringList();
    QTest::newRow("--help") << QStringList{"--help"} << int(CommandLine::Action::ShowHelp)
                            << QStringList();
    QTest::newRow("-h") << QStringList{"-h"} << int(CommandLine::Action::ShowHelp) << QStringList();
    QTest::newRow("--version") << QStringList{"--version"} << int(CommandLine::Action::ShowVersion)
                               << QStringList();
    QTest::newRow("help before a file")
        << QStringList{"--help", "a.talox"} << int(CommandLine::Action::ShowHelp) << QStringList();
    QTest::newRow("absolute file")
        << QStringList{"/data/my.talox"} << run << QStringList{"/data/my.talox"};
    QTest::newRow("relative file")
        << QStringList{"sub/my.talox"} << run << QStringList{here + "/sub/my.talox"};
    // After the double dash a name that looks like an option is a file. Without it the same text
    // would be parsed as an option.
    QTest::newRow("file after --")
        << QStringList{"--", "--odd.talox"} << run << QStringList{here + "/--odd.talox"};
    // Both the option and its value have to disappear. If only -style were dropped, fusion would
    // count as a file and the row would end as the two-files error.
    QTest::newRow("toolkit option")
        << QStringList{"-style", "fusion", "x.talox"} << run << QStringList{here + "/x.talox"};
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << error << QStringList();
    QTest::newRow("unknown short option") << QStringList{"-q"} << error << QStringList();
    QTest::newRow("two files") << QStringList{"a.talox", "b.talox"} << error << QStringList();
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QStringList, files);

    CommandLine commandLine;
    // The program name goes in front because parse() takes the complete argument list, as main
    // receives it.
    QCOMPARE(int(commandLine.parse(QStringList{"TALOXEdit"} + arguments)), action);
    QCOMPARE(commandLine.files(), files);
    // An error text is present for a usage error and for no other action, so the text itself can
    // serve as a sign of failure.
    QCOMPARE(commandLine.errorText().isEmpty(), action != int(CommandLine::Action::UsageError));
    QVERIFY(commandLine.helpText().contains(QStringLiteral("--version")));
    QVERIFY(commandLine.helpText().contains(QStringLiteral("[file]")));
    // Toolkit options are accepted, as the row above with -style shows, but the help does not list
    // them.
    QVERIFY(!commandLine.helpText().contains(QStringLiteral("-style")));
}

void TestCommandLine::printedOutcome_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("status");
    QTest::newRow("help") << "--help" << 0;
    QTest::newRow("version") << "--version" << 0;
    QTest::newRow("unknown") << "--bogus" << int(CommandLine::kUsageErrorStatus);
    // -1 is the answer for a command line that prints nothing and lets the program go on; the
    // other rows give the status to exit with.
    QTest::newRow("run") << "x.talox" << -1;
}

void TestCommandLine::printedOutcome()
{
    QFETCH(QString, argument);
    QFETCH(int, status);
    CommandLine commandLine;
    // The returned action is not needed: printOutcome() works from what parse() left in the
    // object, so parse() has to come first.
    commandLine.parse({QStringLiteral("TALOXEdit"), argument});
    QCOMPARE(commandLine.printOutcome(), status);
    QCOMPARE(CommandLine::versionText() + QLatin1Char('\n'), kVersionLine);
}

void TestCommandLine::handOverDelivers_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::newRow("a file") << QStringList{"/data/one.talox"};
    // An empty list is a message of its own, asking only for the window, and must arrive as an
    // empty list rather than not at all.
    QTest::newRow("only raise") << QStringList();
    // A letter outside ASCII, a space, a line break and quotes: a transfer that split the names at
    // any of these would deliver something else.
    QTest::newRow("odd characters") << QStringList{QString::fromUtf8("/data/ä b\n\"c\".talox")};
}

void TestCommandLine::handOverDelivers()
{
    QFETCH(QStringList, files);
    // A full path as the name puts the socket into this row's folder, where the tests can look for
    // the file or leave a stale one.
    const QString name = runtime->filePath(QStringLiteral("instance"));
    SingleInstance running(name);
    QVERIFY(running.listen());
    QSignalSpy received(&running, &SingleInstance::filesReceived);

    QCOMPARE(TestSupport::handOverFiles(name, files), SingleInstance::HandOver::Done);
    // The signal may already have come during the hand-over. wait() looks only for a new one, so
    // calling it then would run into its time limit and fail.
    QVERIFY(received.count() == 1 || received.wait());
    QCOMPARE(received.count(), 1);
    QCOMPARE(received.first().first().toStringList(), files);
}

void TestCommandLine::handOverWithoutEditor()
{
    const QString name = runtime->filePath(QStringLiteral("instance"));
    QCOMPARE(TestSupport::handOverFiles(name, {QStringLiteral("/x.talox")}),
             SingleInstance::HandOver::NoEditor);
    // After an editor has ended normally, too.
    {
        // The inner block ends this listener before the next checks. Its end has to remove the
        // socket file, and the name must be free to listen on again.
        SingleInstance running(name);
        QVERIFY(running.listen());
    }
    QVERIFY(!QFile::exists(name));
    QCOMPARE(TestSupport::handOverFiles(name, {}), SingleInstance::HandOver::NoEditor);
    SingleInstance next(name);
    QVERIFY(next.listen());
}

void TestCommandLine::secondListenerRefused()
{
    const QString name = runtime->filePath(QStringLiteral("instance"));
    SingleInstance first(name);
    QVERIFY(first.listen());
    SingleInstance second(name);
    // The file of a living editor must not be treated as a stale one. If the second listener took
    // the name over, later hand-overs would no longer reach the first.
    QVERIFY(!second.listen());
    QVERIFY(!second.errorString().isEmpty());
    // The first one still answers.
    QCOMPARE(TestSupport::handOverFiles(name, {}), SingleInstance::HandOver::Done);
}

void TestCommandLine::defaultNameIsPerUser()
{
    // In the user's runtime folder, which tests give a folder of their own.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // Changes the environment of the test process itself, since defaultServerName() is called in
    // it. The old value is put back before the check, because a failing QCOMPARE leaves the
    // function at once.
    qputenv("XDG_RUNTIME_DIR", runtime->path().toLocal8Bit());
    const QString name = SingleInstance::defaultServerName();
    qputenv("XDG_RUNTIME_DIR", saved);
    QCOMPARE(QFileInfo(name).absolutePath(), runtime->path());
}

void TestCommandLine::staleSocketRemoved()
{
    const QString name = runtime->filePath(QStringLiteral("instance"));
    QVERIFY(makeStaleSocket(name));
    // The file exists but the connection is refused. That has to count as no editor, so that the
    // caller goes on to become the editor itself.
    QCOMPARE(TestSupport::handOverFiles(name, {}), SingleInstance::HandOver::NoEditor);
    SingleInstance next(name);
    // Binding to a path that already exists fails on a Unix socket, so listening can succeed only
    // once the leftover file is gone.
    QVERIFY(next.listen());
    QCOMPARE(TestSupport::handOverFiles(name, {}), SingleInstance::HandOver::Done);
}

void TestCommandLine::openRequests_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer"); // to the unsaved-changes prompt
    QTest::addColumn<bool>("goodFile");
    QTest::addColumn<bool>("opened");

    // The answer 0 is a filler: without modifications no prompt is expected and none is answered.
    QTest::newRow("unmodified, good file") << false << 0 << true << true;
    QTest::newRow("unmodified, bad file") << false << 0 << false << false;
    QTest::newRow("modified, discarded") << true << int(QMessageBox::No) << true << true;
    QTest::newRow("modified, cancelled") << true << int(QMessageBox::Cancel) << true << false;
}

void TestCommandLine::openRequests()
{
    QFETCH(bool, modified);
    QFETCH(int, answer);
    QFETCH(bool, goodFile);
    QFETCH(bool, opened);

    window = TestSupport::started(std::make_unique<MainWindow>(TestSupport::offlineEnvironment()));
    // Minimized on purpose, so that the check after the request can show that it brings the window
    // back.
    window->showMinimized();
    auto *requests = new FileOpenRequests(window.get());
    // Kept to show that a file that is refused or cancelled leaves the record unchanged byte for
    // byte.
    const QByteArray before = probe(*window).record().image();
    probe(*window).setModified(modified);

    QString path = kGoodFile;
    if (!goodFile) {
        path = runtime->filePath(QStringLiteral("bad.talox"));
        // Local to this block, so the file is closed and its text written out before the request
        // reads it.
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a configuration");
    }
    bool prompted = false;
    if (modified) {
        // Has to be arranged before the request, because open() does not return until the prompt
        // has been answered. The click happens whatever the title says, so an unexpected message
        // box fails the check on prompted instead of blocking the test.
        TestSupport::answerNextModal([answer, &prompted](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            prompted = box && box->windowTitle() == QStringLiteral("Save modifications ?");
            if (box)
                box->button(QMessageBox::StandardButton(answer))->click();
        });
    }
    requests->open({path});

    QCOMPARE(prompted, modified);
    QVERIFY(!window->isMinimized());
    QVERIFY(requests->pendingFiles().isEmpty());
    // The window was started without a file, so an empty name means that nothing was opened.
    QCOMPARE(probe(*window).currentFile(), opened ? path : QString());
    if (!opened)
        QCOMPARE(probe(*window).record().image(), before);
    const QString log = probe(*window).logView()->toPlainText();
    // The cancelled row fits neither branch: its file is good but was not opened, so nothing is
    // asked of the log.
    if (opened)
        QVERIFY(log.endsWith(QStringLiteral("Configuration read from file ") + path));
    else if (!goodFile)
        QVERIFY(log.endsWith(QStringLiteral("Error reading file ") + path));
}

void TestCommandLine::openWaitsForDialog()
{
    window = TestSupport::started(std::make_unique<MainWindow>(TestSupport::offlineEnvironment()));
    window->show();
    auto *requests = new FileOpenRequests(window.get());
    // A file handed over while a dialog of the window is open is opened
    // once that dialog has been closed.
    QString openedMeanwhile;
    // Runs inside the event loop of the question below, at the moment the request has to be held
    // back. The name noted here is checked after the dialog has gone.
    TestSupport::answerNextModal([&](QWidget *modal) {
        requests->open({kGoodFile});
        openedMeanwhile = probe(*window).currentFile();
        QCOMPARE(requests->pendingFiles(), QStringList{kGoodFile});
        // Closing the dialog is what lets question() return; its answer plays no part.
        qobject_cast<QDialog *>(modal)->reject();
    });
    QMessageBox::question(window.get(), QStringLiteral("Question"), QStringLiteral("?"));
    QVERIFY(openedMeanwhile.isEmpty());
    // The waiting file is opened from the event loop some time after the dialog has closed, so the
    // name is polled rather than read once.
    QTRY_COMPARE(probe(*window).currentFile(), kGoodFile);
    QVERIFY(requests->pendingFiles().isEmpty());
}

void TestCommandLine::programWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    QTest::newRow("--version") << QStringList{"--version"} << 0 << kVersionLine << QString();
    QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: " << QString();
    // The status is written as a plain 2, because scripts see the number and not the constant. The
    // option is named without its dashes, and the usage text follows after an empty line.
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << 2 << QString() << "Unknown option 'bogus'.\n\nUsage: ";
    QTest::newRow("two files") << QStringList{"a.talox", "b.talox"} << 2 << QString()
                               << "Only one file can be opened";
}

void TestCommandLine::programWithoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    // No display of any kind: a window would make the program fail.
    QProcessEnvironment environment = editorEnvironment();
    // Takes out the offscreen platform set by editorEnvironment() as well as the real displays.
    // The command line must therefore be dealt with before the program connects to a display.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(kEditor, arguments);
    QVERIFY(process.waitForFinished(kQuickExitMs));
    // The exit code means something only after a normal exit, so this comes before the comparison
    // of the status.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    // The version must match to the last character. The help is checked by its beginning and one
    // option, so that its wording can change, and no expected output means that nothing at all may
    // be printed.
    if (output == kVersionLine)
        QCOMPARE(out, output);
    else if (output.isEmpty())
        QVERIFY2(out.isEmpty(), qPrintable(out));
    else
        QVERIFY2(out.startsWith(output) && out.contains(QStringLiteral("--version")),
                 qPrintable(out));
    if (errors.isEmpty())
        QVERIFY2(err.isEmpty(), qPrintable(err));
    else
        QVERIFY2(err.startsWith(errors) && err.contains(QStringLiteral("--help")), qPrintable(err));
}

void TestCommandLine::programOpensFile_data()
{
    QTest::addColumn<bool>("goodFile");
    QTest::newRow("good file") << true;
    QTest::newRow("bad file") << false;
}

void TestCommandLine::programOpensFile()
{
    QFETCH(bool, goodFile);
    QString path = kGoodFile;
    if (!goodFile) {
        path = runtime->filePath(QStringLiteral("short.talox"));
        QFile bad(path);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // The first 100 bytes of a good file: it begins correctly and then breaks off, unlike the
        // plain text used in openRequests().
        bad.write(readAll(kGoodFile).left(100));
    }
    EditorProcess editor(editorEnvironment());
    editor.start({path});
    // The quotes belong to the message, so a longer path that merely begins with this one does not
    // match.
    const QString expected
        = (goodFile ? QStringLiteral("opened \"") : QStringLiteral("could not open \"")) + path
        + QLatin1Char('"');
    QVERIFY2(editor.waitForMessage(expected), qPrintable(editor.errors));
    // A refused file leaves a running editor behind, not a crash.
    QCOMPARE(editor.process.state(), QProcess::Running);
    editor.process.terminate();
    QVERIFY(editor.process.waitForFinished(kQuickExitMs));
}

void TestCommandLine::programHandsOver()
{
    EditorProcess running(editorEnvironment());
    running.start({});
    // The second start must not come earlier. Without a listener it would become an editor itself,
    // never exit, and fail at the time limit below.
    QVERIFY2(running.waitForMessage(kListening), qPrintable(running.errors));

    // A second start with a relative file name: handed over, made absolute.
    QProcess second;
    second.setProcessEnvironment(editorEnvironment());
    // Only the second process runs in the file's folder. The running editor could not resolve the
    // bare name, so the sender has to make it absolute before handing it over.
    second.setWorkingDirectory(QFileInfo(kGoodFile).absolutePath());
    second.start(kEditor, {QFileInfo(kGoodFile).fileName()});
    QVERIFY(second.waitForFinished(kQuickExitMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(running.waitForMessage(QStringLiteral("opened \"") + kGoodFile + QLatin1Char('"')),
             qPrintable(running.errors));

    // Without a file it only raises the running editor's window.
    QProcess third;
    third.setProcessEnvironment(editorEnvironment());
    third.start(kEditor, QStringList());
    QVERIFY(third.waitForFinished(kQuickExitMs));
    QCOMPARE(third.exitCode(), 0);
    // The empty parentheses are how Qt's debug output writes an empty string list: the request
    // arrived and named no file.
    QVERIFY2(running.waitForMessage(QStringLiteral("files handed over: ()")),
             qPrintable(running.errors));
    QCOMPARE(running.process.state(), QProcess::Running);
}

void TestCommandLine::programAfterCrash()
{
    {
        EditorProcess crashed(editorEnvironment());
        crashed.start({});
        QVERIFY2(crashed.waitForMessage(kListening), qPrintable(crashed.errors));
        crashed.process.kill(); // no chance to remove its socket
        // Waits until the killed process is really gone, so that the next editor meets a socket
        // nobody serves.
        QVERIFY(crashed.process.waitForFinished(kQuickExitMs));
    }
    EditorProcess next(editorEnvironment());
    next.start({kGoodFile});
    QVERIFY2(next.waitForMessage(QStringLiteral("opened \"") + kGoodFile + QLatin1Char('"')),
             qPrintable(next.errors));
    // Checked without waiting: the stale socket has to be dealt with before the file is reported
    // as opened.
    QVERIFY(next.errors.contains(QStringLiteral("removing the stale socket")));
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

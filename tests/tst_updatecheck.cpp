// The main window's update check against a real HTTP server on 127.0.0.1:
// the definition, the prompts, the timer, the signed download and the
// installation into a folder holding a copy of a program.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "app/pendingrestart.h"
#include "config/activityreport.h"
#include "config/userrequest.h"
#include "controller/clocktimer.h"
#include "firmware/updatecheck.h"
#include "firmware/signaturesigner.h"
#include "eventwait.h"
#include "httpserver.h"
#include "testpaths.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {
// The path the tests serve the definition under, below the base address handed over as
// updateServer. It has to match the path the update check asks for, or the request counts and log
// lines the tests wait for never come.
const QString kDefinitionPath = QStringLiteral("/latest_version.xml");
// The entries name this address in their url attribute. The signature has no attribute of its own:
// serveProgram() puts it under the same path with ".sig" added.
const QString kProgramPath = QStringLiteral("/downloads/TALOXEdit");

// Wraps ready-made elements in a root element. Nothing is escaped, so `entries` must already be
// valid XML; an empty text gives a well-formed definition without entries, which
// fullInstallThenCleanUp() uses for its second start.
QByteArray definition(const QString &entries)
{
    return (QStringLiteral("<?xml version=\"1.0\"?>\n<updates>\n") + entries
            + QStringLiteral("</updates>\n"))
        .toUtf8();
}

// The attributes go in as written, quotes included. The element name is the Linux one, so the
// tests that expect a prompt hold only where the build looks for that name.
QString entry(const QString &attributes)
{
    return QStringLiteral("  <TALOXEdit_linux %1/>\n").arg(attributes);
}

// Every prompt of the run, answered with `answer`.
struct PromptLog
{
    // Both lists grow together, one element for each prompt, so the same index in both means the
    // same message box.
    QStringList texts;
    QList<QMessageBox::StandardButtons> buttons;
};

// Arms a handler for the next prompt, which arms the one after it. With a count of 2, the first
// prompt arms a handler with count 1, and the second calls again with 0, which ends the chain.
// Call it before window(), since the check starts by itself. `log` is kept as a pointer and must
// outlive the last prompt.
void answerPrompts(PromptLog *log, int count, QMessageBox::StandardButton answer)
{
    // A count of 0 arms nothing, which packagedProgramNeverReplaced() uses for the rows without a
    // question.
    if (count <= 0)
        return;
    // Captured by copy, because answerPrompts() has returned long before the prompt appears.
    TestSupport::answerNextModal([=](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Update found !"));
        log->texts << box->text();
        log->buttons << box->standardButtons();
        // button() gives null if the box does not offer the answer, such as No on a forced update
        // that has just Yes. The first button is then clicked instead, so that the modal box does
        // not stay open and hang the test.
        QAbstractButton *button = box->button(answer);
        if (!button)
            button = box->buttons().first();
        // Answer the next prompt before this one returns to the loop.
        answerPrompts(log, count - 1, answer);
        button->click();
    });
}

// Takes the web pages the editor asks the desktop to open.
class PageCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> pages;
public slots:
    // QDesktopServices calls this by its name, so it has to be a slot and the name has to match
    // the "openUrl" given to setUrlHandler().
    void openUrl(const QUrl &url) { pages << url; }
};
} // namespace

// init() gives each test function, and each row of a data-driven one, a new server and a new
// program folder. A test then serves its files, arms its answers and only then calls window(),
// because the window begins its first check unasked. The signer is shared by the whole run.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void noUpdate();
    void definitionErrors_data();
    void definitionErrors();
    void applicableEntryPrompt();
    void forcedEntryHasOnlyYes();
    void twoEntriesInDocumentOrder();
    void entriesThatNeverApply();
    void badDownloads_data();
    void badDownloads();
    void unwritableProgramFolder();
    void packagedProgramNeverReplaced_data();
    void packagedProgramNeverReplaced();
    void fullInstallThenCleanUp();
    void questionsWithoutAWindow_data();
    void questionsWithoutAWindow();

private:
    std::unique_ptr<MainWindow> window();
    void serveProgram(const QByteArray &program, const QByteArray &signature);
    bool waitForLog(MainWindow &w, const QString &line, int timeoutMs = 10000);

    std::unique_ptr<HttpServer> server;
    // Deletes the folder with its contents when it is reset, including an installed program and
    // its "_old" copy.
    std::unique_ptr<QTemporaryDir> programFolder;
    // Read by window() at the moment of the call, so a test that wants another program location
    // changes it before that.
    QString programPath;
    SignatureSigner signer;
};

// A skip here skips the whole test class, as Qt Test runs no test function after it. Without a
// signing key that fits the build, not one download could be made to pass.
void TestUpdateCheck::initTestCase()
{
    TestSupport::isolateSettings();
    // A proxy set in the environment could otherwise take the requests meant for 127.0.0.1.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    if (!TestPaths::testSigningKey().isEmpty())
        signer = SignatureSigner::fromPemFile(TestPaths::testSigningKey());
    if (!signer.isValid())
        QSKIP("this build carries the maker's update key; downloads cannot be signed here");
}

void TestUpdateCheck::init()
{
    TestSupport::clearSettings();
    // This is a global that outlives the windows. A path left by an earlier installation would
    // fail the later tests that expect it to be empty.
    pendingRestartPath.clear();
    server = std::make_unique<HttpServer>();
    QVERIFY(server->start());
    programFolder = std::make_unique<QTemporaryDir>();
    // Set anew each time, which also undoes the paths that unwritableProgramFolder() and
    // packagedProgramNeverReplaced() put here.
    programPath = programFolder->path() + QStringLiteral("/TALOXEdit");
    QFile program(programPath);
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\necho old editor\n");
    program.close();
}

// The windows are locals of the test functions, so they are gone before the server and the folder
// they use.
void TestUpdateCheck::cleanup()
{
    server.reset();
    programFolder.reset();
}

// Takes the server address and programPath as they are now. What the first check should find must
// already be served, and the answers to its prompts armed.
std::unique_ptr<MainWindow> TestUpdateCheck::window()
{
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    environment.updateServer = server->baseUrl();
    environment.programPath = programPath;
    return TestSupport::started(std::make_unique<MainWindow>(environment));
}

// The signature is passed in rather than made here, so that badDownloads() can serve one that
// belongs to other data.
void TestUpdateCheck::serveProgram(const QByteArray &program, const QByteArray &signature)
{
    server->serve(kProgramPath, program);
    server->serve(kProgramPath + QStringLiteral(".sig"), signature);
}

// Runs the event loop until the log contains the text or the time is up. It matches anywhere in
// the log, so a line written earlier satisfies it at once; a repeated message cannot be told from
// the first one this way.
bool TestUpdateCheck::waitForLog(MainWindow &w, const QString &line, int timeoutMs)
{
    return EventWait::until([&] { return probe(w).logView()->toPlainText().contains(line); },
                            timeoutMs);
}

// The bounds are those of applicableEntryPrompt(), which offers 1.5.5 and gets a prompt. Here
// 1.5.4 is offered, which is not newer, so the check must end with the log line alone.
void TestUpdateCheck::noUpdate()
{
    server->serve(kDefinitionPath,
                  definition(entry("version=\"1.5.4\" from_version=\"1.0.0\" "
                                   "to_version=\"1.5.4\" url=\"http://x/y\"")));
    auto w = window();
    QVERIFY(waitForLog(*w, QStringLiteral("Check for updates : No update found")));
    QVERIFY(probe(*w).updateCheckTimer()->isActive());
    QCOMPARE(server->requestCount(kDefinitionPath), 1);

    // The command asks again.
    probe(*w).form()->actionCheck_for_updates->trigger();
    // The count is a total: one request from the start of the window and one from the command. The
    // log could not show the second check, as its line is already there.
    QVERIFY(server->waitForRequests(kDefinitionPath, 2));
}

// The first two rows fail by their HTTP status, the last two arrive with status 200 and fail as
// XML. The same log line is expected for the four of them.
void TestUpdateCheck::definitionErrors_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("server error") << 500 << QByteArray("oops");
    QTest::newRow("missing") << 404 << QByteArray();
    QTest::newRow("malformed xml") << 200 << QByteArray("<updates><TALOXEdit_linux ");
    QTest::newRow("empty body") << 200 << QByteArray();
}

void TestUpdateCheck::definitionErrors()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    server->serve(kDefinitionPath, body, status);
    auto w = window();
    QVERIFY(waitForLog(*w, QStringLiteral("Check for updates : error")));
    // The hourly check keeps running.
    QVERIFY(probe(*w).updateCheckTimer()->isActive());
    // A check that failed says nothing about updates, so it must not also be reported as having
    // found none.
    QVERIFY(!probe(*w).logView()->toPlainText().contains(QStringLiteral("No update found")));
}

void TestUpdateCheck::applicableEntryPrompt()
{
    server->serve(kDefinitionPath,
                  definition(entry("version=\"1.5.5\" from_version=\"1.0.0\" "
                                   "to_version=\"1.5.4\" info=\"Faster transfers.\" "
                                   "url=\""
                                   + server->url(kProgramPath).toString() + "\"")));
    PromptLog prompts;
    // Armed before the window exists, because the first check and its modal prompt need no trigger
    // from the test.
    answerPrompts(&prompts, 1, QMessageBox::No);
    auto w = window();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.texts.size(), 1, 10000);
    // The text is the info, a line break, a blank, and then the question with the offered version.
    QCOMPARE(prompts.texts.first(), QStringLiteral("Faster transfers.\n Download 1.5.5 ?"));
    QCOMPARE(prompts.buttons.first(), QMessageBox::Yes | QMessageBox::No);
    // Declined: the hourly check stays off, nothing is downloaded, the
    // command still works.
    QVERIFY(!probe(*w).updateCheckTimer()->isActive());
    QVERIFY(probe(*w).form()->actionCheck_for_updates->isEnabled());
    QCOMPARE(server->requestCount(kProgramPath), 0);
    // "No update found" belongs to checks without an applicable entry; a declined one must not log
    // it.
    QVERIFY(!probe(*w).logView()->toPlainText().contains(QStringLiteral("No update found")));
}

// The entry has no from_version and no info, so the lower bound is open and the prompt starts with
// the bare line break. force="1" takes away both the No button and the question mark, which leaves
// the text ending in a blank.
void TestUpdateCheck::forcedEntryHasOnlyYes()
{
    const QByteArray program("#!/bin/sh\necho new editor\n");
    serveProgram(program, signer.sign(program));
    server->serve(kDefinitionPath,
                  definition(entry("version=\"2.0\" to_version=\"1.5.4\" force=\"1\" url=\""
                                   + server->url(kProgramPath).toString() + "\"")));
    PromptLog prompts;
    answerPrompts(&prompts, 1, QMessageBox::Yes);
    auto w = window();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.texts.size(), 1, 10000);
    QCOMPARE(prompts.texts.first(), QStringLiteral("\n Download 2.0 "));
    QCOMPARE(prompts.buttons.first(), QMessageBox::StandardButtons(QMessageBox::Yes));
    QVERIFY(waitForLog(*w, QStringLiteral("Update saved to ") + programPath));
    // Once the update is installed, the command stays off, unlike after a declined one.
    QVERIFY(!probe(*w).form()->actionCheck_for_updates->isEnabled());
}

// Declining the first entry must not end the walk through the list. The Windows entry between them
// would otherwise qualify by its versions, so it is its element name alone that keeps it out; a
// prompt for it would show up as the second text.
void TestUpdateCheck::twoEntriesInDocumentOrder()
{
    const QString url = server->url(kProgramPath).toString();
    server->serve(
        kDefinitionPath,
        definition(entry("version=\"1.6\" to_version=\"1.5.4\" info=\"first\" url=\"" + url + "\"")
                   + QStringLiteral("  <TALOXEdit_win version=\"9.0\" "
                                    "to_version=\"9\" info=\"windows\"/>\n")
                   + entry("version=\"1.7\" to_version=\"1.5.4\" info=\"second\" "
                           "url=\""
                           + url + "\"")));
    PromptLog prompts;
    answerPrompts(&prompts, 2, QMessageBox::No);
    auto w = window();
    QTRY_COMPARE_WITH_TIMEOUT(prompts.texts.size(), 2, 10000);
    QCOMPARE(prompts.texts, (QStringList{"first\n Download 1.6 ?", "second\n Download 1.7 ?"}));
    QVERIFY(!probe(*w).updateCheckTimer()->isActive());
}

void TestUpdateCheck::entriesThatNeverApply()
{
    // No to_version: never applies. force="true" without to_version: still
    // never. A matching element one level down: ignored. Another platform's
    // program: ignored.
    server->serve(kDefinitionPath,
                  definition(entry("version=\"9.0\" from_version=\"1.0\"")
                             + entry("version=\"9.0\" force=\"true\"") + QStringLiteral("  <group>")
                             + entry("version=\"9.0\" "
                                     "to_version=\"9.0\"")
                             + QStringLiteral("</group>\n")
                             + QStringLiteral("  <TALOXEdit_win version=\"9.0\" "
                                              "to_version=\"9.0\"/>\n")));
    auto w = window();
    // No answer is armed here: an unexpected prompt would stay open and this line would not be
    // reached in the log.
    QVERIFY(waitForLog(*w, QStringLiteral("Check for updates : No update found")));
    QVERIFY(probe(*w).updateCheckTimer()->isActive());
}

void TestUpdateCheck::badDownloads_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("signature"); // 0 valid, 1 wrong, 2 missing
    // The signature is a genuine one for zero bytes, yet an empty program has to be refused.
    QTest::newRow("empty program") << QByteArray() << 0;
    QTest::newRow("wrong signature") << QByteArray("#!/bin/sh\necho evil\n") << 1;
    QTest::newRow("no signature") << QByteArray("#!/bin/sh\necho unsigned\n") << 2;
}

void TestUpdateCheck::badDownloads()
{
    QFETCH(QByteArray, program);
    QFETCH(int, signature);
    if (signature == 0)
        serveProgram(program, signer.sign(program));
    else if (signature == 1)
        serveProgram(program, signer.sign(QByteArray("something else")));
    else
        server->serve(kProgramPath, program);
    server->serve(kDefinitionPath,
                  definition(entry("version=\"1.6\" to_version=\"1.5.4\" url=\""
                                   + server->url(kProgramPath).toString() + "\"")));
    // Read before the window starts, to be compared with the file after the failed update.
    const QByteArray original = [this] {
        QFile f(programPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    PromptLog prompts;
    answerPrompts(&prompts, 1, QMessageBox::Yes);
    auto w = window();
    QVERIFY(waitForLog(*w, QStringLiteral("Error downloading update.")));
    QVERIFY(probe(*w).logView()->toPlainText().contains(QStringLiteral("Downloading update...")));
    // After a failed download the hourly check goes on, while the command is expected to stay
    // disabled.
    QVERIFY(probe(*w).updateCheckTimer()->isActive());
    QVERIFY(!probe(*w).form()->actionCheck_for_updates->isEnabled());
    QVERIFY(probe(*w).progress()->isHidden());
    // A null override cursor means that a busy cursor, if one was set, has been taken back.
    QVERIFY(!QApplication::overrideCursor());
    // Nothing was replaced.
    QFile f(programPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), original);
    // An "_old" file would show that the installation had begun although the download was refused.
    QVERIFY(!QFile::exists(programPath + QStringLiteral("_old")));
    QVERIFY(pendingRestartPath.isEmpty());
}

void TestUpdateCheck::unwritableProgramFolder()
{
    const QByteArray program("#!/bin/sh\necho new\n");
    // Properly signed, so that the download succeeds and the failure can come only from the
    // installation.
    serveProgram(program, signer.sign(program));
    server->serve(kDefinitionPath,
                  definition(entry("version=\"1.6\" to_version=\"1.5.4\" url=\""
                                   + server->url(kProgramPath).toString() + "\"")));
    // A program path whose folder does not exist cannot be replaced.
    programPath = programFolder->path() + QStringLiteral("/gone/TALOXEdit");
    PromptLog prompts;
    answerPrompts(&prompts, 1, QMessageBox::Yes);
    auto w = window();
    QVERIFY(waitForLog(*w, QStringLiteral("Could not write to ") + programPath));
    QVERIFY(pendingRestartPath.isEmpty());
    // Only a finished installation closes the window; here the user keeps working in it.
    QVERIFY(w->isVisible());
}

void TestUpdateCheck::packagedProgramNeverReplaced_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("opened");
    QTest::newRow("page, opened") << "https://maker.example/download" << int(QMessageBox::Yes)
                                  << true;
    QTest::newRow("page, declined")
        << "https://maker.example/download" << int(QMessageBox::No) << false;
    QTest::newRow("no page") << "" << 0 << false;
    // A page that is no web address must lead neither to a question nor to an opened file.
    QTest::newRow("not a web page") << "file:///etc/passwd" << 0 << false;
}

void TestUpdateCheck::packagedProgramNeverReplaced()
{
    QFETCH(QString, page);
    QFETCH(int, answer);
    QFETCH(bool, opened);

    const QByteArray program("#!/bin/sh\necho new\n");
    // The program is served with a good signature, so the request count of 0 below shows a
    // decision not to fetch it, and not a failed attempt.
    serveProgram(program, signer.sign(program));
    server->serve(
        kDefinitionPath,
        definition(entry("version=\"1.6\" to_version=\"1.5.4\" info=\"Faster.\" url=\""
                         + server->url(kProgramPath).toString() + "\" page=\"" + page + "\"")));
    // Where the package puts the program.
    programPath = QStringLiteral("/usr/bin/TALOXEdit");
    PageCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "openUrl");
    // The "file" scheme is caught too, so that a page opened by mistake ends up in the list
    // instead of on the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "openUrl");
    PromptLog prompts;
    answerPrompts(&prompts, answer ? 1 : 0, QMessageBox::StandardButton(answer));
    auto w = window();
    QVERIFY(waitForLog(*w,
                       QStringLiteral("Check for updates : TALOXEdit 1.6 is available; this "
                                      "installation is updated by its package manager")));
    // Waits, because the question may come after the log line that was just found.
    QTRY_COMPARE(prompts.texts.size(), answer ? 1 : 0);
    if (answer) {
        QCOMPARE(prompts.texts.first(),
                 QStringLiteral("Faster.\nTALOXEdit 1.6 is available.\nOpen its download page?"));
        QCOMPARE(prompts.buttons.first(), QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(catcher.pages, opened ? QList<QUrl>{QUrl(page)} : QList<QUrl>());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Nothing is downloaded; the hourly check stays off as after a declined
    // update, and the command still works.
    QCOMPARE(server->requestCount(kProgramPath), 0);
    QVERIFY(!probe(*w).updateCheckTimer()->isActive());
    QVERIFY(probe(*w).form()->actionCheck_for_updates->isEnabled());
    QVERIFY(!probe(*w).logView()->toPlainText().contains(QStringLiteral("Downloading update...")));
    QVERIFY(pendingRestartPath.isEmpty());
}

void TestUpdateCheck::fullInstallThenCleanUp()
{
    const QByteArray program("#!/bin/sh\necho new editor\n");
    serveProgram(program, signer.sign(program));
    server->serve(kDefinitionPath,
                  definition(entry("version=\"1.6\" from_version=\"1.0\" to_version=\"1.5.4\" "
                                   "url=\""
                                   + server->url(kProgramPath).toString() + "\"")));
    PromptLog prompts;
    answerPrompts(&prompts, 1, QMessageBox::Yes);
    {
        // The inner block destroys the first window before the second is made, as when the program
        // ends and is started again.
        auto w = window();
        QVERIFY(waitForLog(*w, QStringLiteral("Update saved to ") + programPath));
        QCOMPARE(pendingRestartPath, programPath);
        // The window is asked to close (nothing unsaved: it closes).
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 5000);
    }
    QFile installed(programPath);
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), program);
    QVERIFY(QFileInfo(programPath).isExecutable());
    // The previous program is kept beside the new one until the next start; the ".new" file has
    // been renamed and must be gone.
    QVERIFY(QFile::exists(programPath + QStringLiteral("_old")));
    QVERIFY(!QFile::exists(programPath + QStringLiteral(".new")));

    // The next start removes the previous program and shows the release notes.
    server->serve(kDefinitionPath, definition(QString()));
    bool notesShown = false;
    TestSupport::answerNextModal([&](QWidget *modal) {
        // Either the object name or the class name identifies the dialog, so the test needs no
        // header for it.
        notesShown = modal->objectName() == QLatin1String("ReleaseNotesDialog")
            || modal->inherits("ReleaseNotesDialog");
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->accept();
    });
    auto next = window();
    // Checked without waiting: the dialog must have been shown and closed before window()
    // returned.
    QVERIFY(notesShown);
    QVERIFY(!QFile::exists(programPath + QStringLiteral("_old")));
    // The definition was replaced by one without entries; the earlier entry would apply again and
    // open a prompt nobody answers.
    QVERIFY(waitForLog(*next, QStringLiteral("Check for updates : No update found")));
}

void TestUpdateCheck::questionsWithoutAWindow_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("declined") << int(UserRequest::No);
    QTest::newRow("accepted") << int(UserRequest::Yes);
}

void TestUpdateCheck::questionsWithoutAWindow()
{
    // The check on its own: its log and its question go out through the
    // report, and it goes on once the question is answered, later.
    QFETCH(int, answer);
    const QByteArray program("#!/bin/sh\necho new editor\n");
    serveProgram(program, signer.sign(program));
    server->serve(kDefinitionPath,
                  definition(entry("version=\"1.6\" to_version=\"1.5.4\" info=\"Faster.\" url=\""
                                   + server->url(kProgramPath).toString() + "\"")));
    ActivityReport report;
    QStringList log;
    connect(&report, &ActivityReport::logAppended, this,
            [&log](const QString &line) { log << line; });
    // Turns null if the request is destroyed, so the waits below never touch a dangling pointer.
    QPointer<UserRequest> asked;
    connect(&report, &ActivityReport::requested, this,
            [&asked](UserRequest *request) { asked = request; });
    UpdateCheck check(server->baseUrl(), programPath, QStringLiteral("1.5.4"), nullptr, report);
    // Both spies exist before start(), so that no early signal is missed.
    QSignalSpy downloads(&check, &UpdateCheck::downloadStarted);
    QSignalSpy restarts(&check, &UpdateCheck::restartRequested);
    check.start();
    check.checkUpdate();

    QTRY_VERIFY(asked);
    QCOMPARE(asked->title(), QStringLiteral("Update found !"));
    QCOMPARE(asked->text(), QStringLiteral("Faster.\n Download 1.6 ?"));
    QCOMPARE(asked->buttons(), UserRequest::Yes | UserRequest::No);
    QVERIFY(!check.timer()->isActive());
    // Shows that the check made no message box or window of its own; the question exists only as
    // the request.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    // Unanswered, it holds nothing up and downloads nothing.
    QVERIFY(EventWait::untilQueuedWorkDone());
    QVERIFY(downloads.isEmpty());
    QVERIFY(log.isEmpty());

    asked->answer(UserRequest::Button(answer));
    if (answer == UserRequest::Yes) {
        // The restart request is the last step of an installation, so once it is here the download
        // signal and the log lines can be compared without waiting.
        QTRY_COMPARE(restarts.size(), 1);
        QCOMPARE(restarts.first().first().toString(), programPath);
        QCOMPARE(downloads.size(), 1);
        QVERIFY(log.contains(QStringLiteral("Downloading update...")));
        QVERIFY(log.contains(QStringLiteral("Update saved to ") + programPath));
    } else {
        // Something that must not happen can be checked only after the queued work had its chance
        // to run.
        QVERIFY(EventWait::untilQueuedWorkDone());
        QCOMPARE(server->requestCount(kProgramPath), 0);
        QVERIFY(downloads.isEmpty());
        QVERIFY(!check.timer()->isActive());
    }
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Creates a QApplication, which the windows and message boxes need.
QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"

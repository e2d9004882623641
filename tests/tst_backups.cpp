// The copies of the controller's configuration: the folder's rules (names,
// owner-only files, no twin of the newest copy, pruning on a moved clock),
// the copies the window takes against a controller (after a read, before a
// send, with a full disk or a read-only folder), the backups window, and the
// status bar's word on where the configuration stands. The controller runs
// in process and the window in virtual time; the rows marked "simulator"
// run end to end against the simulated controller on a pseudo-terminal.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/backupstore.h"
#include "config/configdocument.h"
#include "config/readabledifferences.h"
#include "controller/controllerlink.h"
#include "controllerwindow.h"
#include "dialogs/backupsdialog.h"
#include "editor/confighistory.h"
#include "eventwait.h"
#include "listedports.h"
#include "manualclock.h"
#include "scriptedcontroller.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>
#include <QUndoStack>
#include <QtTest>

namespace {
const QString kLineRate = QStringLiteral("115200");
// How long the simulator takes to answer, for the rows whose controller is
// late: far less than the editor's wait, so that a wait made to run out at
// once is followed by both answers.
constexpr int kLateReplyDelayMs = 200;
// In process, the late controller answers both sendings of the command this
// long after each: later than the editor's first wait for an answer (500 ms),
// sooner than its second.
constexpr int kLateInProcessMs = 700;
constexpr int kLateInProcessCommands = 2;
using Peer = ControllerWindow::Peer;
const QString kBackupLine = QStringLiteral("Backup : no copy of the TALOX™ configuration kept");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList occasionsOf(const QVector<BackupStore::Entry> &entries)
{
    QStringList tokens;
    for (const BackupStore::Entry &entry : entries)
        tokens << BackupStore::occasionToken(entry.occasion);
    return tokens;
}

// The disk under the copies, as the test makes it.
enum class Disk { Normal, Full, ReadOnly };
} // namespace
Q_DECLARE_METATYPE(Disk)

// Answers the file manager's "open this folder" in place of the system.
class FolderOpener : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened << url; }
};

class TestBackups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storeKeepsPrivateCopiesOnce();
    void pruning_data();
    void pruning();
    void readableDifferences();

    void controllerCopies_data();
    void controllerCopies();
    void backupsWindow();
    void statusSaysWhereTheConfigurationStands();

private:
    // `switches` go to the controller besides the configuration it serves.
    MainWindow &connectedWindow(ControllerWindow &fixture, const QStringList &switches = {});
    static QString backupFolder() { return BackupStore::defaultFolder(); }
    // Makes the backups folder a file system of its own: full, or read-only.
    bool mountDisk(Disk disk);
    void step(ControllerWindow &fixture, const QString &what);

    QTemporaryDir scratch;
    QByteArray served; // the controller's configuration
    QString mounted; // what this test mounted, to unmount it again
    int edits = 0;
};

void TestBackups::initTestCase()
{
    TestSupport::isolateSettings();
    TestSupport::closeStrayDialogs();
    QVERIFY(scratch.isValid());
    served = TestSupport::onDeviceConfiguration().image();
}

void TestBackups::init()
{
    TestSupport::clearSettings();
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), false);
    edits = 0;
}

void TestBackups::cleanup()
{
    if (!mounted.isEmpty()) {
        QProcess::execute(QStringLiteral("umount"), {mounted});
        mounted.clear();
    }
}

bool TestBackups::mountDisk(Disk disk)
{
    if (disk == Disk::Normal)
        return true;
    const QString folder = backupFolder();
    if (!QDir().mkpath(folder))
        return false;
    const QStringList options
        = disk == Disk::Full ? QStringList{"-o", "size=16k"} : QStringList{"-o", "ro,size=16k"};
    if (QProcess::execute(QStringLiteral("mount"),
                          QStringList{"-t", "tmpfs"} + options + QStringList{"tmpfs", folder})
        != 0)
        return false;
    mounted = folder;
    if (disk == Disk::Full) {
        // Filled up to the last byte.
        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size()) { }
    }
    return true;
}

// --- The folder's rules -------------------------------------------------------------

void TestBackups::storeKeepsPrivateCopiesOnce()
{
    BackupStore store(scratch.filePath(QStringLiteral("store")));
    const QDateTime first(QDate(2026, 12, 16), QTime(10, 15, 3, 120));
    QByteArray image = served;

    const BackupStore::Outcome stored = store.store(image, BackupStore::Occasion::Read, first);
    QCOMPARE(stored.status, BackupStore::Outcome::Stored);
    QCOMPARE(QFileInfo(stored.path).fileName(),
             QStringLiteral("2026-12-16_10-15-03-120_read.talox"));
    QCOMPARE(readAll(stored.path), image);
    // Only the user can read the copy and enter the folder.
    QCOMPARE(QFileInfo(stored.path).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                 | QFileDevice::WriteUser);
    QVERIFY(!(QFileInfo(store.folder()).permissions()
              & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther)));
    // No temporary file is left beside it.
    QCOMPARE(QDir(store.folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // The same image again is not kept twice, whatever it was taken for.
    const BackupStore::Outcome twin
        = store.store(image, BackupStore::Occasion::BeforeSend, first.addSecs(60));
    QCOMPARE(twin.status, BackupStore::Outcome::SameAsNewest);
    QCOMPARE(twin.path, stored.path);

    // A different image is; two of the same millisecond both stay (the
    // second after the first).
    image[100] = char(image.at(100) ^ 0x5A);
    const auto second = store.store(image, BackupStore::Occasion::BeforeSend, first);
    QCOMPARE(second.status, BackupStore::Outcome::Stored);
    image[101] = char(image.at(101) ^ 0x5A);
    const auto third = store.store(image, BackupStore::Occasion::BeforeUpgrade, first.addSecs(1));
    QCOMPARE(third.status, BackupStore::Outcome::Stored);
    QCOMPARE(occasionsOf(store.entries()), (QStringList{"before-upgrade", "before-send", "read"}));
    QCOMPARE(store.entries().first().taken, first.addSecs(1));

    // Other files in the folder are not copies.
    QFile stray(QDir(store.folder()).filePath(QStringLiteral("notes.txt")));
    QVERIFY(stray.open(QIODevice::WriteOnly));
    stray.close();
    QCOMPARE(store.entries().size(), 3);

    // Where nothing can be written the outcome says why.
    BackupStore blocked(stray.fileName() + QStringLiteral("/backups"));
    const auto failed = blocked.store(image, BackupStore::Occasion::Read, first);
    QCOMPARE(failed.status, BackupStore::Outcome::Failed);
    QVERIFY(!failed.reason.isEmpty());
}

void TestBackups::pruning_data()
{
    // `count` copies, one every `spacingDays` days up to `now`; how many stay.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("spacingDays");
    QTest::addColumn<int>("kept");
    QTest::newRow("few and old: all kept") << 20 << 30 << 20;
    QTest::newRow("many and young: all kept") << 250 << 1 << 250;
    // One every 2 days: the year holds 183, fewer than the newest 200.
    QTest::newRow("many and old: the newest 200") << 230 << 2 << BackupStore::kKeepCount;
    // One a day: the year holds 366 (today's included), more than 200.
    QTest::newRow("a year keeps more") << 370 << 1 << 366;
}

void TestBackups::pruning()
{
    QFETCH(int, count);
    QFETCH(int, spacingDays);
    QFETCH(int, kept);
    QTemporaryDir folder;
    BackupStore store(folder.path());
    const QDateTime now(QDate(2026, 12, 16), QTime(12, 0));
    // Written oldest first, each on the day it would have been taken.
    for (int i = count - 1; i >= 0; --i) {
        QByteArray image = served;
        image[200] = char(i & 0xFF);
        image[201] = char(i >> 8);
        QCOMPARE(
            store.store(image, BackupStore::Occasion::Read, now.addDays(-i * spacingDays)).status,
            BackupStore::Outcome::Stored);
    }
    // The clock moved on to `now`: pruning keeps what the rule says.
    store.prune(now);
    const QVector<BackupStore::Entry> left = store.entries();
    QCOMPARE(left.size(), kept);
    QCOMPARE(left.first().taken, now);
    // What goes is always the oldest.
    for (int i = 1; i < left.size(); ++i)
        QVERIFY(left.at(i - 1).taken > left.at(i).taken);

    // A year later, only the newest 200 stay.
    store.prune(now.addDays(2 * BackupStore::kKeepDays));
    QCOMPARE(store.entries().size(), qMin(kept, int(BackupStore::kKeepCount)));
}

void TestBackups::readableDifferences()
{
    ConfigRecord editor;
    editor.makeBlank();
    editor.loadImage(served);
    ConfigRecord copy = editor;
    QVERIFY(ReadableDifferences::lines(copy, editor).isEmpty());
    QCOMPARE(ReadableDifferences::pageName(copy, 0), QStringLiteral("ON DEVICE"));

    ConfigDocument document;
    document.replaceRecord(copy, QString(), QString(), true);
    // Page 3, knob 5: another block (its parameter goes back to the first).
    const uint8_t block = uint8_t(copy.pages[2].controls[4].block == 106 ? 100 : 106);
    document.setControlBlock(2, 4, true, block, QStringLiteral("edit"));
    document.setPageName(1, QStringLiteral("LEAD"), QStringLiteral("edit"));
    const QStringList lines = ReadableDifferences::lines(document.record(), editor);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("page 2, name: LEAD")), qPrintable(lines.at(0)));
    QVERIFY2(QRegularExpression(QStringLiteral("^page 3, knob 5: [^ /(][^/(]* / [^/(]+$"))
                 .match(lines.at(1))
                 .hasMatch(),
             qPrintable(lines.at(1)));
    // With what the other holds instead.
    const QStringList both = ReadableDifferences::lines(document.record(), editor, true);
    QVERIFY2(both.at(0).endsWith(QStringLiteral("(in the editor: ")
                                 + QString::fromLatin1(editor.pageName(1)).trimmed()
                                 + QLatin1Char(')')),
             qPrintable(both.at(0)));
}

// --- Copies against the simulated controller ----------------------------------------

MainWindow &TestBackups::connectedWindow(ControllerWindow &fixture, const QStringList &switches)
{
    return fixture.open(QStringList{QStringLiteral("--line-rate"), kLineRate,
                                    QStringLiteral("--config-file"),
                                    fixture.writeFile(QStringLiteral("device.talox"), served)}
                        + switches);
}

void TestBackups::step(ControllerWindow &fixture, const QString &what)
{
    MainWindow &w = fixture.window();
    if (what == QLatin1String("read")) {
        QVERIFY(fixture.getConfiguration());
    } else if (what == QLatin1String("send")) {
        probe(w).form()->actionSet_configuration->trigger();
        QVERIFY(fixture.waitForExchanges());
    } else if (what == QLatin1String("edit")) {
        probe(w).document().setPageName(0, QStringLiteral("EDIT %1").arg(++edits),
                                        QStringLiteral("Rename"));
    } else if (what == QLatin1String("late")) {
        // The editor's next wait for an answer runs out before the answer
        // comes: the command goes out again, and is answered twice. The
        // simulator answers kLateReplyDelayMs after a command, and the wait
        // is made to run out at once; in process the answers come late.
        if (ManualClock *clock = fixture.manualClock())
            clock->runOutNextDataWaits(1);
        else
            fixture.scripted()->answerLate(kLateInProcessCommands, kLateInProcessMs);
    } else if (what == QLatin1String("reconnect")) {
        QSignalSpy ended(&probe(w).link(), &ControllerLink::connectionEnded);
        probe(w).link().connectController();
        QVERIFY(fixture.waitUntil([&] { return !ended.isEmpty(); }));
    } else {
        QFAIL(qPrintable(what));
    }
}

void TestBackups::controllerCopies_data()
{
    QTest::addColumn<Peer>("peer");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Disk>("disk");
    // What the folder holds, newest first, and how often the configuration
    // was read from the controller.
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QString>("logLine");

    const QStringList none;
    QTest::newRow("read") << Peer::InProcess << QStringList{"read"} << Disk::Normal
                          << QStringList{"read"} << 1 << QString();
    // End to end: a read, then a send, and a late answer.
    QTest::newRow("send with nothing read before, simulator")
        << Peer::Simulator << QStringList{"send"} << Disk::Normal << QStringList{"before-send"} << 1
        << QString();
    QTest::newRow("a late answer stays with its read, simulator")
        << Peer::Simulator << QStringList{"late", "read", "read"} << Disk::Normal
        << QStringList{"read"} << 2 << QString();
    QTest::newRow("send with nothing read before")
        << Peer::InProcess << QStringList{"send"} << Disk::Normal << QStringList{"before-send"} << 1
        << QString();
    QTest::newRow("send after a read: known, not read again")
        << Peer::InProcess << QStringList{"read", "edit", "send"} << Disk::Normal
        << QStringList{"read"} << 1 << QString();
    QTest::newRow("a second send keeps what the first sent")
        << Peer::InProcess << QStringList{"read", "edit", "send", "edit", "send"} << Disk::Normal
        << QStringList{"before-send", "read"} << 1 << QString();
    QTest::newRow("reconnection in between: read again")
        << Peer::InProcess << QStringList{"read", "reconnect", "edit", "send"} << Disk::Normal
        << QStringList{"read"} << 2 << QString();
    QTest::newRow("identical images kept once")
        << Peer::InProcess << QStringList{"read", "read"} << Disk::Normal << QStringList{"read"}
        << 2 << QString();
    // The second answer to the first read is not taken for the next one's.
    QTest::newRow("a late answer stays with its read")
        << Peer::InProcess << QStringList{"late", "read", "read"} << Disk::Normal
        << QStringList{"read"} << 2 << QString();
    QTest::newRow("full disk: read and send go on")
        << Peer::InProcess << QStringList{"read", "edit", "send"} << Disk::Full << none << 1
        << (kBackupLine + QStringLiteral(" (read) : No space left on device"));
    QTest::newRow("full disk: send with a read before")
        << Peer::InProcess << QStringList{"send"} << Disk::Full << none << 1
        << (kBackupLine + QStringLiteral(" (before send) : No space left on device"));
    QTest::newRow("read-only folder: read")
        << Peer::InProcess << QStringList{"read"} << Disk::ReadOnly << none << 1
        << (kBackupLine + QStringLiteral(" (read) : "));
    QTest::newRow("read-only folder: send")
        << Peer::InProcess << QStringList{"send"} << Disk::ReadOnly << none << 1
        << (kBackupLine + QStringLiteral(" (before send) : "));
}

void TestBackups::controllerCopies()
{
    QFETCH(Peer, peer);
    QFETCH(QStringList, steps);
    QFETCH(Disk, disk);
    QFETCH(QStringList, copies);
    QFETCH(int, reads);
    QFETCH(QString, logLine);

    if (!mountDisk(disk))
        QSKIP("mounting a small file system needs root");
    ControllerWindow fixture(peer);
    const bool late = steps.contains(QStringLiteral("late"));
    auto *w = &connectedWindow(
        fixture,
        late && !fixture.inProcess()
            ? QStringList{QStringLiteral("--reply-delay"), QString::number(kLateReplyDelayMs)}
            : QStringList());
    QVERIFY(fixture.waitForExchanges());
    QVERIFY(probe(*w).link().isConnected());
    const QByteArray before = fixture.received();

    // What the controller held before each send, as the copies must hold it.
    QList<QByteArray> onController{served};
    for (const QString &what : qAsConst(steps)) {
        step(fixture, what);
        if (QTest::currentTestFailed())
            return;
        if (what == QLatin1String("send")) {
            QVERIFY(fixture.waitUntil(
                [&] { return fixture.storedImage() == probe(*w).record().image(); }));
            onController.prepend(fixture.storedImage());
        }
    }

    const QByteArray wire = fixture.received().mid(before.size());
    // A controller that answers later than a query's wait is asked again
    // (a loaded machine can be that slow): each wait that ran out may have
    // added one query to what was read.
    const int queries = int(wire.count("getconfig\n"));
    // The row's controller was late indeed.
    const int runOuts = fixture.dataWaitsRunOut();
    if (late)
        QVERIFY(runOuts > 0);
    QVERIFY2(queries >= reads && queries <= reads + runOuts,
             qPrintable(QStringLiteral("%1 queries for %2 reads, %3 waits ran out")
                            .arg(queries)
                            .arg(reads)
                            .arg(runOuts)));
    // In process nothing is slow but what the row makes slow: each late
    // read was asked exactly twice.
    if (fixture.inProcess())
        QCOMPARE(queries, reads + (late ? 1 : 0));
    // A read before a send comes right before it.
    if (steps.contains(QStringLiteral("send")) && !steps.contains(QStringLiteral("read")))
        QVERIFY(wire.startsWith("getconfig\nsetconfig\n"));

    const QVector<BackupStore::Entry> entries = BackupStore(backupFolder()).entries();
    QCOMPARE(occasionsOf(entries), copies);
    // Each copy holds what the controller held then: the newest copy what the
    // last send overwrote, the oldest what was first read.
    if (!entries.isEmpty()) {
        QCOMPARE(readAll(entries.last().path), served);
        if (entries.size() > 1)
            QCOMPARE(readAll(entries.first().path), onController.at(1));
    }

    // The commands' own log lines are as without copies; a copy that could
    // not be made says so and nothing else is lost.
    const QString log = probe(*w).logView()->toPlainText();
    QCOMPARE(log.count(QStringLiteral("getConfiguration : OK")),
             steps.count(QStringLiteral("read")));
    QCOMPARE(log.count(QStringLiteral("sendConfiguration : OK")) > 0,
             steps.contains(QStringLiteral("send")));
    QVERIFY(!log.contains(QStringLiteral("Timeout")));
    if (logLine.isEmpty())
        QVERIFY2(!log.contains(kBackupLine), qPrintable(log));
    else
        QVERIFY2(log.contains(logLine), qPrintable(log));
    if (steps.contains(QStringLiteral("send")))
        QCOMPARE(fixture.storedImage(), probe(*w).record().image());
}

// --- The backups window -------------------------------------------------------------

void TestBackups::backupsWindow()
{
    ControllerWindow fixture;
    auto *w = &connectedWindow(fixture);
    QVERIFY(fixture.waitForExchanges());
    QVERIFY(fixture.getConfiguration());
    ConfigDocument &document = probe(*w).document();
    // Page 3, knob 5 changed in the editor.
    const uint8_t block = uint8_t(document.record().pages[2].controls[4].block == 106 ? 100 : 106);
    document.setControlBlock(2, 4, true, block, QStringLiteral("Set knob 5 block"));
    const QByteArray edited = document.record().image();

    probe(*w).form()->actionController_backups->trigger();
    auto *dialog = w->findChild<BackupsDialog *>(QStringLiteral("backupsDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());
    auto *list = dialog->findChild<QTreeWidget *>(QStringLiteral("backupList"));
    QVERIFY(list);
    QCOMPARE(list->topLevelItemCount(), 1);
    QTreeWidgetItem *row = list->topLevelItem(0);
    QCOMPARE(row->text(1), QStringLiteral("read"));
    QCOMPARE(row->text(2), QStringLiteral("ON DEVICE"));
    QVERIFY2(row->text(3).startsWith(QStringLiteral("page 3, knob 5: ")), qPrintable(row->text(3)));
    auto *details = dialog->findChild<QPlainTextEdit *>(QStringLiteral("differencesView"));
    QVERIFY(details->toPlainText().contains(QStringLiteral("(in the editor: ")));

    // Open: the unsaved edit is asked about first, then the copy is the
    // configuration, with no file name, as one step of the history.
    const int steps = probe(*w).history().stack()->count();
    QString asked;
    TestSupport::clickMessageBoxButton(QMessageBox::No, &asked);
    dialog->findChild<QPushButton *>(QStringLiteral("openButton"))->click();
    QVERIFY(!asked.isEmpty());
    QCOMPARE(document.record().image(), served);
    QVERIFY(document.filePath().isEmpty());
    // The copy holds the bytes last read from the controller: nothing is
    // unsaved.
    QVERIFY(!document.isModified());
    QCOMPARE(probe(*w).history().stack()->count(), steps + 1);
    // The comparison follows the editor.
    QVERIFY(EventWait::until([&] { return row->text(3) == QStringLiteral("same as the editor"); }));
    probe(*w).history().stack()->undo();
    QCOMPARE(document.record().image(), edited);

    // The edited configuration goes to the controller; then the copy is
    // sent back after a question, and what it overwrote is kept first.
    probe(*w).form()->actionSet_configuration->trigger();
    QVERIFY(fixture.waitForExchanges());
    QCOMPARE(fixture.storedImage(), edited);
    // No: nothing goes out.
    const int sentBefore = fixture.received().size();
    QString declined;
    TestSupport::clickMessageBoxButton(QMessageBox::No, &declined);
    dialog->selectRow(0);
    dialog->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    QVERIFY(fixture.waitUntil(
        [&] { return declined.startsWith(QStringLiteral("Send the copy taken ")); }));
    QVERIFY(fixture.waitForExchanges());
    QVERIFY(!fixture.received().mid(sentBefore).contains("setconfig"));
    QCOMPARE(fixture.storedImage(), edited);
    QString question;
    TestSupport::clickMessageBoxButton(QMessageBox::Yes, &question);
    dialog->findChild<QPushButton *>(QStringLiteral("sendButton"))->click();
    // The question is answered from the event loop; the send is queued then.
    QVERIFY(fixture.waitUntil(
        [&] { return question.startsWith(QStringLiteral("Send the copy taken ")); }));
    QVERIFY(fixture.waitForExchanges());
    QVERIFY(fixture.waitUntil([&] { return fixture.storedImage() == served; }));
    const QVector<BackupStore::Entry> entries = BackupStore(backupFolder()).entries();
    QCOMPARE(occasionsOf(entries), (QStringList{"before-send", "read"}));
    QCOMPARE(readAll(entries.first().path), edited);
    // The window lists the new copy at once.
    QVERIFY(EventWait::until([&] { return list->topLevelItemCount() == 2; }));
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("before send"));

    // No controller, no send.
    fixture.ports().ports.clear();
    probe(*w).link().checkConnexion();
    QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("sendButton"))->isEnabled());

    // Show folder: the system's file manager is asked to open it.
    FolderOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    dialog->findChild<QPushButton *>(QStringLiteral("showFolderButton"))->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(opener.opened, (QList<QUrl>{QUrl::fromLocalFile(backupFolder())}));
}

void TestBackups::statusSaysWhereTheConfigurationStands()
{
    ControllerWindow fixture;
    auto *w = &connectedWindow(fixture);
    QVERIFY(fixture.waitForExchanges());
    auto *state = w->findChild<QLabel *>(QStringLiteral("configurationState"));
    QVERIFY(state);
    const auto said = [&] { return state->isVisibleTo(w) ? state->text() : QString(); };
    const QString same = QStringLiteral("as on the TALOX™");
    const QString notSent = QStringLiteral("not sent yet");

    // Nothing read or sent yet: nothing is known, nothing said.
    QCOMPARE(said(), QString());
    step(fixture, QStringLiteral("read"));
    QCOMPARE(said(), same);
    step(fixture, QStringLiteral("edit"));
    QCOMPARE(said(), notSent);
    probe(*w).history().stack()->undo();
    QCOMPARE(said(), same);
    probe(*w).history().stack()->redo();
    QCOMPARE(said(), notSent);
    step(fixture, QStringLiteral("send"));
    QCOMPARE(said(), same);
    // Another connection may find another configuration.
    step(fixture, QStringLiteral("reconnect"));
    QCOMPARE(said(), QString());
    step(fixture, QStringLiteral("send"));
    QCOMPARE(said(), same);
    // Gone with the controller.
    fixture.ports().ports.clear();
    probe(*w).link().checkConnexion();
    QCOMPARE(said(), QString());
}

QTEST_MAIN(TestBackups)
#include "tst_backups.moc"

// Unsaved edits survive a crash: the recovery file follows the edits a short
// while after the last one and goes when nothing is left unsaved; an editor
// killed outright (SIGKILL, a process of its own started by the test) leaves
// its edits to the next start, which offers them back with their bytes,
// file name and modified mark, or moves them to the backups.

#include "editor/configfilecommands.h"
#include "app/afterfirstframe.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/backupstore.h"
#include "config/builtinconfigs.h"
#include "config/configdocument.h"
#include "config/configfile.h"
#include "config/recoveryfile.h"
#include "editor/confighistory.h"
#include "editor/recoverykeeper.h"
#include "eventwait.h"
#include "manualclock.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <memory>

#include <signal.h>
#include <sys/types.h>

namespace {
const char *const kChildSwitch = "--edit-and-wait";
constexpr int kChildStartMs = 60000;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The built-in configuration as the record holds it.
QByteArray defaultRecordImage()
{
    ConfigRecord r;
    r.makeBlank();
    r.loadImage(BuiltinConfigs::defaultImage());
    return r.image();
}

// The edits both editors make: a page name and a knob.
void edit(ConfigDocument &document, const QString &pageName)
{
    document.setPageName(0, pageName, QStringLiteral("Rename page"));
    document.setControlBlock(2, 4, true, 106, QStringLiteral("Set knob block"));
}

// The first editor, in a process of its own: opens `file` (none: the
// built-in configuration), edits it, waits until the edits are on disk,
// prints the record's image and then runs until it is killed.
int runEditingChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("talox-tests.example"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("talox-tests.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TALOXEdit"));
    const QString file = QString::fromLocal8Bit(argv[2]);
    const QString pageName = QString::fromLocal8Bit(argv[3]);
    ManualClock clock;
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    environment.clock = &clock;
    MainWindow window(environment);
    if (!TestSupport::waitStarted(window))
        return 4;
    if (!file.isEmpty() && !window.openConfigurationFile(file))
        return 2;
    ConfigDocument &document = probe(window).document();
    edit(document, pageName);
    auto *keeper = window.findChild<RecoveryKeeper *>(QStringLiteral("recoveryKeeper"));
    QSignalSpy written(keeper, &RecoveryKeeper::written);
    clock.advance(RecoveryKeeper::kWriteDelayMs);
    if (!written.wait(kChildStartMs))
        return 3;
    std::printf("%s\n", document.record().image().toHex().constData());
    std::fflush(stdout);
    return app.exec();
}
} // namespace

class TestRecovery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void recoveryFileFollowsUnsavedEdits();
    void runningEditorHoldsItsLock();
    void recoveryFileFormat_data();
    void recoveryFileFormat();
    void killedEditor_data();
    void killedEditor();

private:
    std::unique_ptr<MainWindow> window();
    RecoveryKeeper &keeper(MainWindow &w);
    // Starts the first editor; its image once the edits are on disk.
    QByteArray startEditingChild(QProcess &child, const QString &file, const QString &pageName);
    static QStringList recoveryFiles();

    QTemporaryDir scratch;
    std::unique_ptr<ManualClock> clock;
};

void TestRecovery::initTestCase()
{
    TestSupport::isolateSettings();
    TestSupport::closeStrayDialogs();
    QVERIFY(scratch.isValid());
}

void TestRecovery::init()
{
    TestSupport::clearSettings();
    QSettings().setValue(QStringLiteral("ReadConfOnStartup"), false);
    clock = std::make_unique<ManualClock>();
}

std::unique_ptr<MainWindow> TestRecovery::window()
{
    EditorEnvironment environment = TestSupport::offlineEnvironment();
    environment.clock = clock.get();
    return TestSupport::started(std::make_unique<MainWindow>(environment));
}

RecoveryKeeper &TestRecovery::keeper(MainWindow &w)
{
    return *w.findChild<RecoveryKeeper *>(QStringLiteral("recoveryKeeper"));
}

QStringList TestRecovery::recoveryFiles()
{
    return QDir(RecoveryFile::defaultFolder())
        .entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

void TestRecovery::recoveryFileFollowsUnsavedEdits()
{
    auto w = window();
    ConfigDocument &document = probe(*w).document();
    RecoveryKeeper &k = keeper(*w);
    QSignalSpy written(&k, &RecoveryKeeper::written);
    QSignalSpy removed(&k, &RecoveryKeeper::removed);
    const QString path = k.filePath();
    const auto onDisk = [&] {
        RecoveryFile::Contents contents;
        return RecoveryFile::decode(readAll(path), &contents) ? contents : RecoveryFile::Contents();
    };
    const QString saved = scratch.filePath(QStringLiteral("rig.talox"));
    QVERIFY(ConfigFile::write(saved, document.record()));
    QVERIFY(w->openConfigurationFile(saved));

    // Written once edits pause for the delay; each edit starts it again.
    edit(document, QStringLiteral("FIRST"));
    clock->advance(RecoveryKeeper::kWriteDelayMs - 1);
    document.setPageName(1, QStringLiteral("SECOND"), QStringLiteral("Rename page"));
    clock->advance(RecoveryKeeper::kWriteDelayMs - 1);
    k.waitForDisk();
    QVERIFY(!QFile::exists(path));
    clock->advance(1);
    QVERIFY(written.wait());
    QCOMPARE(onDisk().image, document.record().image());
    QCOMPARE(onDisk().filePath, saved);
    QVERIFY(onDisk().written.isValid());
    QCOMPARE(QFileInfo(path).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                 | QFileDevice::WriteUser);

    // Saved: nothing is left unsaved, the file goes.
    QVERIFY(probe(*w).fileCommands().saveConfiguration());
    QVERIFY(removed.wait());
    QVERIFY(!QFile::exists(path));

    // Undone back to what was saved: gone again.
    edit(document, QStringLiteral("THIRD"));
    clock->advance(RecoveryKeeper::kWriteDelayMs);
    QVERIFY(written.wait());
    // (The knob already holds that block: the rename is the only step.)
    probe(*w).history().stack()->undo();
    QVERIFY(!document.isModified());
    QVERIFY(removed.wait());

    // Replaced after "discard" (a new configuration): gone.
    edit(document, QStringLiteral("FOURTH"));
    clock->advance(RecoveryKeeper::kWriteDelayMs);
    QVERIFY(written.wait());
    TestSupport::answerNextModal([](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        box->button(QMessageBox::No)->click();
    });
    probe(*w).form()->actionReset_configuration->trigger();
    QVERIFY(removed.wait());
    QVERIFY(!QFile::exists(path));

    // A normal end with unsaved edits (closed without saving): gone, and
    // nothing else is left in the folder.
    edit(document, QStringLiteral("FIFTH"));
    clock->advance(RecoveryKeeper::kWriteDelayMs);
    QVERIFY(written.wait());
    QVERIFY(QFile::exists(path));
    w.reset();
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(RecoveryFile::defaultFolder()).entryList(QDir::Files | QDir::Hidden),
             QStringList());
}

void TestRecovery::runningEditorHoldsItsLock()
{
    // The lock that tells a running editor's file from a left-over is taken
    // as the editor starts, and taken again before a write when someone
    // removed it (a cleaned-up folder).
    auto w = window();
    ConfigDocument &document = probe(*w).document();
    RecoveryKeeper &k = keeper(*w);
    QSignalSpy written(&k, &RecoveryKeeper::written);
    const QString lockPath = RecoveryFile::lockPath(RecoveryFile::defaultFolder(),
                                                    QFileInfo(k.filePath()).completeBaseName());
    const auto heldByThisEditor = [&] {
        QLockFile other(lockPath);
        other.setStaleLockTime(0);
        return QFile::exists(lockPath) && !other.tryLock(0);
    };
    k.waitForDisk();
    QVERIFY(heldByThisEditor());

    QVERIFY(QFile::remove(lockPath));
    edit(document, QStringLiteral("LOCKED"));
    clock->advance(RecoveryKeeper::kWriteDelayMs);
    QVERIFY(written.wait());
    QVERIFY(heldByThisEditor());
    QVERIFY(QFile::exists(k.filePath()));

    // A normal end: the lock goes with the file.
    w.reset();
    QVERIFY(!QFile::exists(lockPath));
}

void TestRecovery::recoveryFileFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    RecoveryFile::Contents contents;
    contents.image = defaultRecordImage();
    contents.filePath = QStringLiteral("/home/me/my rig \"live\".talox");
    contents.written = QDateTime(QDate(2026, 12, 16), QTime(10, 15, 3, 120));
    const QByteArray whole = RecoveryFile::encode(contents);
    QTest::newRow("whole") << whole << true;
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("cut in the image") << whole.chopped(1) << false;
    QTest::newRow("a byte too many") << (whole + 'x') << false;
    QTest::newRow("another format")
        << QByteArray(whole).replace("unsaved changes 1", "unsaved changes 9") << false;
    QTest::newRow("a configuration file") << contents.image << false;
    QByteArray noName = whole;
    noName.replace("\"file\":", "\"name\":");
    QTest::newRow("no file name") << noName << false;
    QByteArray badTime = whole;
    badTime.replace("2026-12-16T10:15:03.120", "yesterday");
    QTest::newRow("no time") << badTime << false;
}

void TestRecovery::recoveryFileFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    RecoveryFile::Contents contents;
    contents.filePath = QStringLiteral("untouched");
    QCOMPARE(RecoveryFile::decode(bytes, &contents), accepted);
    if (!accepted) {
        QCOMPARE(contents.filePath, QStringLiteral("untouched"));
        return;
    }
    QCOMPARE(contents.image, defaultRecordImage());
    QCOMPARE(contents.filePath, QStringLiteral("/home/me/my rig \"live\".talox"));
    QCOMPARE(contents.written, QDateTime(QDate(2026, 12, 16), QTime(10, 15, 3, 120)));
}

QByteArray TestRecovery::startEditingChild(QProcess &child, const QString &file,
                                           const QString &pageName)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        environment.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kChildSwitch), file, pageName});
    if (!EventWait::until(
            [&] { return child.canReadLine() || child.state() == QProcess::NotRunning; },
            kChildStartMs))
        return QByteArray();
    return QByteArray::fromHex(child.readLine().trimmed());
}

void TestRecovery::killedEditor_data()
{
    QTest::addColumn<bool>("saved"); // the edits belong to a file
    QTest::addColumn<bool>("killed"); // else the first editor still runs
    QTest::addColumn<int>("answer"); // the button, or none
    QTest::newRow("killed, restored") << true << true << int(QMessageBox::Yes);
    QTest::newRow("killed, never saved, restored") << false << true << int(QMessageBox::Yes);
    QTest::newRow("killed, declined: moved to the backups") << true << true << int(QMessageBox::No);
    QTest::newRow("still running: not offered") << true << false << int(QMessageBox::NoButton);
}

void TestRecovery::killedEditor()
{
    QFETCH(bool, saved);
    QFETCH(bool, killed);
    QFETCH(int, answer);

    QString file;
    if (saved) {
        file = scratch.filePath(QStringLiteral("my rig.talox"));
        ConfigRecord r;
        r.makeBlank();
        QVERIFY(r.loadImage(BuiltinConfigs::defaultImage()));
        QVERIFY(ConfigFile::write(file, r));
    }
    QProcess child;
    const QByteArray edited = startEditingChild(child, file, QStringLiteral("UNSAVED"));
    QVERIFY2(edited.size() == ConfigLayout::kImageSize, "the first editor did not start");
    QCOMPARE(recoveryFiles().size(), 1);
    if (killed) {
        QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
        QVERIFY(child.waitForFinished());
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

    // And an editor that ended badly with nothing unsaved left its lock.
    const QString strayLock = RecoveryFile::lockPath(RecoveryFile::defaultFolder(),
                                                     QStringLiteral("editor-999999999-0"));
    QFile lock(strayLock);
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.write("999999999\ntst_recovery\n\n");
    lock.close();

    // The editor starts again.
    QString question;
    if (answer != QMessageBox::NoButton) {
        TestSupport::clickMessageBoxButton(QMessageBox::StandardButton(answer), &question);
    }
    auto w = window();
    ConfigDocument &document = probe(*w).document();
    const QByteArray started = document.record().image();
    // The offer comes once the window is painted; this runs after it.
    bool afterOffer = false;
    AfterFirstFrame::call(w.get(), [&] { afterOffer = true; });
    QVERIFY(EventWait::until([&] { return afterOffer; }));

    if (!killed) {
        // A running editor's edits are its own: nothing was asked.
        QCOMPARE(document.record().image(), started);
        QCOMPARE(recoveryFiles().size(), 1);
        child.kill();
        QVERIFY(child.waitForFinished());
        return;
    }
    const QString shownFile
        = saved ? QDir::toNativeSeparators(file) : QStringLiteral("a configuration never saved");
    QVERIFY2(question.startsWith(QStringLiteral("Unsaved changes to ") + shownFile
                                 + QStringLiteral(" from ")),
             qPrintable(question));
    QVERIFY2(question.endsWith(QStringLiteral(" can be restored. Restore them?")),
             qPrintable(question));
    // The left-over file is settled either way; only this editor's lock stays.
    QVERIFY(recoveryFiles().isEmpty());
    QCOMPARE(QDir(RecoveryFile::defaultFolder()).entryList({QStringLiteral("*.lock")}).size(), 1);
    QVERIFY(!QFile::exists(strayLock));

    if (answer == QMessageBox::Yes) {
        // The exact bytes, their file and the modified mark, as one step.
        QCOMPARE(document.record().image(), edited);
        QCOMPARE(document.filePath(), file);
        QVERIFY(document.isModified());
        QVERIFY(w->windowTitle().contains(QLatin1Char('*')));
        QCOMPARE(probe(*w).history().stack()->undoText(),
                 QStringLiteral("Restore unsaved changes"));
        // And they are kept for recovery again by this editor.
        QSignalSpy written(&keeper(*w), &RecoveryKeeper::written);
        clock->advance(RecoveryKeeper::kWriteDelayMs);
        QVERIFY(written.wait());
        QCOMPARE(recoveryFiles().size(), 1);
    } else {
        QCOMPARE(document.record().image(), started);
        QVERIFY(!document.isModified());
        const QVector<BackupStore::Entry> copies
            = BackupStore(BackupStore::defaultFolder()).entries();
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.first().occasion, BackupStore::Occasion::UnsavedChanges);
        QCOMPARE(readAll(copies.first().path), edited);
    }
}

int main(int argc, char *argv[])
{
    if (argc >= 4 && qstrcmp(argv[1], kChildSwitch) == 0)
        return runEditingChild(argc, argv);
    QApplication app(argc, argv);
    TestRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"

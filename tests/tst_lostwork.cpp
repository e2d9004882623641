// Failures that must lose nothing: a configuration saved onto a full file
// system or into a folder that became read-only, and an update installed onto
// a full file system or watched while it swaps the program file.
//
// The full and read-only file systems are small tmpfs mounts made by the test
// itself, which needs root; without it those cases are skipped (a read-only
// folder is then made with its permissions).

#include "editor/configfilecommands.h"
#include "app/mainwindow.h"

#include "firmware/programinstaller.h"
#include "testsupport.h"
#include "windowfixture.h"
#include "windowprobe.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

constexpr int kSmallFileSystemBytes = 64 * 1024;
constexpr int kFillChunkBytes = 4096;
constexpr int kProgramBytes = 24 * 1024;
constexpr int kNewProgramBytes = 48 * 1024;
const char kProgramName[] = "TALOXEdit";

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray programBytes(int size, char fill)
{
    QByteArray bytes(size, fill);
    bytes.replace(0, 4,
                  "\x7F"
                  "ELF");
    return bytes;
}

QStringList logLines(MainWindow &w)
{
    return probe(w).logView()->toPlainText().split(QLatin1Char('\n'));
}

// A small tmpfs mounted on a fresh folder for the life of the object.
class SmallFileSystem
{
public:
    SmallFileSystem()
    {
        if (!base.isValid())
            return;
        folder = base.filePath(QStringLiteral("mnt"));
        if (!QDir().mkpath(folder))
            return;
        const QByteArray options = "size=" + QByteArray::number(kSmallFileSystemBytes);
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData())
            != 0) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted = true;
    }
    ~SmallFileSystem()
    {
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    // Writes a filler file until no byte more fits.
    bool fill()
    {
        QFile filler(folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray chunk(kFillChunkBytes, 'f');
        while (filler.write(chunk) == chunk.size()) { }
        // The last bytes: one at a time.
        while (filler.write("f", 1) == 1) { }
        return true;
    }
    bool makeReadOnly()
    {
        return ::mount(nullptr, QFile::encodeName(folder).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY, nullptr)
            == 0;
    }

    QTemporaryDir base;
    QString folder;
    QString failure;
    bool mounted = false;
};

// Watches a folder with inotify and replays its events: whether the name was
// ever absent (removed or moved away) since the watch started.
class NameWatch
{
public:
    NameWatch(const QString &folder, const QString &name)
        : name(QFile::encodeName(name))
    {
        fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd >= 0)
            ::inotify_add_watch(fd, QFile::encodeName(folder).constData(),
                                IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO);
    }
    ~NameWatch()
    {
        if (fd >= 0)
            ::close(fd);
    }
    NameWatch(const NameWatch &) = delete;
    NameWatch &operator=(const NameWatch &) = delete;

    bool isValid() const { return fd >= 0; }

    // Reads the queued events; true when the name went missing at any point.
    bool wasEverAbsent()
    {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t length = ::read(fd, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                if (event->len > 0 && name == event->name) {
                    events << QByteArray::number(event->mask, 16);
                    if (event->mask & (IN_DELETE | IN_MOVED_FROM))
                        absent = true;
                }
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        return absent;
    }

    QByteArrayList events;

private:
    int fd = -1;
    QByteArray name;
    bool absent = false;
};

// The swap as it was done before: the program renamed away, then the new file
// renamed to its name. The watch must see the moment between the two.
class TwoRenameInstaller : public ProgramInstaller
{
public:
    using ProgramInstaller::ProgramInstaller;

protected:
    bool keepRollbackCopy(const QString &from, const QString &to) override
    {
        return QFile::rename(from, to);
    }
};

} // namespace

class TestLostWork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase() { fixture.tearDown(); }

    void saveFailureLosesNothing_data();
    void saveFailureLosesNothing();
    void updateOntoFullFileSystem();
    void swapAlwaysLeavesAProgram_data();
    void swapAlwaysLeavesAProgram();

private:
    MainWindow &w() { return fixture.window(); }
    WindowFixture fixture;
};

void TestLostWork::initTestCase()
{
    fixture.setUp();
}

void TestLostWork::init()
{
    fixture.reset();
}

void TestLostWork::saveFailureLosesNothing_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("full file system, save") << "full" << false;
    QTest::newRow("full file system, save as") << "full" << true;
    QTest::newRow("read-only folder, save") << "read-only" << false;
    QTest::newRow("read-only folder, save as") << "read-only" << true;
}

void TestLostWork::saveFailureLosesNothing()
{
    QFETCH(QString, failure);
    QFETCH(bool, saveAs);

    const bool root = ::geteuid() == 0;
    std::unique_ptr<SmallFileSystem> fileSystem;
    QTemporaryDir plainFolder;
    QString folder;
    if (root) {
        fileSystem = std::make_unique<SmallFileSystem>();
        if (!fileSystem->mounted)
            QSKIP(qPrintable(QStringLiteral("Could not mount a small tmpfs (%1): the full and "
                                            "read-only file systems are not tested")
                                 .arg(fileSystem->failure)));
        folder = fileSystem->folder;
    } else {
        if (failure == QLatin1String("full"))
            QSKIP("Not run as root: no small tmpfs can be mounted to fill up, so saving onto a "
                  "full file system is not tested");
        QVERIFY(plainFolder.isValid());
        folder = plainFolder.path();
    }

    // A saved configuration, loaded and then edited.
    const QString path = folder + QStringLiteral("/rig.talox");
    const QByteArray onDisk = probe(w()).record().image();
    QVERIFY(writeAll(path, onDisk));
    TestSupport::answerFileDialog(path);
    probe(w()).fileCommands().loadConfiguration();
    QCOMPARE(probe(w()).currentFile(), path);
    probe(w()).changeRecord([](ConfigRecord &r) { r.pages[2].controls[4].block = 123; });
    probe(w()).setModified(true);
    const QByteArray edited = probe(w()).record().image();

    if (failure == QLatin1String("full")) {
        QVERIFY(fileSystem->fill());
    } else if (root) {
        QVERIFY(fileSystem->makeReadOnly());
    } else {
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    QString boxTitle;
    QString boxText;
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    auto answerBox = [&]() {
        TestSupport::answerNextModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box) {
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                return;
            }
            boxTitle = box->windowTitle();
            boxText = box->text();
            boxIcon = box->icon();
            box->accept();
        });
    };
    bool saved = true;
    const QString other = folder + QStringLiteral("/other.talox");
    if (saveAs) {
        // Save As onto another name in the same folder: the file dialog
        // first, then the failure's message box.
        TestSupport::answerNextModal([&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog) {
                if (auto *other = qobject_cast<QDialog *>(modal))
                    other->reject();
                return;
            }
            dialog->selectFile(other);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            answerBox();
        });
        saved = probe(w()).fileCommands().saveAsConfiguration();
        QVERIFY(!QFileInfo::exists(other));
    } else {
        answerBox();
        saved = probe(w()).fileCommands().saveConfiguration();
    }
    if (!root)
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QVERIFY(!saved);
    // The file on disk is whole and unchanged, the edit is still there.
    QCOMPARE(readAll(path), onDisk);
    QVERIFY(probe(w()).isModified());
    QCOMPARE(probe(w()).currentFile(), path);
    QCOMPARE(probe(w()).record().image(), edited);
    // No temporary file was left beside it.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("filler"));
    QCOMPARE(left, QStringList{QStringLiteral("rig.talox")});

    // The log and a message box say why.
    // The system's words for the cause (Qt checks the file's access before
    // writing: "... is not writable" on a read-only file system).
    const QStringList reasons = failure == QLatin1String("full")
        ? QStringList{QStringLiteral("No space left on device")}
        : QStringList{QStringLiteral("Read-only file system"), QStringLiteral("not writable"),
                      QStringLiteral("Permission denied")};
    auto givesReason = [&reasons](const QString &text) {
        return std::any_of(reasons.begin(), reasons.end(),
                           [&text](const QString &reason) { return text.contains(reason); });
    };
    const QStringList lines = logLines(w());
    const QString target = saveAs ? other : path;
    QCOMPARE(lines.value(lines.size() - 2), QStringLiteral("Error writing file ") + target);
    QVERIFY2(givesReason(lines.last()), qPrintable(lines.last()));
    QCOMPARE(boxIcon, QMessageBox::Warning);
    QCOMPARE(boxTitle, QStringLiteral("Configuration not saved"));
    QVERIFY2(givesReason(boxText), qPrintable(boxText));
    QVERIFY2(boxText.contains(target), qPrintable(boxText));
}

// The downloaded program does not fit: the program stays whole, nothing is
// left half-written beside it.
void TestLostWork::updateOntoFullFileSystem()
{
    if (::geteuid() != 0)
        QSKIP("Not run as root: no small tmpfs can be mounted to fill up, so installing an "
              "update onto a full file system is not tested");
    SmallFileSystem fileSystem;
    if (!fileSystem.mounted)
        QSKIP(qPrintable(
            QStringLiteral("Could not mount a small tmpfs (%1)").arg(fileSystem.failure)));
    const QString program = fileSystem.folder + QLatin1Char('/') + QLatin1String(kProgramName);
    const QByteArray original = programBytes(kProgramBytes, 'o');
    QVERIFY(writeAll(program, original));
    QVERIFY(fileSystem.fill());

    NameWatch watch(fileSystem.folder, QLatin1String(kProgramName));
    QVERIFY(watch.isValid());
    ProgramInstaller installer(program);
    QCOMPARE(installer.install(programBytes(kNewProgramBytes, 'n')),
             ProgramInstaller::CouldNotWrite);
    QVERIFY2(!watch.wasEverAbsent(), watch.events.join(' ').constData());
    QCOMPARE(readAll(program), original);
    QVERIFY(!QFileInfo::exists(installer.newProgramPath()));
    QVERIFY(!QFileInfo::exists(installer.oldProgramPath()));
}

void TestLostWork::swapAlwaysLeavesAProgram_data()
{
    QTest::addColumn<bool>("twoRenames");
    QTest::addColumn<bool>("earlierOld");
    QTest::newRow("update") << false << false;
    QTest::newRow("update over an earlier _old") << false << true;
    // The check itself: the earlier two-rename swap is caught.
    QTest::newRow("two renames are seen") << true << false;
}

void TestLostWork::swapAlwaysLeavesAProgram()
{
    QFETCH(bool, twoRenames);
    QFETCH(bool, earlierOld);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(QLatin1String(kProgramName));
    const QByteArray original = programBytes(kProgramBytes, 'o');
    QVERIFY(writeAll(program, original));
    if (earlierOld)
        QVERIFY(writeAll(program + QStringLiteral("_old"), "older"));
    const QByteArray fresh = programBytes(kNewProgramBytes, 'n');

    NameWatch watch(folder.path(), QLatin1String(kProgramName));
    QVERIFY(watch.isValid());
    std::unique_ptr<ProgramInstaller> installer = twoRenames
        ? std::make_unique<TwoRenameInstaller>(program)
        : std::make_unique<ProgramInstaller>(program);
    QCOMPARE(installer->install(fresh), ProgramInstaller::Installed);

    QCOMPARE(watch.wasEverAbsent(), twoRenames);
    QCOMPARE(readAll(program), fresh);
    QCOMPARE(readAll(installer->oldProgramPath()), original);
    QVERIFY(!QFileInfo::exists(installer->newProgramPath()));
    QVERIFY(QFileInfo(program).isExecutable());
}

QTEST_MAIN(TestLostWork)
#include "tst_lostwork.moc"

// The backups folder and the recovery folder take only what the editor wrote
// there: whatever else turns up under their names (links, FIFOs, folders,
// names the editor never gives) is not listed, read, written through or
// removed, and nothing of it can hold the editor.

#include "config/activityreport.h"
#include "config/backupstore.h"
#include "config/builtinconfigs.h"
#include "config/configdocument.h"
#include "config/configrecord.h"
#include "config/privatefile.h"
#include "config/recoveryfile.h"
#include "config/userrequest.h"
#include "controller/controllerbackups.h"
#include "editor/recoverykeeper.h"
#include "manualclock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The time of the copies the tests store.
const QDateTime kNow(QDate(2026, 12, 16), QTime(10, 15, 3, 120));
// kNow written in the stamp format of the copies' names, milliseconds last. The two constants must
// change together, as the expected names are built from this text while store() is given kNow.
const char *const kStamp = "2026-12-16_10-15-03-120";
// What the folders' odd entries point to, outside them.
const char *const kOutsideFile = "outside.talox";
// Created by init(). No test opens its other end, so an ordinary blocking open of it, directly or
// through a link, would not return.
const char *const kOutsideFifo = "fifo";
// Nothing creates this name. It is the target of the dangling links, so if it exists after a test,
// something was written through such a link.
const char *const kOutsideAbsent = "absent";
const char *const kOutsideContent = "the outside file";

// `rest` follows the milliseconds directly, so it carries its own separator: "-2_read.talox" gives
// "2026-12-16_10-15-03-120-2_read.talox", and "_read.talox" gives the name without a count.
QString stamped(const char *rest)
{
    return QLatin1String(kStamp) + QLatin1String(rest);
}

// The content is derived from the name, so no two planted copies are alike and a row can state the
// newest copy's content without reading it.
QByteArray copyContent(const QString &name)
{
    return "copy " + name.toUtf8();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// A file that cannot be opened reads as empty, so the result alone does not tell the two cases
// apart.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An entry as lstat sees it: its type, and what a link names or a file holds.
QString describe(const QString &path)
{
    // Links are settled first and reported by their target, so a link is never followed to what it
    // points to, and a dangling one still differs from a missing entry.
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link ") + info.symLinkTarget();
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("none");
    // The special types have to be sorted out before readFile() below: opening a FIFO for reading
    // blocks until a writer appears.
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("fifo");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("file ") + QString::fromUtf8(readFile(path));
}

// Every entry of `folder` (hidden ones too), described.
QMap<QString, QString> snapshot(const QString &folder)
{
    // Sorted by name, so two snapshots compare equal whatever order the folder lists its entries
    // in.
    QMap<QString, QString> entries;
    const QDir dir(folder);
    // QDir::System is what brings in FIFOs, sockets and dangling links. Without it the snapshots
    // would miss just the entries these tests are about.
    const QStringList names
        = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        entries.insert(name, describe(dir.filePath(name)));
    return entries;
}

// Plants "kind:name" in `folder`; `outside` holds what links point to.
// kinds: copy (a regular file), link-fifo, link-outside, dangling, fifo,
// folder, socket.
bool plant(const QString &folder, const QString &outside, const QString &planting)
{
    const QString kind = planting.section(QLatin1Char(':'), 0, 0);
    // Everything after the first colon is the name, so a name could itself hold a colon.
    const QString name = planting.section(QLatin1Char(':'), 1);
    const QString path = QDir(folder).filePath(name);
    const QDir out(outside);
    if (kind == QLatin1String("copy"))
        return writeFile(path, copyContent(name));
    if (kind == QLatin1String("link-fifo"))
        return QFile::link(out.filePath(QLatin1String(kOutsideFifo)), path);
    if (kind == QLatin1String("link-outside"))
        return QFile::link(out.filePath(QLatin1String(kOutsideFile)), path);
    if (kind == QLatin1String("dangling"))
        return QFile::link(out.filePath(QLatin1String(kOutsideAbsent)), path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    if (kind == QLatin1String("socket")) {
        // Bound, then closed: the socket's entry stays.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // This inner `name` hides the outer one and holds the whole encoded path, because bind()
        // creates the entry at the path given in the address.
        const QByteArray name = QFile::encodeName(path);
        // The `>=` keeps one byte of sun_path for the terminating NUL, which the zero-initialized
        // address already holds. With a sun_path of 108 bytes, a path of 107 fits and one of 108
        // is refused.
        if (name.size() >= int(sizeof address.sun_path))
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound
            = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        if (fd >= 0)
            ::close(fd);
        return bound;
    }
    // An unknown kind fails the caller's QVERIFY, so a misspelt row cannot pass with nothing
    // planted. "valid" and "link-valid" are handled in recoveryFolderContents() and do not come
    // here.
    return false;
}

// What the recovery folder's owner tells the editor: the log and the
// questions, answered with `answer`.
// What the part under test reports, recorded; its questions are answered
// at once with `answer`.
class RecordingReport : public ActivityReport
{
public:
    RecordingReport()
    {
        connect(this, &ActivityReport::logAppended, this,
                [this](const QString &line) { log << line; });
        // The text is recorded before the answer is given, so nothing here touches the request
        // once it has been answered.
        connect(this, &ActivityReport::requested, this, [this](UserRequest *request) {
            questions << request->text();
            request->answer(answer);
        });
    }

    QStringList log;
    QStringList questions;
    // Read at the moment of each request, so a test can change it between two questions.
    UserRequest::Button answer = UserRequest::Yes;
};
} // namespace

// Each function with a namesake ending in _data runs once per row of it. The tests share only the
// two folders, and they judge by comparing snapshots of these from before and after the call under
// test.
class TestBackupStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void backupFolderContents_data();
    void backupFolderContents();
    void pruningTakesOnlyCopies();
    void parseFileName_data();
    void parseFileName();
    void readCopy_data();
    void readCopy();
    void pendingRestore_data();
    void pendingRestore();

    void recoveryFolderContents_data();
    void recoveryFolderContents();
    void recoveryFileNeverWrittenThroughALink();

private:
    // The folder handed to the part under test; `outside` holds what the planted links point to
    // and has to stay unchanged throughout.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QTemporaryDir> outside;
};

// Qt Test calls this before every test function and again for each data row. Assigning a new
// QTemporaryDir destroys the previous one, which removes its folder, so no row sees the entries of
// another.
void TestBackupStore::init()
{
    folder = std::make_unique<QTemporaryDir>();
    outside = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(outside->isValid());
    QVERIFY(writeFile(outside->filePath(QLatin1String(kOutsideFile)), kOutsideContent));
    QCOMPARE(::mkfifo(QFile::encodeName(outside->filePath(QLatin1String(kOutsideFifo))).constData(),
                      0600),
             0);
}

// `listed` leaves out every planted entry that must be ignored. `stored` is the new file's name,
// the existing copy's name when the image equals the newest copy, or empty when storing fails.
void TestBackupStore::backupFolderContents_data()
{
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QStringList>("listed"); // entries(), newest first
    QTest::addColumn<QByteArray>("image"); // then stored at kNow
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stored"); // the outcome's file name

    // One day before kNow and one day after it. An entry named `newer` would therefore be the
    // newest copy if it were accepted.
    const QString older = QStringLiteral("2026-12-15_09-00-00-000_read.talox");
    const QString newer = QStringLiteral("2026-12-17_09-00-00-000_read.talox");
    const QString plain = stamped("_read.talox");
    const QString second = stamped("-2_read.talox");
    const int stored = BackupStore::Outcome::Stored;

    // Counts 1 (no count in the name), 2 and 10 share one stamp, so the next is 11, although the
    // 10 belongs to another occasion. The order is numeric: compared as text, "-2" would come out
    // newer than "-10".
    QTest::newRow("copies: listed newest first, the next count")
        << QStringList{QStringLiteral("copy:") + older, QStringLiteral("copy:") + plain,
                       QStringLiteral("copy:") + second,
                       QStringLiteral("copy:") + stamped("-10_before-send.talox")}
        << QStringList{stamped("-10_before-send.talox"), second, plain, older} << QByteArray("new")
        << stored << stamped("-11_read.talox");
    // The image equals the content of `newer`, so no file is written and the outcome names the
    // existing copy.
    QTest::newRow("identical to the newest copy")
        << QStringList{QStringLiteral("copy:") + older, QStringLiteral("copy:") + newer}
        << QStringList{newer, older} << copyContent(newer)
        << int(BackupStore::Outcome::SameAsNewest) << newer;
    // Storing compares the image with the newest copy. Taking this link for that copy would mean
    // opening a FIFO, so the comparison has to fall to `older`, whose content differs from "new".
    QTest::newRow("newest is a link to a FIFO")
        << QStringList{QStringLiteral("copy:") + older, QStringLiteral("link-fifo:") + newer}
        << QStringList{older} << QByteArray("new") << stored << plain;
    QTest::newRow("newest is a FIFO")
        << QStringList{QStringLiteral("copy:") + older, QStringLiteral("fifo:") + newer}
        << QStringList{older} << QByteArray("new") << stored << plain;
    QTest::newRow("newest is a socket")
        << QStringList{QStringLiteral("copy:") + older, QStringLiteral("socket:") + newer}
        << QStringList{older} << QByteArray("new") << stored << plain;
    // The image is the very content of the outside file. If the link were followed, the outcome
    // would be SameAsNewest; expecting Stored shows that it was not.
    QTest::newRow("newest is a link to an outside file, stored anew")
        << QStringList{QStringLiteral("copy:") + older, QStringLiteral("link-outside:") + newer}
        << QStringList{older} << QByteArray(kOutsideContent) << stored << plain;
    // `plain` is count 1, so 2 comes next, but the link occupies that name. An existence test that
    // follows links would call the name free, hence the expected 3.
    QTest::newRow("a dangling link has the next copy's name")
        << QStringList{QStringLiteral("copy:") + plain, QStringLiteral("dangling:") + second}
        << QStringList{plain} << QByteArray("new") << stored << stamped("-3_read.talox");
    QTest::newRow("a dangling link has the first copy's name")
        << QStringList{QStringLiteral("dangling:") + plain} << QStringList() << QByteArray("new")
        << stored << second;
    QTest::newRow("a link to an outside file has the next copy's name")
        << QStringList{QStringLiteral("link-outside:") + plain} << QStringList()
        << QByteArray("new") << stored << second;
    // Both names are taken by folders, so neither is listed, yet both are skipped when a free name
    // is sought: 1 and 2 are occupied and the copy becomes 3.
    QTest::newRow("a folder has the next copy's name")
        << QStringList{QStringLiteral("folder:") + plain, QStringLiteral("folder:") + second}
        << QStringList() << QByteArray("new") << stored << stamped("-3_read.talox");
    // The largest 32-bit int, where adding one would overflow. With its ten digits the name is not
    // one of the store's, so it does not influence the count and the copy gets the plain name.
    QTest::newRow("a count of 2147483647")
        << QStringList{QStringLiteral("copy:") + stamped("-2147483647_read.talox")} << QStringList()
        << QByteArray("new") << stored << plain;
    // Nine digits are the most a count may have. The next one, 1000000000, would be a name the
    // store itself does not accept, so storing fails and the folder stays as it was.
    QTest::newRow("the largest count: no next name")
        << QStringList{QStringLiteral("copy:") + stamped("-999999999_read.talox")}
        << QStringList{stamped("-999999999_read.talox")} << QByteArray("new")
        << int(BackupStore::Outcome::Failed) << QString();
    // Each name misses the written form in one detail, such as a count of 0 or 1, a leading zero,
    // too many digits, a two-digit millisecond part, digits outside ASCII or a 30th of February.
    // The plain name as outcome shows that none of them raised the count.
    QTest::newRow("names never written")
        << QStringList{QStringLiteral("copy:") + stamped("-01_read.talox"),
                       QStringLiteral("copy:") + stamped("-0_read.talox"),
                       QStringLiteral("copy:") + stamped("-1_read.talox"),
                       QStringLiteral("copy:") + stamped("-12345678901_read.talox"),
                       QStringLiteral("copy:") + stamped("-1000000000_read.talox"),
                       QStringLiteral("copy:") + stamped("_reading.talox"),
                       QStringLiteral("copy:") + stamped("_read.talox~"),
                       QStringLiteral("copy:") + stamped("_read.TALOX"),
                       QStringLiteral("copy:2026-12-16_10-15-03-12_read.talox"),
                       QStringLiteral("copy:")
                           + QString::fromUtf8("٢٠٢٦-12-16_10-15-03-120_read.talox"),
                       QStringLiteral("copy:2026-02-30_10-15-03-120_read.talox"),
                       QStringLiteral("copy:pending-restore.talox")}
        << QStringList() << QByteArray("new") << stored << plain;
}

void TestBackupStore::backupFolderContents()
{
    QFETCH(QStringList, planted);
    QFETCH(QStringList, listed);
    QFETCH(QByteArray, image);
    QFETCH(int, status);
    QFETCH(QString, stored);

    for (const QString &planting : planted)
        QVERIFY2(plant(folder->path(), outside->path(), planting), qPrintable(planting));
    // Taken before the store exists, so a change made by its constructor or by entries() would
    // show as well.
    const QMap<QString, QString> before = snapshot(folder->path());
    const QMap<QString, QString> outsideBefore = snapshot(outside->path());

    BackupStore store(folder->path());
    QStringList names;
    for (const BackupStore::Entry &entry : store.entries())
        names << QFileInfo(entry.path).fileName();
    QCOMPARE(names, listed);

    const BackupStore::Outcome outcome = store.store(image, BackupStore::Occasion::Read, kNow);
    QCOMPARE(int(outcome.status), status);
    QCOMPARE(QFileInfo(outcome.path).fileName(), stored);
    if (status == BackupStore::Outcome::Failed)
        QVERIFY(!outcome.reason.isEmpty());

    // Nothing planted changed, nothing outside changed or appeared.
    QMap<QString, QString> after = snapshot(folder->path());
    // take() removes the new copy from `after`, which leaves exactly what was there before for the
    // comparison that serves all three outcomes.
    if (status == BackupStore::Outcome::Stored) {
        QVERIFY(!before.contains(stored));
        QCOMPARE(after.take(stored), QStringLiteral("file ") + QString::fromUtf8(image));
        // Mode 0600. Qt reports the owner's rights a second time as those of the current user, so
        // both pairs of flags are expected.
        QCOMPARE(QFileInfo(outcome.path).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                     | QFileDevice::WriteUser);
        names.clear();
        for (const BackupStore::Entry &entry : store.entries())
            names << QFileInfo(entry.path).fileName();
        // Holds because no listed copy in the Stored rows is later than kNow. A new row that lists
        // a later copy and stores another image would need a different order here.
        QCOMPARE(names, QStringList{stored} + listed);
    }
    QCOMPARE(after, before);
    QCOMPARE(snapshot(outside->path()), outsideBefore);
}

void TestBackupStore::pruningTakesOnlyCopies()
{
    // More copies than are kept, all old: the oldest go, and only they.
    const int copies = BackupStore::kKeepCount + 3;
    // Years before kNow and one minute apart, so every copy has its own stamp and needs no count.
    QDateTime taken(QDate(2020, 1, 1), QTime(12, 0));
    QStringList copyNames;
    for (int i = 0; i < copies; ++i, taken = taken.addSecs(60)) {
        const QString name = taken.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss-zzz"))
            + QLatin1String("_read.talox");
        QVERIFY(plant(folder->path(), outside->path(), QStringLiteral("copy:") + name));
        // Newest first, the order of entries(). The three copies to be pruned, taken at 12:00,
        // 12:01 and 12:02, therefore end up at the back of the list.
        copyNames.prepend(name);
    }
    // Older still, under the copies' names: what the store did not write.
    const QStringList foreign{
        QStringLiteral("link-outside:2019-01-01_00-00-00-000_read.talox"),
        QStringLiteral("dangling:2019-01-01_00-00-00-001_read.talox"),
        QStringLiteral("link-fifo:2019-01-01_00-00-00-002_read.talox"),
        QStringLiteral("fifo:2019-01-01_00-00-00-003_read.talox"),
        QStringLiteral("folder:2019-01-01_00-00-00-004_read.talox"),
        QStringLiteral("socket:2019-01-01_00-00-00-006_read.talox"),
        QStringLiteral("copy:2019-01-01_00-00-00-005-01_read.talox"),
        QStringLiteral("copy:notes.txt"),
    };
    // All but notes.txt carry stamps older than any copy, so pruning by name and age alone would
    // reach for them first.
    for (const QString &planting : foreign)
        QVERIFY2(plant(folder->path(), outside->path(), planting), qPrintable(planting));
    const QMap<QString, QString> outsideBefore = snapshot(outside->path());
    QMap<QString, QString> expected = snapshot(folder->path());
    // mid() skips the kKeepCount newest names. What remains is the three oldest copies, the only
    // entries that may disappear.
    for (const QString &name : copyNames.mid(BackupStore::kKeepCount))
        expected.remove(name);

    BackupStore store(folder->path());
    // The return value counts the removed copies, three here. The entries passed over must not be
    // included.
    QCOMPARE(store.prune(kNow), copies - BackupStore::kKeepCount);
    QCOMPARE(snapshot(folder->path()), expected);
    QCOMPARE(snapshot(outside->path()), outsideBefore);
    QCOMPARE(store.entries().size(), int(BackupStore::kKeepCount));
}

// The sequence of a refused name is a mere filler, as parseFileName() compares it only for
// accepted ones.
void TestBackupStore::parseFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("sequence");
    QTest::newRow("first") << stamped("_read.talox") << true << 1;
    QTest::newRow("second") << stamped("-2_before-send.talox") << true << 2;
    QTest::newRow("nine digits") << stamped("-999999999_read.talox") << true << 999999999;
    // The first copy is written without a count, so "-1" would be a second spelling of the same
    // copy. Refusing it keeps one name for each copy.
    QTest::newRow("count 1") << stamped("-1_read.talox") << false << 0;
    QTest::newRow("count 0") << stamped("-0_read.talox") << false << 0;
    QTest::newRow("leading zero") << stamped("-01_read.talox") << false << 0;
    // The value still fits an int, so it is the limit of nine digits that refuses it and not a
    // failed conversion.
    QTest::newRow("ten digits") << stamped("-2147483647_read.talox") << false << 0;
    QTest::newRow("eleven digits") << stamped("-12345678901_read.talox") << false << 0;
    // A plain QString::toInt() would accept "+2" as 2, so the characters themselves have to be
    // checked.
    QTest::newRow("a sign") << stamped("-+2_read.talox") << false << 0;
    QTest::newRow("another occasion") << stamped("_restored.talox") << false << 0;
}

void TestBackupStore::parseFileName()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QFETCH(int, sequence);
    BackupStore::Entry entry;
    QCOMPARE(BackupStore::parseFileName(name, &entry), accepted);
    if (accepted) {
        QCOMPARE(entry.sequence, sequence);
        // The milliseconds count too: a parser that dropped the 120 would fail here.
        QCOMPARE(entry.taken, kNow);
        // Exactly the name the store gives such a copy.
        QCOMPARE(BackupStore::fileName(entry.taken, entry.sequence, entry.occasion), name);
    }
}

void TestBackupStore::readCopy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("read");
    QTest::newRow("a copy") << QStringLiteral("image") << true;
    // The kinds "image", "long" and "link-image" are built in readCopy() itself, and the others go
    // through plant().
    QTest::newRow("too long") << QStringLiteral("long") << false;
    QTest::newRow("a link to an outside copy") << QStringLiteral("link-image") << false;
    QTest::newRow("a link to a FIFO") << QStringLiteral("link-fifo") << false;
    QTest::newRow("a FIFO") << QStringLiteral("fifo") << false;
    QTest::newRow("a folder") << QStringLiteral("folder") << false;
    QTest::newRow("a dangling link") << QStringLiteral("dangling") << false;
}

void TestBackupStore::readCopy()
{
    QFETCH(QString, kind);
    QFETCH(bool, read);
    const QByteArray image = BuiltinConfigs::defaultImage();
    const QString path = folder->filePath(stamped("_read.talox"));
    const QString outsideCopy = outside->filePath(QStringLiteral("copy.talox"));
    // A complete, valid image, so when the link to it is refused, that is because of the link and
    // not the content.
    QVERIFY(writeFile(outsideCopy, image));
    if (kind == QLatin1String("image"))
        QVERIFY(writeFile(path, image));
    else if (kind == QLatin1String("long"))
        QVERIFY(writeFile(path, image + QByteArray(ConfigLayout::kImageSize, 'x')));
    else if (kind == QLatin1String("link-image"))
        QVERIFY(QFile::link(outsideCopy, path));
    else
        QVERIFY(plant(folder->path(), outside->path(),
                      kind + QLatin1Char(':') + stamped("_read.talox")));
    ConfigRecord record;
    record.makeBlank();
    // The state to compare with after a refused read: readCopy() must leave the record as it was,
    // not half loaded.
    const QByteArray blank = record.image();
    QCOMPARE(BackupStore::readCopy(path, record), read);
    if (read) {
        // The expected record is loaded from the same image, so both sides are compared in the
        // form a record gives back.
        ConfigRecord expected;
        QVERIFY(expected.loadImage(image));
        QCOMPARE(record.image(), expected.image());
    } else {
        QCOMPARE(record.image(), blank);
    }
}

void TestBackupStore::pendingRestore_data()
{
    // What has the pending restore's name before one is kept.
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a FIFO") << QStringLiteral("link-fifo");
    QTest::newRow("a FIFO") << QStringLiteral("fifo");
    QTest::newRow("a dangling link") << QStringLiteral("dangling");
    QTest::newRow("a link to an outside file") << QStringLiteral("link-outside");
}

void TestBackupStore::pendingRestore()
{
    QFETCH(QString, kind);
    const QString name = QStringLiteral("pending-restore.talox");
    // Occupied before ControllerBackups is created, so the foreign entry is there from its first
    // look at the folder.
    QVERIFY(plant(folder->path(), outside->path(), kind + QLatin1Char(':') + name));
    const QMap<QString, QString> outsideBefore = snapshot(outside->path());
    ActivityReport report;
    QSignalSpy logged(&report, &ActivityReport::logAppended);
    ControllerBackups backups(report, folder->path());
    // The foreign entry must not pass for a pending restore, and the call has to return even when
    // a FIFO has the name.
    QVERIFY(backups.pendingRestore().isEmpty());

    // Kept: in a file of its own, not through the link.
    const QByteArray image
        = BuiltinConfigs::defaultImage().leftJustified(ConfigLayout::kImageSize, '\0', true);
    // The padded image is exactly kImageSize bytes long, so the next line can expect the same
    // bytes back.
    QVERIFY(backups.setPendingRestore(image));
    QCOMPARE(backups.pendingRestore(), image);
    QVERIFY(PrivateFile::isRegular(folder->filePath(name)));
    QCOMPARE(snapshot(outside->path()), outsideBefore);
    // Replacing an entry that is not the editor's counts as ordinary work and is not reported to
    // the user.
    QVERIFY(logged.isEmpty());

    // Cleared: the editor's file goes, what took its name later stays.
    backups.clearPendingRestore();
    QVERIFY(!QFileInfo::exists(folder->filePath(name)));
    // Creating a link or a FIFO fails on an existing name, so this also confirms that the name is
    // really free, which exists() cannot do for a dangling link.
    QVERIFY(plant(folder->path(), outside->path(), kind + QLatin1Char(':') + name));
    const QString planted = describe(folder->filePath(name));
    // Nothing is pending any more, so this second call must look at what has the name and leave it
    // there.
    backups.clearPendingRestore();
    QCOMPARE(describe(folder->filePath(name)), planted);
    QCOMPARE(snapshot(outside->path()), outsideBefore);
}

void TestBackupStore::recoveryFolderContents_data()
{
    QTest::addColumn<QStringList>("planted"); // kind:name; "valid" is a whole recovery file
    QTest::addColumn<bool>("offered"); // the left-over editor-999999990-0
    QTest::addColumn<bool>("logged");

    const QString file = QStringLiteral("editor-999999990-0.recovery");
    const QString lock = QStringLiteral("editor-999999990-0.lock");
    QTest::newRow("a left-over") << QStringList{QStringLiteral("valid:") + file} << true << false;
    QTest::newRow("a link to an outside left-over")
        << QStringList{QStringLiteral("link-valid:") + file} << false << false;
    QTest::newRow("a FIFO") << QStringList{QStringLiteral("fifo:") + file} << false << false;
    QTest::newRow("a link to a FIFO")
        << QStringList{QStringLiteral("link-fifo:") + file} << false << false;
    QTest::newRow("a folder") << QStringList{QStringLiteral("folder:") + file} << false << false;
    QTest::newRow("a socket") << QStringList{QStringLiteral("socket:") + file} << false << false;
    // The recovery file itself is valid. It is held back because its lock cannot be judged, and
    // the log tells the user so.
    QTest::newRow("its lock is a FIFO")
        << QStringList{QStringLiteral("valid:") + file, QStringLiteral("fifo:") + lock} << false
        << true;
    QTest::newRow("its lock is a link to a FIFO")
        << QStringList{QStringLiteral("valid:") + file, QStringLiteral("link-fifo:") + lock}
        << false << true;
    QTest::newRow("its lock is a dangling link")
        << QStringList{QStringLiteral("valid:") + file, QStringLiteral("dangling:") + lock} << false
        << true;
    // The contents are valid throughout, so only the names decide: no number, leading zeros, a
    // negative number, eleven digits, or nothing before the suffix.
    QTest::newRow("names never given")
        << QStringList{QStringLiteral("valid:other.recovery"),
                       QStringLiteral("valid:editor-0999999990-0.recovery"),
                       QStringLiteral("valid:editor-999999990-00.recovery"),
                       QStringLiteral("valid:editor--1-0.recovery"),
                       QStringLiteral("valid:editor-12345678901-0.recovery"),
                       QStringLiteral("valid:.recovery")}
        << false << false;
    // Locks without a recovery file. A clean-up of stale locks must neither open nor remove these,
    // and they are not worth a line in the log.
    QTest::newRow("stale locks that are links or FIFOs")
        << QStringList{QStringLiteral("link-outside:editor-999999991-0.lock"),
                       QStringLiteral("dangling:editor-999999992-0.lock"),
                       QStringLiteral("link-fifo:editor-999999993-0.lock"),
                       QStringLiteral("fifo:editor-999999994-0.lock")}
        << false << false;
}

void TestBackupStore::recoveryFolderContents()
{
    QFETCH(QStringList, planted);
    QFETCH(bool, offered);
    QFETCH(bool, logged);

    RecoveryFile::Contents contents;
    ConfigRecord record;
    record.makeBlank();
    QVERIFY(record.loadImage(BuiltinConfigs::defaultImage()));
    contents.image = record.image();
    contents.filePath = QStringLiteral("/home/me/rig.talox");
    contents.written = kNow;
    QVERIFY(writeFile(outside->filePath(QStringLiteral("valid.recovery")),
                      RecoveryFile::encode(contents)));
    const QString recovery = folder->filePath(QStringLiteral("recovery"));
    QVERIFY(QDir().mkpath(recovery));
    for (const QString &planting : planted) {
        const QString kind = planting.section(QLatin1Char(':'), 0, 0);
        const QString name = planting.section(QLatin1Char(':'), 1);
        const QString path = QDir(recovery).filePath(name);
        // plant() knows nothing of recovery files, so the two kinds that need an encoded one are
        // made here.
        if (kind == QLatin1String("valid"))
            QVERIFY(writeFile(path, RecoveryFile::encode(contents)));
        else if (kind == QLatin1String("link-valid"))
            QVERIFY(QFile::link(outside->filePath(QStringLiteral("valid.recovery")), path));
        else
            QVERIFY2(plant(recovery, outside->path(), planting), qPrintable(planting));
    }
    // Taken before the keeper exists, so it lacks the keeper's own lock, which must be gone again
    // by the last snapshot.
    QMap<QString, QString> expected = snapshot(recovery);
    if (offered)
        expected.remove(QStringLiteral("editor-999999990-0.recovery"));
    const QMap<QString, QString> outsideBefore = snapshot(outside->path());

    ConfigDocument document;
    RecordingReport services;
    ManualClock clock;
    BackupStore backups(folder->filePath(QStringLiteral("backups")));
    QStringList restored;
    {
        // The inner scope matters: the keeper has to be destroyed, and its lock with it, before
        // the folder is compared below.
        RecoveryKeeper keeper(document, services, &clock, recovery);
        keeper.waitForDisk();
        const QString own = QFileInfo(keeper.filePath()).completeBaseName();
        // A failing QCOMPARE in here leaves only the lambda, not the test function. Nothing is
        // appended to `restored` then, so the size check below fails as well.
        keeper.offerLeftOvers(backups, [&](const RecoveryFile::Contents &found) {
            QCOMPARE(found.filePath, contents.filePath);
            restored << found.filePath;
        });
        // The running editor's own base name must not turn up among the owners found in the
        // folder, or it could be taken for a left-over.
        QCOMPARE(RecoveryFile::owners(recovery).contains(own), false);
        QCOMPARE(restored.size(), offered ? 1 : 0);
        // RecordingReport answers Yes, so one offered file means one question and one restore.
        QCOMPARE(services.questions.size(), offered ? 1 : 0);
        // A restore is told in the log; a lock that is no lock too.
        QCOMPARE(services.log.size(), (offered ? 1 : 0) + (logged ? 1 : 0));
        QCOMPARE(services.log.filter(QStringLiteral("its lock is not a plain file")).size(),
                 logged ? 1 : 0);
    }
    // A left-over that was offered is settled; nothing else changed, and
    // this editor's lock went with it.
    const QMap<QString, QString> after = snapshot(recovery);
    QCOMPARE(after, expected);
    QCOMPARE(snapshot(outside->path()), outsideBefore);
}

void TestBackupStore::recoveryFileNeverWrittenThroughALink()
{
    const QString recovery = folder->filePath(QStringLiteral("recovery"));
    ConfigDocument document;
    RecordingReport services;
    ManualClock clock;
    RecoveryKeeper keeper(document, services, &clock, recovery);
    keeper.waitForDisk();
    const QString absent = outside->filePath(QLatin1String(kOutsideAbsent));
    // The link can be planted only now, as the keeper decides on its file's path. It takes that
    // path before the first write.
    QVERIFY(QFile::link(absent, keeper.filePath()));

    // Set up before the edit, so a signal sent early would still be recorded.
    QSignalSpy written(&keeper, &RecoveryKeeper::written);
    document.setPageName(0, QStringLiteral("EDITED"), QStringLiteral("Rename page"));
    QVERIFY(document.isModified());
    // The manual clock makes the write delay pass at once, without real waiting.
    clock.advance(RecoveryKeeper::kWriteDelayMs);
    // Runs the event loop until the signal comes. wait() counts only signals that arrive while it
    // runs, so the write must be reported after advance() has returned.
    QVERIFY(written.wait());
    QVERIFY(!QFileInfo::exists(absent));
    // The link has been replaced, not followed: the path now holds a file, and the check above
    // shows that its target was not created.
    QVERIFY(!QFileInfo(keeper.filePath()).isSymLink());
    RecoveryFile::Contents contents;
    QVERIFY(RecoveryFile::read(keeper.filePath(), &contents));
    // Compared with the document as edited, so a file holding the state before the renaming would
    // fail.
    QCOMPARE(contents.image, document.record().image());
    QCOMPARE(QFileInfo(keeper.filePath()).permissions(),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                 | QFileDevice::WriteUser);
}

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestBackupStore)
#include "tst_backupstore.moc"

// The editor's self-update without its window: reading the update
// definition, the signature check, the download of a signed program from a
// real HTTP server on 127.0.0.1, and the installation beside the program.

#include "firmware/programinstaller.h"
#include "firmware/selfreplacement.h"
#include "firmware/signaturesigner.h"
#include "firmware/signatureverifier.h"
#include "firmware/updateconstants.h"
#include "firmware/updatedefinition.h"
#include "firmware/updatedownload.h"
#include "httpserver.h"
#include "testpaths.h"

#include <QtTest>

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

// Needed for the response columns of download_data(): QTest::addColumn() and QFETCH take only
// types known to the meta-type system.
Q_DECLARE_METATYPE(HttpServer::Response)

namespace {
// Handed to appliesTo() as the running version, so the expected prompts do not depend on the
// version of the build.
const QString kRunning = QStringLiteral("1.5.4");
const QString kProgramPath = QStringLiteral("/TALOXEdit");
// The program's path with ".sig" added. The tests pass only the program's address to
// UpdateDownload and expect it to ask for this path by itself.
const QString kSignaturePath = QStringLiteral("/TALOXEdit.sig");
// Also the size limit in download_data(), so a body of 3000 bytes just fits and one of 3001 is too
// large.
constexpr int kProgramSize = 3000;
constexpr int kFinishWaitMs = 10000;
// Far below kFinishWaitMs, so a stalled transfer is given up by the download itself before the
// test stops waiting for it.
constexpr int kShortStallMs = 300;

// The element name of the platform this build does not serve.
QString otherPlatformElement()
{
    // Chosen by comparison with the build's own element name, so the tests run unchanged on either
    // platform. On Linux this gives TALOXEdit_win, elsewhere TALOXEdit_linux.
    return QLatin1String(UpdateDefinition::kElementName) == QLatin1String("TALOXEdit_linux")
        ? QStringLiteral("TALOXEdit_win")
        : QStringLiteral("TALOXEdit_linux");
}

// `entries` with every "%E" replaced by this platform's element name,
// wrapped in a root element.
QByteArray definitionFile(const QString &entries)
{
    // "%O" is replaced as well, by the other platform's name. On Linux `<%O version="1.5.5"/>`
    // thus becomes `<TALOXEdit_win version="1.5.5"/>`. The rest goes in unescaped and has to be
    // valid XML, except where a row wants it broken.
    QString text = entries;
    text.replace(QLatin1String("%E"), QLatin1String(UpdateDefinition::kElementName));
    text.replace(QLatin1String("%O"), otherPlatformElement());
    return (QStringLiteral("<?xml version=\"1.0\"?>\n<updates>") + text
            + QStringLiteral("</updates>\n"))
        .toUtf8();
}

// A repeatable pattern in which each byte is 7 above the one before, wrapped to eight bits: 'p'
// (112) gives 112, 119, 126, 133 and so on. Another seed shifts the whole row, so the contents for
// 'p' and 'q' differ in every byte.
QByteArray programBytes(int size, char seed = 'p')
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7);
    return bytes;
}

// The marker keeps a file that cannot be opened apart from an empty one, so a comparison with the
// expected contents fails visibly.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A short write counts as a failure too. The file is closed on return, so the caller can read or
// run it at once.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The file-system steps of the installer, any one of which can be made to fail.
class FaultyInstaller : public ProgramInstaller
{
public:
    // None lets every step through; installFailure() uses it when the obstacle is a real one on
    // the disk.
    enum Step { None, Write, MakeExecutable, RemoveOld, KeepRollback, RenameNew };
    FaultyInstaller(const QString &path, Step failing)
        : ProgramInstaller(path)
        , failing(failing)
    { }

protected:
    bool writeFile(const QString &path, const QByteArray &contents) override
    {
        // The && keeps the real step from running when it is the one to fail, so a failing step
        // leaves nothing behind on the disk. makeExecutable() and keepRollbackCopy() work the same
        // way.
        return failing != Write && ProgramInstaller::writeFile(path, contents);
    }
    bool makeExecutable(const QString &path) override
    {
        return failing != MakeExecutable && ProgramInstaller::makeExecutable(path);
    }
    bool removeFile(const QString &path) override
    {
        // Only the removal of the "_old" file fails. Other removals go through, so the installer
        // can still clear away its new file.
        if (failing == RemoveOld && path == oldProgramPath())
            return false;
        return ProgramInstaller::removeFile(path);
    }
    bool keepRollbackCopy(const QString &from, const QString &to) override
    {
        return failing != KeepRollback && ProgramInstaller::keepRollbackCopy(from, to);
    }
    bool renameFile(const QString &from, const QString &to) override
    {
        // Bound to the source path: only the move of the new file into place fails, and a rename
        // that brings the original back would still work.
        if (failing == RenameNew && from == newProgramPath())
            return false;
        return ProgramInstaller::renameFile(from, to);
    }

private:
    Step failing;
};
} // namespace

// The macro has to stand at global scope, outside the unnamed namespace that holds the type.
Q_DECLARE_METATYPE(FaultyInstaller::Step)

class TestUpdateCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void definitions_data();
    void definitions();
    void definitionAttributes();
    void definitionUrl_data();
    void definitionUrl();
    void downloadPage_data();
    void downloadPage();
    void selfReplacement_data();
    void selfReplacement();
    void selfReplacementOnDisk();

    void signature_data();
    void signature();
    void builtInKeyMatchesTestSigningKey();

    void download_data();
    void download();
    void downloadFollowsRedirection();
    void downloadOfInvalidAddress();
    void downloadDeletedWhileRunning();

    void install();
    void installWithoutEarlierProgram();
    void installWithoutPath();
    void installFailure_data();
    void installFailure();
    void removeOldProgram_data();
    void removeOldProgram();

    void signedProgramDownloadedAndInstalled();

private:
    // Shared by the downloads of the tests. It is a member, so it outlives the UpdateDownload
    // objects that hold a pointer to it.
    QNetworkAccessManager network;
    // Holds a key pair made for this run. Tests that use the built-in verifier need the key from
    // TestPaths instead.
    SignatureSigner signer;
};

void TestUpdateCore::initTestCase()
{
    // Lets QSignalSpy record the argument of UpdateDownload::finished, which download() reads
    // back.
    qRegisterMetaType<UpdateDownload::Outcome>();
    // The server is local; no proxy of the environment may come between.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // A new key for each run makes most signature and download tests independent of the key that
    // was built in.
    signer = SignatureSigner::generate();
    QVERIFY(signer.isValid());
}

// ---------------------------------------------------------------------------
// Update definition file

void TestUpdateCore::definitions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("current");
    // False expects parseList() to return no list at all, which is different from an empty list.
    QTest::addColumn<bool>("wellFormed");
    // The prompts of the applicable entries, in order.
    QTest::addColumn<QStringList>("prompts");

    const QString prompt155 = QStringLiteral("New tools\n Download 1.5.5 ?");
    QTest::newRow("applicable") << definitionFile(
        R"(<%E version="1.5.5" from_version="1.0.0" to_version="1.5.4" )"
        R"(info="New tools" url="http://x/a"/>)")
                                << kRunning << true << QStringList{prompt155};
    // 1.5.4 lies within both bounds, so only the offered version, which is not newer than the
    // running one, rules the entry out.
    QTest::newRow("same version") << definitionFile(
        R"(<%E version="1.5.4" from_version="1.0.0" to_version="1.5.4"/>)")
                                  << kRunning << true << QStringList{};
    QTest::newRow("older version")
        << definitionFile(R"(<%E version="1.5.3" from_version="1.0.0" to_version="1.5.4"/>)")
        << kRunning << true << QStringList{};
    // The offered 1.6 is newer, but the running 1.5.4 is above the upper bound 1.5.3. The next row
    // misses the lower bound in the same way.
    QTest::newRow("running above to_version")
        << definitionFile(R"(<%E version="1.6" from_version="1.0.0" to_version="1.5.3"/>)")
        << kRunning << true << QStringList{};
    QTest::newRow("running below from_version")
        << definitionFile(R"(<%E version="1.6" from_version="1.5.5" to_version="1.5.9"/>)")
        << kRunning << true << QStringList{};
    // Both bounds equal the running version, which must still count as inside.
    QTest::newRow("bounds are inclusive")
        << definitionFile(R"(<%E version="1.6" from_version="1.5.4" to_version="1.5.4"/>)")
        << kRunning << true << QStringList{QStringLiteral("\n Download 1.6 ?")};
    // A missing upper bound closes the range, whereas a missing lower bound, in the next row,
    // leaves it open.
    QTest::newRow("no to_version never applies")
        << definitionFile(R"(<%E version="9.0" from_version="1.0.0"/>)") << kRunning << true
        << QStringList{};
    QTest::newRow("no from_version")
        << definitionFile(R"(<%E version="1.5.5" to_version="1.5.4" info="i"/>)") << kRunning
        << true << QStringList{QStringLiteral("i\n Download 1.5.5 ?")};
    // With 1.5 as upper bound, the running 1.5.4 is above it: the longer number counts as the
    // higher one.
    QTest::newRow("no from_version, to_version too low")
        << definitionFile(R"(<%E version="1.5.5" to_version="1.5"/>)") << kRunning << true
        << QStringList{};
    QTest::newRow("longer version is newer")
        << definitionFile(R"(<%E version="1.5.4.1" to_version="1.5.4"/>)") << kRunning << true
        << QStringList{QStringLiteral("\n Download 1.5.4.1 ?")};
    // The comparison copes with the blank and the word, while the prompt keeps them: the version's
    // own leading blank follows the one after "Download", which gives two.
    QTest::newRow("version shown as written")
        << definitionFile(R"(<%E version=" 1.5.5 beta" to_version="1.5.4"/>)") << kRunning << true
        << QStringList{QStringLiteral("\n Download  1.5.5 beta ?")};
    QTest::newRow("forced") << definitionFile(
        R"(<%E version="1.5.5" to_version="1.5.4" info="Must" force="1"/>)")
                            << kRunning << true
                            << QStringList{QStringLiteral("Must\n Download 1.5.5 ")};
    // Only "1" forces an update. "true" leaves it optional, so the prompt ends in a question mark.
    QTest::newRow("force true is optional")
        << definitionFile(R"(<%E version="1.5.5" to_version="1.5.4" force="true"/>)") << kRunning
        << true << QStringList{QStringLiteral("\n Download 1.5.5 ?")};
    // The entry in the middle is not newer than 1.5.4. It has to be left out without ending the
    // list, and the other two keep their order although the first offers the higher version.
    QTest::newRow("two entries in document order")
        << definitionFile(R"(<%E version="1.5.6" to_version="1.5.4" info="first"/>)"
                          R"(<%E version="1.5.4" to_version="1.5.4" info="not this"/>)"
                          R"(<%E version="1.5.5" to_version="1.5.4" info="second" force="1"/>)")
        << kRunning << true
        << QStringList{QStringLiteral("first\n Download 1.5.6 ?"),
                       QStringLiteral("second\n Download 1.5.5 ")};
    QTest::newRow("nested element ignored")
        << definitionFile(R"(<group><%E version="1.5.5" to_version="1.5.4"/></group>)") << kRunning
        << true << QStringList{};
    QTest::newRow("other platform ignored")
        << definitionFile(R"(<%O version="1.5.5" to_version="1.5.4"/>)") << kRunning << true
        << QStringList{};
    // Built by hand, since definitionFile() would put in the name with its proper case. In small
    // letters it is another element to XML and is passed over.
    QTest::newRow("name is case-sensitive")
        << QByteArray("<updates><") + QByteArray(UpdateDefinition::kElementName).toLower()
            + R"( version="1.5.5" to_version="1.5.4"/></updates>)"
        << kRunning << true << QStringList{};
    // Any root element will do, as long as the entries are its direct children.
    QTest::newRow("root's name not checked")
        << QByteArray("<anything><") + UpdateDefinition::kElementName
            + R"( version="2" to_version="1.5.4"/></anything>)"
        << kRunning << true << QStringList{QStringLiteral("\n Download 2 ?")};
    QTest::newRow("text and comments between entries")
        << definitionFile(R"(text<!-- c --><%E version="2" to_version="9"/>more)") << kRunning
        << true << QStringList{QStringLiteral("\n Download 2 ?")};
    // A running version that still carries a line end, as text read from a file may, is compared
    // as 1.5.4.
    QTest::newRow("running version with line end")
        << definitionFile(R"(<%E version="1.5.5" to_version="1.5.4"/>)") << "1.5.4\r\n"
        << true << QStringList{QStringLiteral("\n Download 1.5.5 ?")};
    // Well-formed without entries, so the list is there but empty; an empty body further down
    // gives no list.
    QTest::newRow("no entries") << definitionFile(QString()) << kRunning << true << QStringList{};
    // The start tags are never closed. A list must not be returned even though one entry could be
    // read before the error.
    QTest::newRow("malformed XML")
        << QByteArray("<updates><") + UpdateDefinition::kElementName + " version=\"2\">" << kRunning
        << false << QStringList{};
    QTest::newRow("empty body") << QByteArray() << kRunning << false << QStringList{};
    // The unclosed <br> makes this page invalid as XML, so it is taken as an error and not as a
    // definition without updates.
    QTest::newRow("HTML error page") << QByteArray("<html><body><p>Not found<br></body></html>")
                                     << kRunning << false << QStringList{};
}

void TestUpdateCore::definitions()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, current);
    QFETCH(bool, wellFormed);
    QFETCH(QStringList, prompts);

    const std::optional<QVector<UpdateDefinition>> entries = UpdateDefinition::parseList(file);
    // has_value() tells a failed parse from a file without entries. For the malformed rows there
    // is nothing further to compare.
    QCOMPARE(entries.has_value(), wellFormed);
    if (!entries)
        return;
    QStringList shown;
    for (const UpdateDefinition &entry : *entries) {
        // The prompt texts are gathered from the applicable entries only, in list order, so one
        // comparison at the end covers choice, order and wording.
        if (entry.appliesTo(current)) {
            shown << entry.promptText();
            // A forced update is put as a statement: the text ends in " ?" exactly when the entry
            // is not forced.
            QCOMPARE(entry.isForced(), entry.promptText().endsWith(QLatin1String(" ?")) == false);
        }
    }
    QCOMPARE(shown, prompts);
}

void TestUpdateCore::definitionAttributes()
{
    // Two elements: one with the attributes filled in, and a bare one that has none.
    const QByteArray file = definitionFile(
        R"(<%E version="1.5.5" from_version="1.0" to_version="1.5.4" info="Line &amp; more" )"
        R"(force="1" url="http://host/dir/TALOXEdit new"/><%E/>)");
    const auto entries = UpdateDefinition::parseList(file);
    QVERIFY(entries);
    QCOMPARE(entries->size(), 2);
    const UpdateDefinition &full = entries->at(0);
    QCOMPARE(full.version, QStringLiteral("1.5.5"));
    QCOMPARE(full.fromVersion, QStringLiteral("1.0"));
    QCOMPARE(full.toVersion, QStringLiteral("1.5.4"));
    // The XML reader has already turned &amp; into a plain "&".
    QCOMPARE(full.info, QStringLiteral("Line & more"));
    QCOMPARE(full.force, QStringLiteral("1"));
    QCOMPARE(full.url, QStringLiteral("http://host/dir/TALOXEdit new"));
    // Parsed leniently: the blank is taken as part of the path.
    QCOMPARE(full.downloadUrl().path(), QStringLiteral("/dir/TALOXEdit new"));
    QCOMPARE(full.downloadUrl().host(), QStringLiteral("host"));

    // Missing attributes read as empty texts.
    const UpdateDefinition &bare = entries->at(1);
    QVERIFY(bare.version.isEmpty() && bare.fromVersion.isEmpty() && bare.toVersion.isEmpty());
    QVERIFY(bare.info.isEmpty() && bare.force.isEmpty() && bare.url.isEmpty());
    QVERIFY(bare.page.isEmpty() && bare.downloadPageUrl().isEmpty());
    QVERIFY(!bare.isForced());
    // Follows from the missing to_version: an entry without attributes can never lead to a prompt.
    QVERIFY(!bare.appliesTo(kRunning));
}

void TestUpdateCore::downloadPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("opened"); // empty: never opened
    QTest::newRow("https") << "https://maker.example/download"
                           << "https://maker.example/download";
    // The blanks at both ends are dropped and the one inside the path is encoded as %20.
    QTest::newRow("http, blanks around") << " http://maker.example/get it "
                                         << "http://maker.example/get%20it";
    // QUrl stores the scheme in small letters, so the test for http and https does not depend on
    // how the file spells it.
    QTest::newRow("upper-case scheme") << "HTTPS://maker.example/"
                                       << "https://maker.example/";
    QTest::newRow("missing") << ""
                             << "";
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    // A bare path has no scheme, so it is refused like the file address above it.
    QTest::newRow("program") << "/usr/bin/xterm"
                             << "";
    QTest::newRow("other scheme") << "javascript:alert(1)"
                                  << "";
    // The scheme is right but nothing stands between the slashes and the path, so there is no
    // server to open.
    QTest::newRow("no host") << "https:///download"
                             << "";
}

void TestUpdateCore::downloadPage()
{
    QFETCH(QString, page);
    QFETCH(QString, opened);
    // arg() fills in %1 and leaves %E for definitionFile(). The page is escaped first, as it lands
    // inside an XML attribute.
    const QByteArray file = definitionFile(
        QStringLiteral(R"(<%E version="1.6" page="%1"/>)").arg(page.toHtmlEscaped()));
    const auto entries = UpdateDefinition::parseList(file);
    QVERIFY(entries && entries->size() == 1);
    // `page` keeps the text as it was written, blanks included; only downloadPageUrl() cleans and
    // checks it.
    QCOMPARE(entries->first().page, page);
    QCOMPARE(entries->first().downloadPageUrl().toString(QUrl::FullyEncoded), opened);
}

void TestUpdateCore::selfReplacement_data()
{
    // Existence and write access are columns of their own, so the rows can name system paths
    // without touching the disk.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("build folder") << "/home/ann/taloxedit/build/TALOXEdit" << true << true << true;
    QTest::newRow("home install") << "/home/ann/.local/bin/TALOXEdit" << true << true << true;
    QTest::newRow("read-only copy") << "/home/ann/bin/TALOXEdit" << true << false << false;
    // Lack of write access counts only for a file that exists. A missing file in a home folder is
    // still allowed.
    QTest::newRow("file gone") << "/home/ann/bin/TALOXEdit" << false << false << true;
    QTest::newRow("package") << "/usr/bin/TALOXEdit" << true << false << false;
    // Write access does not help here: a program below a system folder is refused even for root,
    // who could overwrite it.
    QTest::newRow("package, run by root") << "/usr/bin/TALOXEdit" << true << true << false;
    QTest::newRow("local prefix, root") << "/usr/local/bin/TALOXEdit" << true << true << false;
    QTest::newRow("opt") << "/opt/taloxedit/bin/TALOXEdit" << true << true << false;
    // Cleaned up, this is /usr/bin/TALOXEdit, so the path has to be normalised before it is
    // compared.
    QTest::newRow("unclean system path") << "/usr//bin/../bin/TALOXEdit" << true << true << false;
    // Starts with the same letters as /usr but is another folder, so the comparison must work on
    // whole folder names.
    QTest::newRow("name only alike") << "/usrdata/TALOXEdit" << true << true << true;
    // A file that does not exist would be allowed, as in "file gone", so the empty path needs a
    // refusal of its own.
    QTest::newRow("no path") << "" << false << false << false;
}

void TestUpdateCore::selfReplacement()
{
    QFETCH(QString, path);
    QFETCH(bool, exists);
    QFETCH(bool, writable);
    QFETCH(bool, allowed);
    QCOMPARE(SelfReplacement::isAllowed(path, exists, writable), allowed);
}

void TestUpdateCore::selfReplacementOnDisk()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("TALOXEdit"));
    {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // With the path alone, isAllowed() finds out for itself whether the file exists and can be
    // written.
    QVERIFY(SelfReplacement::isAllowed(program));
    QVERIFY(!SelfReplacement::isAllowed(QString()));
    // A link to a system program is the system program.
    const QString link = folder.filePath(QStringLiteral("link"));
    // The link lies in a folder the user may write to, so only following it to its target can give
    // the refusal.
    QVERIFY(QFile::link(QStringLiteral("/bin/sh"), link));
    QVERIFY(!SelfReplacement::isAllowed(link));
    // A file the user cannot write (root writes every file).
    if (geteuid() == 0)
        QSKIP("running as root: every file is writable");
    // Takes away the write permission but leaves the file in a writable folder: the file's own
    // permission decides.
    QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QVERIFY(!SelfReplacement::isAllowed(program));
}

void TestUpdateCore::definitionUrl_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("address");
    QTest::newRow("host") << "http://updates.example"
                          << "http://updates.example/latest_version.xml";
    // The slash at the end must not be doubled when the file name is added.
    QTest::newRow("trailing slash") << "http://127.0.0.1:8080/"
                                    << "http://127.0.0.1:8080/latest_version.xml";
    // The last part of the path is kept as a folder. Resolving the file name as a relative link
    // would replace it.
    QTest::newRow("folder") << "http://example.org/talox"
                            << "http://example.org/talox/latest_version.xml";
}

void TestUpdateCore::definitionUrl()
{
    QFETCH(QString, server);
    QFETCH(QString, address);
    QCOMPARE(UpdateDefinition::definitionUrl(QUrl(server)).toString(), address);
}

// ---------------------------------------------------------------------------
// Signature check

void TestUpdateCore::signature_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("publicKey");
    QTest::addColumn<bool>("valid");

    // A second key pair for the rows in which the key and the signature do not belong together.
    const SignatureSigner other = SignatureSigner::generate();
    const QByteArray data = programBytes(kProgramSize);
    const QByteArray good = signer.sign(data);
    // Makes sure the signer gives the size the verifier expects; otherwise the rows with a false
    // result could pass merely because of the length.
    QCOMPARE(good.size(), SignatureVerifier::kSignatureSize);
    QByteArray flippedData = data;
    // Changes a single bit, in byte 1500 of 3000, to show that the signature covers the data to
    // the smallest change.
    flippedData[kProgramSize / 2] = char(flippedData[kProgramSize / 2] ^ 1);
    QByteArray flippedSignature = good;
    flippedSignature[0] = char(flippedSignature[0] ^ 1);

    QTest::newRow("good") << data << good << signer.publicKey() << true;
    QTest::newRow("data changed") << flippedData << good << signer.publicKey() << false;
    QTest::newRow("signature changed") << data << flippedSignature << signer.publicKey() << false;
    QTest::newRow("wrong key") << data << good << other.publicKey() << false;
    QTest::newRow("signed by another key")
        << data << other.sign(data) << signer.publicKey() << false;
    QTest::newRow("truncated signature") << data << good.left(63) << signer.publicKey() << false;
    // Adds one zero byte to a good signature. It has to be refused as a whole and not cut to the
    // right length.
    QTest::newRow("signature with extra byte")
        << data << good + '\0' << signer.publicKey() << false;
    QTest::newRow("no signature") << data << QByteArray() << signer.publicKey() << false;
    // A genuine signature of the empty message still does not pass.
    QTest::newRow("empty body") << QByteArray() << signer.sign(QByteArray()) << signer.publicKey()
                                << false;
    // A key that is too short or missing must give a plain refusal; verify() has to cope with it
    // without a valid key.
    QTest::newRow("short key") << data << good << signer.publicKey().left(31) << false;
    QTest::newRow("no key") << data << good << QByteArray() << false;
}

void TestUpdateCore::signature()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, publicKey);
    QFETCH(bool, valid);
    // `valid` is expected from both ways of giving the key, so the unusable keys have to be
    // refused as hexadecimal text too.
    QCOMPARE(SignatureVerifier(publicKey).verify(data, signature), valid);
    // The same key given as hexadecimal text behaves the same.
    QCOMPARE(
        SignatureVerifier::fromHex(QString::fromLatin1(publicKey.toHex())).verify(data, signature),
        valid);
}

void TestUpdateCore::builtInKeyMatchesTestSigningKey()
{
    // These two checks need no private key, so they stand before the skip and run in each build.
    QVERIFY(SignatureVerifier::builtIn().hasValidKey());
    // "z" is not a hexadecimal digit, so this text must not yield a usable key.
    QVERIFY(!SignatureVerifier::fromHex(QStringLiteral("zz") + QString(62, QLatin1Char('0')))
                 .hasValidKey());
    if (TestPaths::testSigningKey().isEmpty())
        QSKIP("This build has the maker's key: its private key is not at hand");
    const SignatureSigner testKey = SignatureSigner::fromPemFile(TestPaths::testSigningKey());
    QVERIFY(testKey.isValid());
    // Ties the private key of the test setup to the public key in the program; the full run at the
    // end of the file depends on this pair.
    QCOMPARE(SignatureVerifier::builtIn().publicKey(), testKey.publicKey());
    const QByteArray data = programBytes(kProgramSize);
    QVERIFY(SignatureVerifier::builtIn().verify(data, testKey.sign(data)));
    // The run's own random key must not be accepted by the verifier that is built in.
    QVERIFY(!SignatureVerifier::builtIn().verify(data, signer.sign(data)));
}

// ---------------------------------------------------------------------------
// Download

void TestUpdateCore::download_data()
{
    QTest::addColumn<HttpServer::Response>("program");
    QTest::addColumn<HttpServer::Response>("signature");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("outcome");
    // Tells whether the program is requested at all. The signature is fetched first, so a
    // signature of unusable size, or a missing one, ends the download before that.
    QTest::addColumn<bool>("programFetched");

    // Equal to the size of the good body, so the "ok" rows already sit at the limit.
    constexpr qint64 limit = kProgramSize;
    const QByteArray body = programBytes(kProgramSize);
    const QByteArray other = programBytes(kProgramSize, 'q');
    const auto respond = [](const QByteArray &bytes, int status = 200) {
        HttpServer::Response response;
        response.status = status;
        response.body = bytes;
        return response;
    };
    // Takes the response by value and returns the changed copy, so `good` can be used again in
    // other rows. declaring() does the same.
    const auto inMode = [](HttpServer::Response response, HttpServer::Response::Mode mode) {
        response.mode = mode;
        return response;
    };
    // Announces a length that need not match the body, for transfers that break off and for sizes
    // that are refused on the announcement.
    const auto declaring = [](HttpServer::Response response, qint64 length) {
        response.declaredLength = length;
        return response;
    };
    using Mode = HttpServer::Response::Mode;
    const HttpServer::Response good = respond(body);
    const HttpServer::Response goodSignature = respond(signer.sign(body));

    QTest::newRow("ok") << good << goodSignature << limit << int(UpdateDownload::Ok) << true;
    // Without a length in the header the size is not known beforehand, and the end of the
    // connection has to count as the end of the program.
    QTest::newRow("ok without length") << inMode(good, Mode::WithoutLength) << goodSignature
                                       << limit << int(UpdateDownload::Ok) << true;
    QTest::newRow("program missing") << respond("Not Found", 404) << goodSignature << limit
                                     << int(UpdateDownload::DownloadError) << true;
    QTest::newRow("server error") << respond("oops", 500) << goodSignature << limit
                                  << int(UpdateDownload::DownloadError) << true;
    QTest::newRow("server closes") << inMode(good, Mode::CloseWithoutAnswer) << goodSignature
                                   << limit << int(UpdateDownload::DownloadError) << true;
    // The server takes the request and stays silent, so only the stall timeout of 300 ms can end
    // this row.
    QTest::newRow("server stalls") << inMode(good, Mode::NoAnswer) << goodSignature << limit
                                   << int(UpdateDownload::DownloadError) << true;
    // 1500 bytes arrive where 3000 were announced. This must be an error of the transfer, not a
    // short program handed to the signature check.
    QTest::newRow("transfer stops halfway")
        << declaring(respond(body.left(kProgramSize / 2)), kProgramSize) << goodSignature << limit
        << int(UpdateDownload::DownloadError) << true;
    // Only 10 bytes are sent but 3001 are announced, so the refusal has to come from the announced
    // length.
    QTest::newRow("too large by Content-Length")
        << declaring(respond(body.left(10)), limit + 1) << goodSignature << limit
        << int(UpdateDownload::TooLarge) << true;
    // The transfer does not end by itself: only the size check stops it.
    QTest::newRow("too large while streaming")
        << inMode(respond(body + other), Mode::WithoutEnd) << goodSignature << limit
        << int(UpdateDownload::TooLarge) << true;
    // 3001 bytes without an announced length: the limit has to be enforced by counting what
    // arrives.
    QTest::newRow("one byte too many, streamed")
        << inMode(respond(body + 'x'), Mode::WithoutLength) << goodSignature << limit
        << int(UpdateDownload::TooLarge) << true;
    QTest::newRow("exactly the limit")
        << good << goodSignature << qint64(kProgramSize) << int(UpdateDownload::Ok) << true;
    // The signature has the right size and is well formed, so the mismatch can show only after the
    // program has been fetched.
    QTest::newRow("signature of other data") << good << respond(signer.sign(other)) << limit
                                             << int(UpdateDownload::BadSignature) << true;
    QTest::newRow("signature by another key")
        << good << respond(SignatureSigner::generate().sign(body)) << limit
        << int(UpdateDownload::BadSignature) << true;
    // The wrong size shows before anything is checked against the program, so the program is not
    // requested.
    QTest::newRow("truncated signature") << good << respond(signer.sign(body).left(63)) << limit
                                         << int(UpdateDownload::BadSignature) << false;
    // One byte above the limit for signatures. It is reported as a bad signature and not as
    // TooLarge, which is kept for the program.
    QTest::newRow("oversized signature")
        << good
        << inMode(respond(QByteArray(UpdateConstants::kSignatureDownloadLimit + 1, 's')),
                  Mode::WithoutLength)
        << limit << int(UpdateDownload::BadSignature) << false;
    QTest::newRow("signature missing") << good << respond("Not Found", 404) << limit
                                       << int(UpdateDownload::DownloadError) << false;
    // The transfer succeeds and the signature is genuine for zero bytes, yet the outcome is
    // BadSignature, as verify() refuses empty data.
    QTest::newRow("empty program") << respond(QByteArray()) << respond(signer.sign(QByteArray()))
                                   << limit << int(UpdateDownload::BadSignature) << true;
}

void TestUpdateCore::download()
{
    QFETCH(HttpServer::Response, program);
    QFETCH(HttpServer::Response, signature);
    QFETCH(qint64, limit);
    QFETCH(int, outcome);
    QFETCH(bool, programFetched);

    HttpServer server;
    QVERIFY(server.start());
    server.setResponse(kProgramPath, program);
    server.setResponse(kSignaturePath, signature);

    // Built with the run's own public key, so the rows hold whatever key is built in.
    UpdateDownload download(&network, server.url(kProgramPath),
                            SignatureVerifier(signer.publicKey()), limit);
    // Set before start(), so that it already covers the first request.
    download.setStallTimeout(kShortStallMs);
    QSignalSpy finished(&download, &UpdateDownload::finished);
    QSignalSpy progress(&download, &UpdateDownload::progress);
    download.start();
    QVERIFY(finished.wait(kFinishWaitMs));
    // Whatever ends the download, it is reported once.
    QCOMPARE(finished.count(), 1);

    QCOMPARE(int(finished.at(0).at(0).value<UpdateDownload::Outcome>()), outcome);
    QCOMPARE(int(download.outcome()), outcome);
    QVERIFY(download.isFinished());
    // The signature comes first; without a usable one the program is not fetched.
    QCOMPARE(server.requestedPaths().value(0), kSignaturePath);
    // Any request for the program counts, even one that was answered with an error or not at all.
    QCOMPARE(server.requestCount(kProgramPath) > 0, programFetched);
    if (outcome == UpdateDownload::Ok) {
        QCOMPARE(download.program(), program.body);
        QVERIFY(download.errorText().isEmpty());
        QVERIFY(!progress.isEmpty());
        // The last report has to reach the full size, so that a progress bar ends at its end.
        QCOMPARE(progress.last().at(0).toLongLong(), qint64(program.body.size()));
    } else {
        // Bytes that failed a check are not handed out, so a caller that ignores the outcome gets
        // nothing to install.
        QVERIFY(download.program().isEmpty());
        QVERIFY(!download.errorText().isEmpty());
    }
}

void TestUpdateCore::downloadFollowsRedirection()
{
    HttpServer server;
    QVERIFY(server.start());
    const QByteArray body = programBytes(kProgramSize);
    // Only the program is moved. Its signature stays beside the original address, so the download
    // must derive the ".sig" path from the address it was given and not from the target of the
    // redirection.
    HttpServer::Response moved;
    moved.status = 302;
    moved.headers = {{"Location", server.url(QStringLiteral("/files/new")).toEncoded()}};
    server.setResponse(kProgramPath, moved);
    server.serve(kSignaturePath, signer.sign(body));
    server.serve(QStringLiteral("/files/new"), body);

    UpdateDownload download(&network, server.url(kProgramPath),
                            SignatureVerifier(signer.publicKey()));
    QSignalSpy finished(&download, &UpdateDownload::finished);
    download.start();
    QVERIFY(finished.wait(kFinishWaitMs));
    QCOMPARE(download.outcome(), UpdateDownload::Ok);
    QCOMPARE(download.program(), body);
}

void TestUpdateCore::downloadOfInvalidAddress()
{
    UpdateDownload download(&network, QUrl(), SignatureVerifier(signer.publicKey()));
    QSignalSpy finished(&download, &UpdateDownload::finished);
    download.start();
    // Reported from the event loop, never from within start().
    QCOMPARE(finished.count(), 0);
    // wait() runs the event loop, and only there may the signal arrive. A caller can therefore
    // connect or finish its own work after start().
    QVERIFY(finished.wait(kFinishWaitMs));
    QCOMPARE(download.outcome(), UpdateDownload::DownloadError);
}

void TestUpdateCore::downloadDeletedWhileRunning()
{
    HttpServer server;
    QVERIFY(server.start());
    const QByteArray body = programBytes(kProgramSize);
    // The signature has to be good, or the download would end before it asks for the program that
    // never comes.
    server.serve(kSignaturePath, signer.sign(body));
    server.serveMode(kProgramPath, HttpServer::Response::Mode::NoAnswer);

    // On the heap, so that it can be deleted in the middle of the transfer.
    auto *download = new UpdateDownload(&network, server.url(kProgramPath),
                                        SignatureVerifier(signer.publicKey()));
    download->start();
    // Makes sure the program request is pending at the moment of the delete; otherwise the test
    // might delete an object that has not got that far.
    QVERIFY(server.waitForRequests(kProgramPath));
    QCOMPARE(server.openConnections(), 1);
    delete download;
    // The transfer is given up: the server sees its connection closed.
    QTRY_COMPARE(server.openConnections(), 0);
}

// ---------------------------------------------------------------------------
// Installation

void TestUpdateCore::install()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("TALOXEdit"));
    // The test's own executable serves as the old program, so a real binary has to come through
    // intact as the "_old" copy.
    const QByteArray original = readAll(QCoreApplication::applicationFilePath());
    QVERIFY(writeAll(program, original));
    QVERIFY(writeAll(program + "_old", "an older program"));
    // The new program is a real one, so that running it proves it executable.
    const QString truePath = QStandardPaths::findExecutable(QStringLiteral("true"));
    QVERIFY(!truePath.isEmpty());
    const QByteArray fresh = readAll(truePath);

    ProgramInstaller installer(program);
    QCOMPARE(installer.oldProgramPath(), program + "_old");
    QCOMPARE(installer.install(fresh), ProgramInstaller::Installed);

    QCOMPARE(readAll(program), fresh);
    QCOMPARE(readAll(program + "_old"), original); // the earlier "_old" is replaced
    QVERIFY(!QFileInfo::exists(installer.newProgramPath()));
    QVERIFY(QFileInfo(program).isExecutable());
    // `true` does nothing and ends with 0, so this proves that the installed file has its execute
    // permission and is complete.
    QCOMPARE(QProcess::execute(program, {}), 0);

    // The next start of the new program removes its predecessor, once.
    ProgramInstaller nextStart(program);
    QVERIFY(nextStart.removeOldProgram());
    QVERIFY(!QFileInfo::exists(program + "_old"));
    // The result tells whether there was something to remove, so a second call gives false.
    QVERIFY(!nextStart.removeOldProgram());
    QCOMPARE(readAll(program), fresh);
}

void TestUpdateCore::installWithoutEarlierProgram()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("TALOXEdit"));
    ProgramInstaller installer(program);
    // There is nothing to keep for a rollback, which must not count as a failure, and no "_old"
    // file may appear.
    QCOMPARE(installer.install("new"), ProgramInstaller::Installed);
    QCOMPARE(readAll(program), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(program + "_old"));
}

void TestUpdateCore::installWithoutPath()
{
    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    ProgramInstaller installer{QString()};
    QCOMPARE(installer.install("new"), ProgramInstaller::NoProgramPath);
    QVERIFY(installer.oldProgramPath().isEmpty());
    QVERIFY(!installer.removeOldProgram());
    // Without a path, a careless "_old" suffix would name a file in the current folder.
    QVERIFY(!QFileInfo::exists(QStringLiteral("_old")));
}

void TestUpdateCore::installFailure_data()
{
    // Names a situation that installFailure() sets up on the disk. An empty text means no
    // obstacle, and the failure then comes from the step in the second column.
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<FaultyInstaller::Step>("failing");

    // Real obstacles in the file system.
    QTest::newRow("program folder missing") << "no folder" << FaultyInstaller::None;
    QTest::newRow("folder in the way of the new file") << "new is folder" << FaultyInstaller::None;
    QTest::newRow("old program cannot be removed") << "old is folder" << FaultyInstaller::None;
    QTest::newRow("program folder read-only") << "read-only" << FaultyInstaller::None;
    // Each step failing by itself.
    QTest::newRow("writing fails") << QString() << FaultyInstaller::Write;
    QTest::newRow("making executable fails") << QString() << FaultyInstaller::MakeExecutable;
    QTest::newRow("removing old fails") << QString() << FaultyInstaller::RemoveOld;
    QTest::newRow("keeping the rollback copy fails") << QString() << FaultyInstaller::KeepRollback;
    QTest::newRow("renaming new file fails") << QString() << FaultyInstaller::RenameNew;
}

void TestUpdateCore::installFailure()
{
    QFETCH(QString, obstacle);
    QFETCH(FaultyInstaller::Step, failing);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QString folder = root.path();
    if (obstacle == QLatin1String("no folder"))
        folder = root.filePath(QStringLiteral("missing"));
    const QString program = folder + QStringLiteral("/TALOXEdit");
    const QByteArray original = programBytes(kProgramSize);
    // Without the folder there is no program to write beforehand, and none to be found unharmed
    // afterwards.
    const bool hasProgram = obstacle != QLatin1String("no folder");
    if (hasProgram) {
        QVERIFY(writeAll(program, original));
        QVERIFY(writeAll(program + "_old", "older"));
    }
    // The folder is not empty, so it can be neither opened for writing nor simply removed like a
    // leftover file.
    if (obstacle == QLatin1String("new is folder"))
        QVERIFY(QDir().mkpath(program + ".new/inside"));
    if (obstacle == QLatin1String("old is folder")) {
        // Replaces the "_old" file by a folder with contents, which the removal of a single file
        // cannot clear.
        QVERIFY(QFile::remove(program + "_old"));
        QVERIFY(QDir().mkpath(program + "_old/inside"));
    }
    if (obstacle == QLatin1String("read-only")) {
        if (::geteuid() == 0)
            QSKIP("Run as root, a read-only folder does not stop writing");
        // Without write permission on the folder no file can be created or renamed in it, although
        // the program file itself could be written.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    FaultyInstaller installer(program, failing);
    const ProgramInstaller::Outcome outcome = installer.install(programBytes(kProgramSize, 'n'));
    // Given back before the checks, so that a failing one cannot leave a folder the temporary
    // directory is unable to delete.
    if (obstacle == QLatin1String("read-only"))
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Each obstacle and each failing step gives the same outcome; the caller learns only that the
    // update could not be written.
    QCOMPARE(outcome, ProgramInstaller::CouldNotWrite);
    // The original is back under its own name and nothing new is left behind.
    if (hasProgram) {
        // Holds even for a failure in the last step, the rename, when the rollback copy has
        // already been made.
        QCOMPARE(readAll(program), original);
        QVERIFY(QFileInfo(program).isFile());
    } else {
        QVERIFY(!QFileInfo::exists(program));
    }
    // The folder put there by the test was not made by the installer, which has to leave it alone.
    if (obstacle != QLatin1String("new is folder"))
        QVERIFY(!QFileInfo::exists(installer.newProgramPath()));
    else
        QVERIFY(QFileInfo(installer.newProgramPath()).isDir());
}

void TestUpdateCore::removeOldProgram_data()
{
    QTest::addColumn<QString>("old"); // what is at the "_old" path
    QTest::addColumn<bool>("found");
    QTest::newRow("old program") << "file" << true;
    QTest::newRow("nothing") << "" << false;
    // The link's target does not exist, so a plain exists() would report nothing there. The link
    // itself still has to be found and removed.
    QTest::newRow("dangling link") << "link" << true;
}

void TestUpdateCore::removeOldProgram()
{
    QFETCH(QString, old);
    QFETCH(bool, found);
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("TALOXEdit"));
    QVERIFY(writeAll(program, "current"));
    const QString oldPath = program + "_old";
    if (old == QLatin1String("file"))
        QVERIFY(writeAll(oldPath, "previous"));
    if (old == QLatin1String("link"))
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("gone")), oldPath));

    ProgramInstaller installer(program);
    QCOMPARE(installer.removeOldProgram(), found);
    // exists() follows a link and would be false for a dangling one that is still there, so the
    // link itself is asked for as well.
    QVERIFY(!QFileInfo(oldPath).exists() && !QFileInfo(oldPath).isSymLink());
    QCOMPARE(readAll(program), QByteArray("current"));
}

// ---------------------------------------------------------------------------
// All together, as the window runs it

void TestUpdateCore::signedProgramDownloadedAndInstalled()
{
    // The download below is checked with the built-in key, so a signature by this run's random key
    // would not do.
    if (TestPaths::testSigningKey().isEmpty())
        QSKIP("This build has the maker's key: its private key is not at hand");
    const SignatureSigner testKey = SignatureSigner::fromPemFile(TestPaths::testSigningKey());
    QVERIFY(testKey.isValid());
    HttpServer server;
    QVERIFY(server.start());
    const QByteArray body = programBytes(kProgramSize);
    // Goes into the definition as the url attribute, so the download uses the address that was
    // parsed and not one given by the test.
    const QString address = server.url(kProgramPath).toString();
    server.serve(
        QLatin1String(UpdateConstants::kDefinitionPath),
        definitionFile(
            QStringLiteral(R"(<%E version="1.5.5" to_version="1.5.4" url="%1"/>)").arg(address)));
    server.serve(kProgramPath, body);
    server.serve(kSignaturePath, testKey.sign(body));

    // The definition, fetched as the update check does.
    QNetworkReply *reply
        = network.get(QNetworkRequest(UpdateDefinition::definitionUrl(server.baseUrl())));
    QSignalSpy replied(reply, &QNetworkReply::finished);
    // The reply is asynchronous; its data is read only after finished has arrived.
    QVERIFY(replied.wait(kFinishWaitMs));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    const auto entries = UpdateDefinition::parseList(reply->readAll());
    // The network manager does not delete its replies by itself before it is destroyed, so the
    // caller has to.
    reply->deleteLater();
    QVERIFY(entries && entries->size() == 1);
    QVERIFY(entries->at(0).appliesTo(kRunning));

    // The limit and the stall timeout keep their defaults here; download() is the test that sets
    // its own.
    UpdateDownload download(&network, entries->at(0).downloadUrl(), SignatureVerifier::builtIn());
    QSignalSpy finished(&download, &UpdateDownload::finished);
    download.start();
    QVERIFY(finished.wait(kFinishWaitMs));
    QCOMPARE(download.outcome(), UpdateDownload::Ok);

    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("TALOXEdit"));
    QVERIFY(writeAll(program, "running"));
    // Only download.program() is handed on, which is filled just for the outcome Ok, so nothing
    // unchecked gets into the installer.
    QCOMPARE(ProgramInstaller(program).install(download.program()), ProgramInstaller::Installed);
    QCOMPARE(readAll(program), body);
    QCOMPARE(readAll(program + "_old"), QByteArray("running"));
}

// Creates only a QCoreApplication. Nothing in this test uses a window, so it also runs without a
// display.
QTEST_GUILESS_MAIN(TestUpdateCore)
#include "tst_updatecore.moc"

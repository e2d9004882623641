// The configuration file commands: the unsaved-changes prompt, loading and
// saving .talox files, the header export and the built-in configurations,
// driven through the real MainWindow with its dialogs answered.

#include "editor/configfilecommands.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/settingskeys.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "testsupport.h"
#include "windowfixture.h"
#include "windowprobe.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <memory>

namespace {
using TestSupport::kBaseTitle;
const QString kConfigCaption = QStringLiteral("Please select the configuration file");
const QString kConfigFilter = QStringLiteral("Configuration Files (*.talox *.TALOX)");
const QString kHeaderCaption = QStringLiteral("Please select the .h file");
const QString kHeaderFilter = QStringLiteral("Header Files (*.h)");
// The prefix stops right after the opening brace, so the first number of the array follows it
// directly. It holds five newlines and the suffix three, which is where the 8 in the newline count
// of headerExport comes from.
const QByteArray kHeaderPrefix = "#pragma once\n\n#ifndef default_config_h\n#define "
                                 "default_config_h\n\nconst byte raw_default_config[] PROGMEM = {";
const QByteArray kHeaderSuffix = "};\n\n#endif\n";

// A whole record as bytes. In the header it makes one line of 21 numbers and 128 further ones:
// 2576 - 21 = 2555 = 127 * 20 + 15, so the last line holds 15 numbers.
constexpr int kImageSize = 2576;
// Fixed byte positions in the image, used at the end of builtinConfigurations to check the layout
// without going through the accessors of ConfigRecord.
constexpr int kPageCountOffset = 117;
constexpr int kPageNameOffset = 4 + 96; // page 1's name
constexpr int kFirstLineBytes = 21; // bytes 0..20 on the first line of the array
constexpr int kBytesPerLine = 20;
// Small enough that no configuration or header file can be written whole.
constexpr rlim_t kTinyFileSizeLimit = 1000;

// The bytes are copied, so an image taken before a command is a snapshot that later changes to the
// live record do not touch. The before and after comparisons in these tests depend on that.
QByteArray image(const ConfigRecord &r)
{
    return QByteArray(reinterpret_cast<const char *>(&r), int(sizeof(r)));
}

// A file that cannot be opened gives an empty array, the same as an empty file. Where the
// difference matters the tests check existence separately.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the content of an existing file. Missing folders are not created, so callers run mkpath
// first when the path lies in a new subfolder.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Splitting an empty log still gives one empty string, so last() is valid even before anything has
// been logged.
QString lastLogLine(MainWindow &w)
{
    return probe(w).logView()->toPlainText().split(QLatin1Char('\n')).last();
}

// A line of the log counted from the end (-1: the last one).
QString logLine(MainWindow &w, int fromEnd)
{
    const QStringList lines = probe(w).logView()->toPlainText().split(QLatin1Char('\n'));
    // With three lines, -2 gives index 1, the second to last. An index outside the log gives an
    // empty string instead of an assertion.
    return lines.value(lines.size() + fromEnd);
}

// The qualified call reads the title stored by the base class, whatever MainWindow itself may
// declare under that name.
QString title(MainWindow &w)
{
    return w.QMainWindow::windowTitle();
}

// The header text built line by line: the first line of the array holds 21
// numbers, every further line 20.
QByteArray expectedHeader(const QByteArray &img)
{
    // Formats the bytes from `from` up to but not including `to`. Going through uchar keeps high
    // bytes positive: 0xFF becomes 255, not -1.
    auto numbers = [&](int from, int to) {
        QList<QByteArray> n;
        for (int i = from; i < to; ++i)
            n << QByteArray::number(uchar(img.at(i)));
        return n.join(',');
    };
    QList<QByteArray> lines{numbers(0, kFirstLineBytes)};
    // The lines start at 21, 41, 61 and so on up to 2561, where qMin cuts the range to the 15
    // bytes that are left.
    for (int from = kFirstLineBytes; from < img.size(); from += kBytesPerLine)
        lines << numbers(from, qMin(from + kBytesPerLine, img.size()));
    // The separator is put between lines, so each line but the last ends in a comma and a
    // backslash, and the closing brace follows the last number directly.
    return kHeaderPrefix + lines.join(",\\\n") + kHeaderSuffix;
}

// What a file dialog showed, and its answer.
struct FileDialogSeen
{
    bool shown = false;
    QString caption;
    QStringList filters;
    QString directory;
    QStringList proposed;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

// Call this before the command that opens the dialog, since the command blocks until the dialog
// ends. `seen` is written from inside that nested loop and must outlive it. An empty path cancels
// the dialog, any other path is selected and accepted.
void answerFileDialogAndRecord(FileDialogSeen *seen, const QString &path)
{
    TestSupport::answerNextModal([seen, path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // An unexpected dialog is rejected so that the test does not hang in it. `seen->shown`
        // stays false, and the check in the test then reports the problem.
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        seen->shown = true;
        seen->caption = dialog->windowTitle();
        seen->filters = dialog->nameFilters();
        seen->directory = dialog->directory().absolutePath();
        seen->proposed = dialog->selectedFiles();
        seen->mode = dialog->acceptMode();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
        // Queuing it lets this handler return and the selection settle before the dialog closes.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

// Filled by answerPrompt for any QMessageBox, which covers the save question as well as the
// failure message in saveFailures.
struct PromptSeen
{
    bool shown = false;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool hasDefaultButton = false;
};

// Answers the unsaved-changes prompt with `button`; `then` runs right after
// (to arm the answer of the dialog that follows).
void answerPrompt(PromptSeen *seen, int button, std::function<void()> then = {})
{
    TestSupport::answerNextModal([seen, button, then](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        seen->shown = true;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->buttons = box->standardButtons();
        seen->icon = box->icon();
        seen->hasDefaultButton = box->defaultButton() != nullptr;
        // `then` has to run before the click: once the box closes, the command goes on and may
        // open its next dialog at once, and the answer to that one must already be armed.
        if (then)
            then();
        box->button(QMessageBox::StandardButton(button))->click();
    });
}

// Fails the test when a modal dialog shows up while it lives.
class NoModalExpected
{
public:
    // Declared before `scope`, so it exists before the handler is installed and outlives it. The
    // handler captures `this`, so the object must stay where it was created.
    bool seen = false;

private:
    TestSupport::ModalScope scope{[this](QWidget *modal) {
        seen = true;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        return true;
    }};
};

// Makes every write of this process beyond a few hundred bytes fail, as a
// full disk would, until destroyed.
class FileSizeLimit
{
public:
    FileSizeLimit()
    {
        // Without this the first write past the limit would kill the process with SIGXFSZ. With
        // the signal ignored, the write fails with an error that the code under test can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tiny = saved;
        // Lowering just the soft limit leaves the hard one alone, so the destructor can raise it
        // again without privileges. The limit applies to the whole process, so keep the object's
        // life as short as the save under test.
        tiny.rlim_cur = kTinyFileSizeLimit;
        active = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved); }
    // False when the limit could not be set. The test must check it, because the save would then
    // succeed and the failure path would not be exercised.
    bool active = false;

private:
    rlimit saved{};
};
} // namespace

// One MainWindow serves all tests, and init() resets it and makes a fresh folder before each data
// row. Qt Test calls the slot named with _data first and then runs the test once per row. A
// typical test puts a file on disk, loads it, edits the record through the probe, arms the dialog
// answers, runs the command and compares record, file, log and settings.
class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { fixture.tearDown(); }

    void prompt_data();
    void prompt();
    void loadSizes_data();
    void loadSizes();
    void loadDialogCancelled();
    void saveRoundTrip();
    void saveWithoutCurrentFile_data();
    void saveWithoutCurrentFile();
    void saveAsCancelledKeepsCurrentFile();
    void closeAnsweringYes_data();
    void closeAnsweringYes();
    void saveFailures_data();
    void saveFailures();
    void headerExport_data();
    void headerExport();
    void headerExportFailures_data();
    void headerExportFailures();
    void saveAsFromMenuAndShortcut_data();
    void saveAsFromMenuAndShortcut();
    void builtinConfigurations_data();
    void builtinConfigurations();

private:
    MainWindow &w() { return fixture.window(); }
    // Loads `path` through "Load configuration" while nothing is modified;
    // false when it was not loaded.
    bool loadFile(const QString &path);
    // A complete image that differs from the default in the page names, an
    // assignment, the page count, the page colours and the screen saver.
    QByteArray distinctImage();

    WindowFixture fixture;
    // Replaced in init(), which deletes the previous folder with its files. What a test wrote
    // therefore stays on disk until the next one starts.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestFileCommands::initTestCase()
{
    fixture.setUp();
}

void TestFileCommands::init()
{
    // The reset comes first; the checks below confirm that nothing has leaked from the previous
    // row. A modifier key still held would matter, since Ctrl+Shift turns Save As into a header
    // export.
    fixture.reset();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(probe(w()).currentFile().isEmpty());
    QCOMPARE(QApplication::keyboardModifiers(), Qt::NoModifier);
}

// closeAnsweringYes really closes the shared window. Qt Test calls cleanup() after a failed test
// too, so the next one finds the window visible either way.
void TestFileCommands::cleanup()
{
    if (!w().isVisible())
        w().show();
}

bool TestFileCommands::loadFile(const QString &path)
{
    // With unsaved changes the command would first show the prompt, and the answer armed below is
    // meant for a file dialog.
    if (probe(w()).isModified())
        return false;
    TestSupport::answerFileDialog(path);
    probe(w()).fileCommands().loadConfiguration();
    return probe(w()).currentFile() == path && !probe(w()).isModified();
}

QByteArray TestFileCommands::distinctImage()
{
    // Works on a copy of the record, so the window keeps its own. Bytes not set here come from
    // whatever the window holds at that moment.
    ConfigRecord r = probe(w()).record();
    // Copies 11 bytes, four letters and seven zeros, so that nothing of a longer earlier name is
    // left behind. loadSizes later looks for FILE on the first tab.
    std::memcpy(r.pages[0].name, "FILE\0\0\0\0\0\0\0", 11);
    r.pages[3].controls[1].block = 112;
    r.pages[3].controls[1].param = 9;
    // Differs from the 16 pages of the built-in configurations, so a page count of 9 shows that
    // this image was really loaded.
    r.setPageCount(9);
    r.setAllPageColors(0x1111);
    r.screenSaverTimeout = 123456;
    return image(r);
}

void TestFileCommands::prompt_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAnswer"); // "" cancels the save dialog
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("written");

    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    // The answer is 0 where no prompt is expected, because nothing will read it.
    QTest::newRow("not modified: no prompt") << false << true << 0 << "" << true << false;
    QTest::newRow("no") << true << true << no << "" << true << false;
    QTest::newRow("cancel") << true << true << cancel << "" << false << false;
    QTest::newRow("yes saves the current file") << true << true << yes << "" << true << true;
    // Cancelling the save dialog counts as cancelling the whole command: maybeSave() returns
    // false, as it does for Cancel in the prompt itself.
    QTest::newRow("yes, no file, save dialog cancelled")
        << true << false << yes << "" << false << false;
    QTest::newRow("yes, no file, saved as")
        << true << false << yes << "saved.talox" << true << true;
}

void TestFileCommands::prompt()
{
    QFETCH(bool, modified);
    QFETCH(bool, withFile);
    QFETCH(int, answer);
    QFETCH(QString, saveAnswer);
    QFETCH(bool, result);
    QFETCH(bool, written);

    const QString file = dir->filePath("current.talox");
    const QByteArray onDisk = distinctImage();
    // The file is written even for the rows that do not load it, so the checks at the end can show
    // that it was left alone.
    QVERIFY(writeFile(file, onDisk));
    // Loading has to come before the edit and the flag, since loadFile refuses to run over unsaved
    // changes.
    if (withFile)
        QVERIFY(loadFile(file));
    // A reference to the window's live record: image(r) taken later shows its state at that time.
    const ConfigRecord &r = probe(w()).record();
    probe(w()).changeRecord([](ConfigRecord &r) { std::memcpy(r.pages[1].name, "EDITED", 6); });
    const QByteArray edited = image(r);
    // Set after the edit, so the flag has exactly the value of the row. In the unmodified row the
    // record differs from the file and still no prompt may appear: the flag decides, not the
    // content.
    probe(w()).setModified(modified);

    PromptSeen prompt;
    FileDialogSeen saveDialog;
    const QString saveAs = saveAnswer.isEmpty() ? QString() : dir->filePath(saveAnswer);
    bool got = false;
    if (!modified) {
        NoModalExpected guard;
        got = w().maybeSave();
        QVERIFY(!guard.seen);
    } else {
        // The save dialog is armed just for the rows without a current file. With one, Yes must
        // write straight to it, and `saveDialog.shown` stays false.
        answerPrompt(&prompt, answer, [&]() {
            if (!withFile)
                answerFileDialogAndRecord(&saveDialog, saveAs);
        });
        got = w().maybeSave();
        QVERIFY(prompt.shown);
        QCOMPARE(prompt.title, QStringLiteral("Save modifications ?"));
        QCOMPARE(prompt.text,
                 QStringLiteral("Actual configuration modifications are unsaved.\n"
                                "Do you want to save now ?"));
        QCOMPARE(
            prompt.buttons,
            QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
        QCOMPARE(prompt.icon, QMessageBox::Warning);
        QVERIFY(!prompt.hasDefaultButton);
        QCOMPARE(saveDialog.shown, answer == QMessageBox::Yes && !withFile);
    }
    QCOMPARE(got, result);
    // Neither saving nor declining may alter the record itself.
    QCOMPARE(image(r), edited);
    const QString target = withFile ? file : saveAs;
    if (written) {
        QCOMPARE(readAll(target), edited);
        QVERIFY(!probe(w()).isModified());
        QCOMPARE(probe(w()).currentFile(), target);
        QCOMPARE(lastLogLine(w()),
                 QStringLiteral("Configuration file ") + target + QStringLiteral(" written"));
    } else {
        // Answering No lets the caller go on but does not clear the flag. That is left to the
        // command that replaces the configuration.
        QCOMPARE(probe(w()).isModified(), modified);
        QCOMPARE(readAll(file), onDisk);
        if (!saveAs.isEmpty())
            QVERIFY(!QFile::exists(saveAs));
        QCOMPARE(probe(w()).currentFile(), withFile ? file : QString());
    }
}

void TestFileCommands::loadSizes_data()
{
    // 2540 and 2576 are the ends of the accepted range, and 2539 and 2577 lie one byte outside it.
    // Both refused sizes are also tried with unsaved changes, which must survive the failed load.
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("modifiedBefore");
    QTest::newRow("2576") << 2576 << true << false;
    QTest::newRow("2576 over modified, answered No") << 2576 << true << true;
    QTest::newRow("2572") << 2572 << true << false;
    QTest::newRow("2540") << 2540 << true << false;
    QTest::newRow("2539") << 2539 << false << false;
    QTest::newRow("2539 over modified") << 2539 << false << true;
    QTest::newRow("2577") << 2577 << false << false;
    QTest::newRow("2577 over modified") << 2577 << false << true;
    QTest::newRow("empty file") << 0 << false << true;
}

void TestFileCommands::loadSizes()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    QFETCH(bool, modifiedBefore);

    // The configuration held before: a file of its own, its own page colours
    // and screen-saver delay.
    const QString previousFile = dir->filePath("previous.talox");
    QVERIFY(writeFile(previousFile, image(probe(w()).record())));
    QVERIFY(loadFile(previousFile));
    const ConfigRecord &r = probe(w()).record();
    // These values differ from those of distinctImage(), so it shows whether the last bytes of the
    // record came from the file or were kept.
    probe(w()).changeRecord([](ConfigRecord &r) {
        r.setAllPageColors(0x2222);
        r.screenSaverTimeout = 654321;
    });
    probe(w()).setModified(modifiedBefore);
    // Taken after the edit: this is the state that a refused file must leave untouched.
    const QByteArray before = image(r);
    const QString titleBefore = title(w());
    const QString lastFolderBefore = QSettings().value(SettingsKeys::kLastFolder).toString();

    // One byte more than a record, 2577 in all, so that left(size) can produce each of the sizes,
    // including the one that is too long.
    const QByteArray full = distinctImage() + QByteArray(1, '\x7F');
    // The file lies in a subfolder, so a successful load visibly changes the remembered folder,
    // and a refused one visibly does not.
    const QString path = dir->filePath(QStringLiteral("sub/size %1.talox").arg(size));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(writeFile(path, full.left(size)));

    PromptSeen prompt;
    // With unsaved changes the prompt comes first, so the file dialog can be armed only from
    // inside its answer.
    if (modifiedBefore)
        answerPrompt(&prompt, QMessageBox::No, [path]() { TestSupport::answerFileDialog(path); });
    else
        TestSupport::answerFileDialog(path);
    probe(w()).fileCommands().loadConfiguration();
    QCOMPARE(prompt.shown, modifiedBefore);

    // For 2540 bytes the expected record is those 2540 bytes followed by the last 36 of `before`.
    // For 2576 nothing of `before` remains.
    if (accepted) {
        // The file's bytes over the start of the record; the rest as before.
        QCOMPARE(image(r), full.left(size) + before.mid(size));
        QCOMPARE(probe(w()).currentFile(), path);
        QVERIFY(!probe(w()).isModified());
        QCOMPARE(lastLogLine(w()), QStringLiteral("Configuration read from file ") + path);
        QCOMPARE(QSettings().value(SettingsKeys::kLastFolder).toString(),
                 QFileInfo(path).absolutePath());
        QCOMPARE(title(w()), kBaseTitle + QStringLiteral(" - ") + path);
        // The pages show what was read.
        QCOMPARE(probe(w()).form()->tabWidget->tabText(0), QStringLiteral("FILE"));
        QCOMPARE(probe(w()).pageCountList()->currentText(), QStringLiteral("9"));
    } else {
        // A refused file changes nothing but the log. The unsaved flag stays too, even though the
        // prompt was answered No, because the edits are still in the window.
        QCOMPARE(image(r), before);
        QCOMPARE(probe(w()).currentFile(), previousFile);
        QCOMPARE(probe(w()).isModified(), modifiedBefore);
        QCOMPARE(lastLogLine(w()), QStringLiteral("Error reading file ") + path);
        QCOMPARE(QSettings().value(SettingsKeys::kLastFolder).toString(), lastFolderBefore);
        QCOMPARE(title(w()), titleBefore);
        QCOMPARE(probe(w()).form()->tabWidget->tabText(0), QStringLiteral("AMP"));
    }
}

void TestFileCommands::loadDialogCancelled()
{
    // The dialog must open in the remembered folder, which is checked below through
    // `seen.directory`.
    QSettings().setValue(SettingsKeys::kLastFolder, dir->path());
    const QByteArray before = image(probe(w()).record());
    const QString log = probe(w()).logView()->toPlainText();
    FileDialogSeen seen;
    answerFileDialogAndRecord(&seen, QString());
    probe(w()).fileCommands().loadConfiguration();
    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, kConfigCaption);
    QCOMPARE(seen.filters, QStringList{kConfigFilter});
    QCOMPARE(seen.directory, QDir(dir->path()).absolutePath());
    QCOMPARE(seen.mode, QFileDialog::AcceptOpen);
    QCOMPARE(image(probe(w()).record()), before);
    QVERIFY(probe(w()).currentFile().isEmpty());
    QVERIFY(!probe(w()).isModified());
    // The whole log is compared, as cancelling must not add a line.
    QCOMPARE(probe(w()).logView()->toPlainText(), log);
}

void TestFileCommands::saveRoundTrip()
{
    // A 2540-byte file loads; saving writes the whole record.
    const QString path = dir->filePath("short.talox");
    QVERIFY(writeFile(path, distinctImage().left(2540)));
    QVERIFY(loadFile(path));
    // The remembered folder is pointed elsewhere, so finding it back at the file's folder further
    // down shows that saving sets it, not just loading.
    const QString folder = dir->filePath("other");
    QVERIFY(QDir().mkpath(folder));
    QSettings().setValue(SettingsKeys::kLastFolder, folder);
    probe(w()).changeRecord([](ConfigRecord &r) { r.pages[2].controls[4].block = 131; });
    probe(w()).setModified(true);
    QVERIFY(probe(w()).fileCommands().saveConfiguration());
    const QByteArray first = readAll(path);
    // 2540 bytes were read, but the file now has 2576: the last 36 come from what the record held
    // before the load.
    QCOMPARE(first.size(), kImageSize);
    QCOMPARE(first, image(probe(w()).record()));
    QVERIFY(!probe(w()).isModified());
    QCOMPARE(lastLogLine(w()), QStringLiteral("Configuration file ") + path + " written");
    QCOMPARE(QSettings().value(SettingsKeys::kLastFolder).toString(), dir->path());
    QCOMPARE(title(w()), kBaseTitle + QStringLiteral(" - ") + path);
    // The exact list shows that the save left no second file behind. The subfolder is not listed
    // because of QDir::Files.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"short.talox"});

    // Load it again and save again: the same bytes.
    probe(w()).fileCommands().createEmptyConfig();
    // The empty configuration has cleared the current file and replaced the record, so this load
    // has to bring both back from disk.
    QVERIFY(loadFile(path));
    QCOMPARE(image(probe(w()).record()), first);
    QVERIFY(probe(w()).fileCommands().saveConfiguration());
    QCOMPARE(readAll(path), first);
}

void TestFileCommands::saveWithoutCurrentFile_data()
{
    // What is typed into the dialog; an empty string cancels it.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("saved"); // the file written
    QTest::newRow("dialog cancelled") << QString() << QString();
    QTest::newRow("file chosen") << "chosen.talox"
                                 << "chosen.talox";
    // A name without a suffix gets the configuration's, so that the open
    // dialog lists it; a suffix given is kept, whatever its case.
    QTest::newRow("no suffix") << "chosen"
                               << "chosen.talox";
    QTest::newRow("suffix in capitals") << "CHOSEN.TALOX"
                                        << "CHOSEN.TALOX";
    QTest::newRow("other suffix") << "chosen.bak"
                                  << "chosen.bak";
}

void TestFileCommands::saveWithoutCurrentFile()
{
    QFETCH(QString, answer);
    QFETCH(QString, saved);
    QSettings().setValue(SettingsKeys::kLastFolder, dir->path());
    probe(w()).setModified(true);
    FileDialogSeen seen;
    const QString path = answer.isEmpty() ? QString() : dir->filePath(answer);
    answerFileDialogAndRecord(&seen, path);
    // Triggered through the menu action to cover its connection. The action gives no result, so
    // the return value is checked by a direct call at the end.
    probe(w()).form()->actionSave_configuration->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, kConfigCaption);
    QCOMPARE(seen.filters, QStringList{kConfigFilter});
    QCOMPARE(seen.directory, QDir(dir->path()).absolutePath());
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    if (answer.isEmpty()) {
        QVERIFY(probe(w()).currentFile().isEmpty());
        QVERIFY(probe(w()).isModified());
        QVERIFY(QDir(dir->path()).entryList(QDir::Files).isEmpty());
    } else {
        const QString savedPath = dir->filePath(saved);
        QCOMPARE(probe(w()).currentFile(), savedPath);
        QVERIFY(!probe(w()).isModified());
        QCOMPARE(readAll(savedPath), image(probe(w()).record()));
        // For the name without a suffix this also shows that no second file called just "chosen"
        // was created.
        QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{saved});
    }

    // The return value itself: false when the dialog is cancelled; with a
    // current file no dialog is shown.
    probe(w()).setModified(true);
    if (answer.isEmpty()) {
        answerFileDialogAndRecord(&seen, QString());
        QVERIFY(!probe(w()).fileCommands().saveConfiguration());
    } else {
        // The first save has set the current file, so this one must write to it without asking.
        NoModalExpected guard;
        QVERIFY(probe(w()).fileCommands().saveConfiguration());
        QVERIFY(!guard.seen);
    }
}

void TestFileCommands::saveAsCancelledKeepsCurrentFile()
{
    const QString path = dir->filePath("kept.talox");
    const QByteArray onDisk = image(probe(w()).record());
    QVERIFY(writeFile(path, onDisk));
    QVERIFY(loadFile(path));
    probe(w()).setModified(true);
    FileDialogSeen seen;
    answerFileDialogAndRecord(&seen, QString());
    // Save As asks for a name even though there is a current file. Cancelling it must leave that
    // file and the unsaved flag as they were.
    QVERIFY(!probe(w()).fileCommands().saveAsConfiguration());
    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, kConfigCaption);
    QCOMPARE(probe(w()).currentFile(), path);
    QVERIFY(probe(w()).isModified());
    QCOMPARE(readAll(path), onDisk);
}

void TestFileCommands::closeAnsweringYes_data()
{
    QTest::addColumn<QString>("saveAnswer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("save dialog cancelled: stays open") << QString() << false;
    QTest::newRow("saved: closes") << "closing.talox" << true;
}

void TestFileCommands::closeAnsweringYes()
{
    QFETCH(QString, saveAnswer);
    QFETCH(bool, closes);
    probe(w()).setModified(true);
    const QString path = saveAnswer.isEmpty() ? QString() : dir->filePath(saveAnswer);
    PromptSeen prompt;
    FileDialogSeen saveDialog;
    // Both dialogs open inside close(), so their answers are armed beforehand, the second from
    // within the first.
    answerPrompt(&prompt, QMessageBox::Yes,
                 [&saveDialog, path]() { answerFileDialogAndRecord(&saveDialog, path); });
    // close() returns false when the window refuses to close, which is how a cancelled save dialog
    // has to end here.
    QCOMPARE(w().close(), closes);
    QVERIFY(prompt.shown);
    QVERIFY(saveDialog.shown);
    QCOMPARE(w().isVisible(), !closes);
    QCOMPARE(probe(w()).isModified(), !closes);
    if (closes)
        QCOMPARE(readAll(path), image(probe(w()).record()));
}

void TestFileCommands::saveFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("folder no longer exists") << "missing folder";
    QTest::newRow("a folder now has the file's name") << "folder";
    QTest::newRow("disk full while writing") << "size limit";
}

void TestFileCommands::saveFailures()
{
    QFETCH(QString, failure);
    const QString folder = dir->filePath("rig");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/mine.talox");
    const QByteArray onDisk = distinctImage();
    QVERIFY(writeFile(path, onDisk));
    // The file is loaded while it is still intact and the failure is set up afterwards. That way
    // the save has a current file and goes straight to writing, without a dialog.
    QVERIFY(loadFile(path));
    const QString lastFolder = QSettings().value(SettingsKeys::kLastFolder).toString();

    if (failure == "missing folder") {
        QVERIFY(QDir(folder).removeRecursively());
    } else if (failure == "folder") {
        // A folder takes the place of the file, so the path exists but cannot be written as a
        // file.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
    }
    const ConfigRecord &r = probe(w()).record();
    probe(w()).changeRecord([](ConfigRecord &r) { r.pages[5].controls[0].block = 140; });
    probe(w()).setModified(true);
    const QByteArray edited = image(r);

    // Starts as true, so the check below can pass only if the call itself returned false.
    bool saved = true;
    PromptSeen failureBox;
    {
        // The inner scope lifts the limit before the checks, as the limit would also hit whatever
        // the test process writes itself. Against 1000 bytes, the 2576 of the record cannot be
        // written whole.
        std::unique_ptr<FileSizeLimit> limit;
        if (failure == "size limit") {
            limit = std::make_unique<FileSizeLimit>();
            QVERIFY(limit->active);
        }
        // The failure message is a QMessageBox too, so the same helper closes it with Ok.
        answerPrompt(&failureBox, QMessageBox::Ok);
        saved = probe(w()).fileCommands().saveConfiguration();
    }
    // The user is told, with the reason.
    QVERIFY(failureBox.shown);
    QCOMPARE(failureBox.icon, QMessageBox::Warning);
    if (failure == "size limit") {
        // A short write is a failure: the good file is never replaced by a
        // truncated one.
        QCOMPARE(readAll(path).size(), onDisk.size());
        QCOMPARE(readAll(path), onDisk);
    }
    QVERIFY(!saved);
    QVERIFY(probe(w()).isModified());
    QCOMPARE(probe(w()).currentFile(), path);
    // A failed save ends the log with two lines, the file first and the reason after it, hence the
    // -2.
    QCOMPARE(logLine(w(), -2), QStringLiteral("Error writing file ") + path);
    QVERIFY2(lastLogLine(w()).startsWith(QStringLiteral("Not saved: ")),
             qPrintable(lastLogLine(w())));
    QCOMPARE(QSettings().value(SettingsKeys::kLastFolder).toString(), lastFolder);
    QCOMPARE(image(r), edited);
    if (failure == "size limit") {
        // The file keeps its old content, whole, and no temporary file is left.
        QCOMPARE(readAll(path), onDisk);
        // Hidden files are listed as well, so a temporary file with a leading dot would be
        // noticed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"mine.talox"});
    } else if (failure == "folder") {
        QVERIFY(QFileInfo(path).isDir());
    } else {
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A command that asked first does not go on when that save fails.
    PromptSeen prompt;
    // The missing folder and the folder in the file's place still block the save here. Just the
    // size limit was lifted above and has to be set again.
    std::unique_ptr<FileSizeLimit> limit;
    if (failure == "size limit")
        limit = std::make_unique<FileSizeLimit>();
    PromptSeen secondFailureBox;
    // Three steps are chained: Yes starts a save, the save fails, and the failure message is
    // closed with Ok. The last answer is armed while the first is being given.
    answerPrompt(&prompt, QMessageBox::Yes,
                 [&secondFailureBox]() { answerPrompt(&secondFailureBox, QMessageBox::Ok); });
    probe(w()).fileCommands().createEmptyConfig();
    limit.reset();
    QVERIFY(prompt.shown);
    QVERIFY(secondFailureBox.shown);
    // Had the command gone on, the record would now be the empty configuration and the edits would
    // be lost.
    QCOMPARE(image(r), edited);
    QVERIFY(probe(w()).isModified());
    QCOMPARE(logLine(w(), -2), QStringLiteral("Error writing file ") + path);
}

void TestFileCommands::headerExport_data()
{
    QTest::addColumn<QString>("record");
    QTest::newRow("default configuration") << "default";
    QTest::newRow("every byte value") << "bytes";
}

void TestFileCommands::headerExport()
{
    QFETCH(QString, record);
    // A current file and unsaved changes, which the export must leave alone.
    const QString configPath = dir->filePath("config.talox");
    QVERIFY(writeFile(configPath, image(probe(w()).record())));
    QVERIFY(loadFile(configPath));
    const ConfigRecord &r = probe(w()).record();
    if (record == "bytes") {
        // As 7 is odd, i * 7 takes all 256 byte values within each run of 256 positions. Adding i
        // / 256 shifts each run by one, so a misplaced block shows up: position 0 holds 0,
        // position 256 holds 1.
        QByteArray bytes(kImageSize, '\0');
        for (int i = 0; i < kImageSize; ++i)
            bytes[i] = char((i * 7 + i / 256) & 0xFF);
        probe(w()).changeRecord([&bytes](ConfigRecord &r) {
            // The cast to void pointer tells the compiler that overwriting the object byte by byte
            // is intended. The result need not be a sensible configuration, as the export writes
            // plain bytes.
            std::memcpy(static_cast<void *>(&r), bytes.constData(), kImageSize);
        });
    }
    probe(w()).setModified(true);
    const QString titleBefore = title(w());
    const QByteArray img = image(r);

    const QString folder = dir->filePath("firmware");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/default_config.h");
    QVERIFY(probe(w()).fileCommands().saveConfigurationAsHeader(path));
    const QByteArray text = readAll(path);

    QCOMPARE(text, expectedHeader(img));
    // The layout spelled out.
    QVERIFY(text.startsWith(kHeaderPrefix));
    QVERIFY(text.endsWith("};\n\n#endif\n"));
    // One continuation for each of the 129 lines except the last.
    QCOMPARE(text.count("\\\n"), 128);
    QCOMPARE(text.count('\n'), 128 + 8);
    const QByteArray array
        = text.mid(kHeaderPrefix.size(), text.size() - kHeaderPrefix.size() - kHeaderSuffix.size());
    // replace() works in place, so it gets a copy; `array` is needed with its line breaks below. A
    // comma after the last number would add an empty entry and make the count 2577.
    const QList<QByteArray> numbers = QByteArray(array).replace("\\\n", "").split(',');
    QCOMPARE(numbers.size(), kImageSize);
    for (int i = 0; i < kImageSize; ++i)
        QCOMPARE(numbers.at(i), QByteArray::number(uchar(img.at(i))));
    const QList<QByteArray> lines = array.split('\n');
    QCOMPARE(lines.size(), 129);
    QVERIFY(lines.first().endsWith("," + QByteArray::number(uchar(img.at(20))) + ",\\"));
    // Twenty commas between the 21 numbers and one before the backslash. The last line has 15
    // numbers and no trailing comma, hence 14.
    QCOMPARE(lines.first().count(','), 21);
    QCOMPARE(lines.last().count(','), 14);

    // Nothing else changes.
    QCOMPARE(image(r), img);
    QVERIFY(probe(w()).isModified());
    QCOMPARE(probe(w()).currentFile(), configPath);
    QCOMPARE(title(w()), titleBefore);
    QCOMPARE(lastLogLine(w()), QStringLiteral("Header file ") + path + " written");
    // The export remembers its folder under a key of its own. The configuration folder stays as
    // the load above left it.
    QCOMPARE(QSettings().value(SettingsKeys::kLastHFolder).toString(), folder);
    QCOMPARE(QSettings().value(SettingsKeys::kLastFolder).toString(), dir->path());
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"default_config.h"});
}

void TestFileCommands::headerExportFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("folder does not exist") << "missing folder";
    QTest::newRow("a folder has the file's name") << "folder";
    QTest::newRow("disk full while writing") << "size limit";
}

void TestFileCommands::headerExportFailures()
{
    QFETCH(QString, failure);
    const QString folder = dir->filePath("firmware");
    QVERIFY(QDir().mkpath(folder));
    QString path = folder + QStringLiteral("/default_config.h");
    // Short enough to fit under the size limit, while the export is not: 2576 numbers with their
    // commas take at least 5151 characters.
    const QByteArray existing = "// a header that must survive\n";
    if (failure == "missing folder")
        path = dir->filePath("nowhere/default_config.h");
    else if (failure == "folder")
        QVERIFY(QDir().mkpath(path));
    else
        QVERIFY(writeFile(path, existing));
    probe(w()).setModified(true);

    bool written = true;
    {
        std::unique_ptr<FileSizeLimit> limit;
        if (failure == "size limit") {
            limit = std::make_unique<FileSizeLimit>();
            QVERIFY(limit->active);
        }
        // No message box is answered here, unlike in saveFailures. The failure shows in the return
        // value and in the last line of the log.
        written = probe(w()).fileCommands().saveConfigurationAsHeader(path);
    }
    if (failure == "size limit") {
        // The existing header is never replaced by a truncated one.
        QCOMPARE(readAll(path), existing);
    }
    QVERIFY(!written);
    QCOMPARE(lastLogLine(w()), QStringLiteral("Error writing file ") + path);
    // A failed export must not become the folder proposed next time.
    QVERIFY(!QSettings().contains(SettingsKeys::kLastHFolder));
    QVERIFY(probe(w()).isModified());
    if (failure == "size limit") {
        QCOMPARE(readAll(path), existing);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"default_config.h"});
    }
}

void TestFileCommands::saveAsFromMenuAndShortcut_data()
{
    QTest::addColumn<bool>("shortcut"); // else a mouse click on the menu entry
    QTest::addColumn<int>("modifiers"); // held during the click
    QTest::addColumn<bool>("lastHFolderSet");
    QTest::addColumn<bool>("header");
    // The header export needs Ctrl and Shift together. Either key alone still gives the normal
    // Save As.
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    QTest::newRow("menu entry") << false << none << true << false;
    QTest::newRow("menu entry, Shift held") << false << shift << true << false;
    QTest::newRow("menu entry, Ctrl held") << false << ctrl << true << false;
    QTest::newRow("menu entry, Ctrl+Shift held") << false << (ctrl | shift) << true << true;
    QTest::newRow("Ctrl+Shift+S") << true << (ctrl | shift) << true << true;
    QTest::newRow("Ctrl+Shift+S, no folder yet") << true << (ctrl | shift) << false << true;
}

void TestFileCommands::saveAsFromMenuAndShortcut()
{
    QFETCH(bool, shortcut);
    QFETCH(int, modifiers);
    QFETCH(bool, lastHFolderSet);
    QFETCH(bool, header);
    const QString hFolder = dir->filePath("headers");
    QVERIFY(QDir().mkpath(hFolder));
    if (lastHFolderSet)
        QSettings().setValue(SettingsKeys::kLastHFolder, hFolder);
    QSettings().setValue(SettingsKeys::kLastFolder, dir->path());
    const QString answer
        = header ? hFolder + QStringLiteral("/exported.h") : dir->filePath("menu.talox");
    FileDialogSeen seen;
    // Armed before the keys or the click, because the dialog blocks the event that opens it. The
    // answer is a header or a configuration file, depending on what the row expects.
    answerFileDialogAndRecord(&seen, answer);

    if (shortcut) {
        // Shortcuts are matched against the active window, so the keys would have no effect
        // without this.
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w()));
        // The keys as the platform reports them: the modifiers are down when
        // S is pressed.
        const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::simulateEvent(&w(), true, Qt::Key_Shift, Qt::ShiftModifier, QString(), false);
        QTest::simulateEvent(&w(), true, Qt::Key_Control, both, QString(), false);
        QTest::simulateEvent(&w(), true, Qt::Key_S, both, QString(), false);
        QTest::simulateEvent(&w(), false, Qt::Key_S, both, QString(), false);
        QTest::simulateEvent(&w(), false, Qt::Key_Control, Qt::ShiftModifier, QString(), false);
    } else {
        QMenu *menu = probe(w()).form()->menuTALOXEdit_0_1;
        // popup() returns at once, unlike exec(), so the test can go on to click the entry.
        menu->popup(w().mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // The rectangle is in the menu's own coordinates, which is what mouseClick expects. It is
        // valid only once the menu has been laid out, hence the wait before it.
        const QRect entry = menu->actionGeometry(probe(w()).form()->actionSaveAs_configuration);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::KeyboardModifiers(modifiers), entry.center());
    }
    // Both ways may leave Qt believing that modifiers are held. This release clears them, which is
    // checked below and again in init() of the next test.
    QTest::simulateEvent(&w(), false, Qt::Key_Shift, Qt::NoModifier, QString(), false);
    QTRY_VERIFY(seen.shown);
    QCOMPARE(QApplication::keyboardModifiers(), Qt::NoModifier);
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    if (header) {
        QCOMPARE(seen.caption, kHeaderCaption);
        QCOMPARE(seen.filters, QStringList{kHeaderFilter});
        // With no folder remembered, the proposed path is just "/default_config.h".
        const QString proposed = (lastHFolderSet ? hFolder : QString()) + "/default_config.h";
        QCOMPARE(seen.proposed.value(0), proposed);
        QTRY_VERIFY(QFile::exists(answer));
        QCOMPARE(readAll(answer), expectedHeader(image(probe(w()).record())));
        // Exporting a header does not make it the current file, whereas a normal Save As does.
        QVERIFY(probe(w()).currentFile().isEmpty());
    } else {
        QCOMPARE(seen.caption, kConfigCaption);
        QCOMPARE(seen.filters, QStringList{kConfigFilter});
        QCOMPARE(seen.directory, QDir(dir->path()).absolutePath());
        QTRY_COMPARE(probe(w()).currentFile(), answer);
        QCOMPARE(readAll(answer), image(probe(w()).record()));
    }
}

void TestFileCommands::builtinConfigurations_data()
{
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<int>("answer");
    const int yes = QMessageBox::Yes, no = QMessageBox::No, cancel = QMessageBox::Cancel;
    // `empty` selects between the two menu commands, and every answer is tried on both.
    QTest::newRow("new, not modified") << false << false << 0;
    QTest::newRow("new, answered No") << false << true << no;
    QTest::newRow("new, answered Cancel") << false << true << cancel;
    QTest::newRow("new, answered Yes") << false << true << yes;
    QTest::newRow("empty, not modified") << true << false << 0;
    QTest::newRow("empty, answered No") << true << true << no;
    QTest::newRow("empty, answered Cancel") << true << true << cancel;
    QTest::newRow("empty, answered Yes") << true << true << yes;
}

void TestFileCommands::builtinConfigurations()
{
    QFETCH(bool, empty);
    QFETCH(bool, modified);
    QFETCH(int, answer);
    const QString path = dir->filePath("before.talox");
    const QByteArray onDisk = distinctImage();
    QVERIFY(writeFile(path, onDisk));
    QVERIFY(loadFile(path));
    const ConfigRecord &r = probe(w()).record();
    // An edit that is not in the file, so the file shows afterwards whether Yes saved it and No
    // dropped it.
    probe(w()).changeRecord([](ConfigRecord &r) { r.clickActions[0] = 30; });
    probe(w()).setModified(modified);
    const QByteArray before = image(r);
    const QString log = probe(w()).logView()->toPlainText();

    PromptSeen prompt;
    // Only a modified configuration brings up the prompt. The file is already known, so Yes needs
    // no second dialog.
    if (modified)
        answerPrompt(&prompt, answer);
    (empty ? probe(w()).form()->actionEmpty_configuration
           : probe(w()).form()->actionReset_configuration)
        ->trigger();
    QCOMPARE(prompt.shown, modified);

    // Cancel must leave no trace: record, flag, current file, log and the file on disk are all as
    // before.
    if (answer == QMessageBox::Cancel) {
        QCOMPARE(image(r), before);
        QVERIFY(probe(w()).isModified());
        QCOMPARE(probe(w()).currentFile(), path);
        QCOMPARE(probe(w()).logView()->toPlainText(), log);
        QCOMPARE(readAll(path), onDisk);
        return;
    }
    // Yes saved the edits first.
    QCOMPARE(readAll(path), answer == QMessageBox::Yes ? before : onDisk);
    // The new configuration belongs to no file, so the next save has to ask for a name.
    QVERIFY(!probe(w()).isModified());
    QVERIFY(probe(w()).currentFile().isEmpty());
    QCOMPARE(lastLogLine(w()),
             empty ? QStringLiteral("Emptied config") : QStringLiteral("Defaulted config"));
    QCOMPARE(int(r.version), 8);
    // The loaded file had 9 pages, a delay of 123456 and an edited first click action of 30. The
    // values here show that all of them were replaced.
    QCOMPARE(int(r.pageCount()), 16);
    QCOMPARE(r.screenSaverTimeout, 600000);
    QCOMPARE(int(r.clickActions[0]), 1);
    QCOMPARE(int(r.clickActions[7]), empty ? 8 : 10);
    // An emptied page is named with a single space, not with an empty string, and the tab shows
    // the same.
    QCOMPARE(r.pageName(0), empty ? QByteArray(" ") : QByteArray("AMP"));
    QCOMPARE(r.pageName(15), empty ? QByteArray(" ") : QByteArray("MISC"));
    QCOMPARE(int(r.pages[0].controls[0].block), empty ? 255 : 106);
    QCOMPARE(probe(w()).form()->tabWidget->tabText(0), empty ? QStringLiteral(" ") : "AMP");
    QCOMPARE(probe(w()).pageWidgets(0).clickAction[0]->currentText(),
             QStringLiteral("Block/Param"));
    // Reads the same page count from its fixed position in the image, so a shift in the record's
    // layout is caught even if the accessors still agree with each other.
    QCOMPARE(int(uchar(image(r).at(kPageCountOffset))), 16);
    // The explicit length of 3 is needed, because a QByteArray built from the literal alone would
    // end at the first zero.
    QCOMPARE(image(r).mid(kPageNameOffset, 3), empty ? QByteArray(" \0\0", 3) : "AMP");
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"

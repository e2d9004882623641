// The document as the only writer of the record: each setter writes only
// what it names (a global column on page 1), tells the views where the record
// changed and announces one step; the whole-record replacement sets the file
// name and the modified flag as asked and is a step only when named; the
// modified flag is what differs from the saved state.

#include "config/catalogue.h"
#include "config/configdocument.h"
#include "config/controlclip.h"
#include "config/pageoperations.h"

#include <QtTest>

#include <functional>

namespace {
// A page keeps its knobs and switches in one array, knobs from 0 and switches from this index. The
// switch of column 4 is therefore entry kSwitchBase + 4.
constexpr int kSwitchBase = ConfigLayout::kSwitchEntryBase;
constexpr uint8_t kAmpBlock = 106; // a block with a parameter table
const QString kStep = QStringLiteral("the step");

// Everything the document tells while one call runs.
struct Told
{
    // Each list keeps the order of arrival, so a test can look at the last entry as well as at the
    // number of entries.
    QList<ConfigChange> changes;
    QStringList steps;
    QList<bool> modified;
    QStringList files;

    // The connections hold a pointer to this object and last as long as the document. Declare it
    // after the document, don't copy it, and make no further edit once it is gone.
    explicit Told(ConfigDocument &document)
    {
        QObject::connect(&document, &ConfigDocument::changed,
                         [this](const ConfigChange &change) { changes << change; });
        QObject::connect(&document, &ConfigDocument::edited,
                         [this](const QString &step) { steps << step; });
        QObject::connect(&document, &ConfigDocument::modifiedChanged,
                         [this](bool on) { modified << on; });
        QObject::connect(&document, &ConfigDocument::filePathChanged,
                         [this](const QString &path) { files << path; });
    }
};

using Edit = std::function<void(ConfigDocument &)>;
using Expect = std::function<void(ConfigRecord &)>;

// Gives every page parameters of its own, so that a write to the wrong page shows in the bytes:
// the knobs of page index 3 have parameter 3 and its switches 43.
ConfigRecord startRecord()
{
    ConfigRecord r;
    r.makeBlank();
    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
            r.pages[page].controls[c].block = kAmpBlock;
            r.pages[page].controls[c].param = uint16_t(page);
            r.pages[page].controls[kSwitchBase + c].block = kAmpBlock;
            r.pages[page].controls[kSwitchBase + c].param = uint16_t(40 + page);
        }
    // Block/Param is the action under which a switch follows the page's own entry. Rows that set
    // another action start from here.
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c)
        r.clickActions[c] = Catalogue::kBlockParamAction;
    // Column 9's switch has an action of its own without being global, as
    // an older file may hold it.
    r.clickActions[9] = 14;
    // Column 4 is global for its knob and its switch.
    r.setOption(OptionBits::kGlobalKnobBase + 4, true);
    // Knob and switch have separate flags. Column 4 has both, so that rows for either control can
    // show its writes going to the first page.
    r.setOption(OptionBits::kGlobalSwitchBase + 4, true);
    r.setKnobScreenTimeout(1234);
    r.setPageCount(16);
    return r;
}
} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Expect)

class TestConfigDocument : public QObject
{
    Q_OBJECT

private slots:
    void editWritesTellsAndIsOneStep_data();
    void editWritesTellsAndIsOneStep();
    void editChangingNothingDoesNothing_data();
    void editChangingNothingDoesNothing();
    void replacement_data();
    void replacement();
    void modifiedAgainstSavedState();
    void outOfRangeEditsChangeNothing();
};

void TestConfigDocument::editWritesTellsAndIsOneStep_data()
{
    // The edit under test and its expected effect are stored as functions. This works because both
    // types are declared to Qt's type system above, which has to happen before their use as
    // columns.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    // Whether making the edit a second time leaves the record as the first
    // time left it.
    QTest::addColumn<bool>("repeatable");

    // The scope is passed as int so that the table needs no declaration for the enumeration. Page
    // and column are -1 where the change is not tied to a single one.
    const auto scope = [](ConfigChange::Scope s) { return int(s); };
    using S = ConfigChange::Scope;
    // Another block also clears the parameter: page index 6 starts with parameter 6 here and must
    // end with 0, since a number kept from the old block would mean something else in the new one.
    QTest::newRow("knob block, own page") << Edit([](ConfigDocument &d) {
        d.setControlBlock(6, 2, true, 110, kStep);
    }) << Expect([](ConfigRecord &r) {
        r.pages[6].controls[2] = {110, 0, 0};
    }) << scope(S::Column) << 6 << 2 << true;
    // The call names page index 6, but the knob of column 4 is global, so the write goes to index
    // 0 and page 6 keeps its bytes. The change is told with page -1, because the column looks
    // different on every page.
    QTest::newRow("knob block, global column: page 1") << Edit([](ConfigDocument &d) {
        d.setControlBlock(6, 4, true, 110, kStep);
    }) << Expect([](ConfigRecord &r) {
        r.pages[0].controls[4].block = 110;
        r.pages[0].controls[4].param = 0;
    }) << scope(S::Column) << -1 << 4 << true;
    // Only the switch entry changes, from 49 to 17; the knob of the same column keeps its 9.
    QTest::newRow("switch parameter, own page")
        << Edit([](ConfigDocument &d) { d.setControlParam(9, 1, false, 17, kStep); })
        << Expect([](ConfigRecord &r) { r.pages[9].controls[kSwitchBase + 1].param = 17; })
        << scope(S::Column) << 9 << 1 << true;
    QTest::newRow("switch parameter, global column: page 1")
        << Edit([](ConfigDocument &d) { d.setControlParam(9, 4, false, 17, kStep); })
        << Expect([](ConfigRecord &r) { r.pages[0].controls[kSwitchBase + 4].param = 17; })
        << scope(S::Column) << -1 << 4 << true;
    // There is one click action per column and not one per page, so an action other than
    // Block/Param turns on the global flag in the same step.
    QTest::newRow("click action makes the switch global") << Edit([](ConfigDocument &d) {
        d.setSwitchAction(ConfigDocument::SwitchAction::Click, 3, 14, kStep);
    }) << Expect([](ConfigRecord &r) {
        r.clickActions[3] = 14;
        r.setOption(OptionBits::kGlobalSwitchBase + 3, true);
    }) << scope(S::Column) << -1 << 3 << true;
    // Column 9 starts with action 14 and no flag. Going back to Block/Param must change the action
    // alone and not touch the flag.
    QTest::newRow("Block/Param click leaves the flag") << Edit([](ConfigDocument &d) {
        d.setSwitchAction(ConfigDocument::SwitchAction::Click, 9, Catalogue::kBlockParamAction,
                          kStep);
    }) << Expect([](ConfigRecord &r) { r.clickActions[9] = Catalogue::kBlockParamAction; })
                                                       << scope(S::Column) << -1 << 9 << true;
    // Unlike the click action, a long press does not make the switch global; the expected record
    // has no flag set.
    QTest::newRow("long press") << Edit([](ConfigDocument &d) {
        d.setSwitchAction(ConfigDocument::SwitchAction::LongPress, 5, 9, kStep);
    }) << Expect([](ConfigRecord &r) { r.longPressActions[5] = 9; })
                                << scope(S::Column) << -1 << 5 << true;
    QTest::newRow("double click") << Edit([](ConfigDocument &d) {
        d.setSwitchAction(ConfigDocument::SwitchAction::DoubleClick, 11, 27, kStep);
    }) << Expect([](ConfigRecord &r) { r.doubleClickActions[11] = 27; })
                                  << scope(S::Column) << -1 << 11 << true;
    QTest::newRow("knob made global")
        << Edit([](ConfigDocument &d) { d.setGlobalColumn(7, true, true, kStep); })
        << Expect([](ConfigRecord &r) { r.setOption(OptionBits::kGlobalKnobBase + 7, true); })
        << scope(S::Column) << -1 << 7 << true;
    // The first call gives the global switch the action 20, as set-up with an empty step name.
    // Making it per page again must also reset the action. A repeat ends on the same bytes but
    // passes through two real changes that would be told, so the row is not repeatable.
    QTest::newRow("switch per page again: Block/Param") << Edit([](ConfigDocument &d) {
        d.setSwitchAction(ConfigDocument::SwitchAction::Click, 4, 20, QString());
        d.setGlobalColumn(4, false, false, kStep);
    }) << Expect([](ConfigRecord &r) {
        r.setOption(OptionBits::kGlobalSwitchBase + 4, false);
        r.clickActions[4] = Catalogue::kBlockParamAction;
    }) << scope(S::Column) << -1 << 4 << false;
    // The clip comes from the switch of page index 3, hence parameter 43, and gets a long press of
    // its own. That action belongs to the column on every page, so the change is told with page -1
    // although one page's entry was written.
    QTest::newRow("paste onto a page") << Edit([](ConfigDocument &d) {
        ControlClip clip = ControlClip::take(d.record(), ControlClip::Kind::Switch, 3, 1);
        clip.longPressAction = 8;
        d.putControl(clip, 12, 6, kStep);
    }) << Expect([](ConfigRecord &r) {
        r.pages[12].controls[kSwitchBase + 6].param = 43;
        r.longPressActions[6] = 8;
    }) << scope(S::Column) << -1 << 6 << true;
    QTest::newRow("page name") << Edit([](ConfigDocument &d) {
        d.setPageName(5, QStringLiteral("LEAD"), kStep);
    }) << Expect([](ConfigRecord &r) { PageOperations::setPageName(r, 5, QStringLiteral("LEAD")); })
                               << scope(S::Titles) << 5 << -1 << true;
    // The colour is stored in 16 bits, 5 for red, 6 for green and 5 for blue. Green 252 / 4 = 63
    // fills its six bits, and 63 * 32 gives 0x07E0.
    QTest::newRow("page colour") << Edit([](ConfigDocument &d) {
        d.setPageColor(2, QColor(0, 252, 0), kStep);
    }) << Expect([](ConfigRecord &r) { r.pageColors[2] = 0x07E0; })
                                 << scope(S::Titles) << 2 << -1 << true;
    QTest::newRow("every page colour")
        << Edit([](ConfigDocument &d) { d.setAllPageColors(0x001F, kStep); })
        << Expect([](ConfigRecord &r) { r.setAllPageColors(0x001F); }) << scope(S::Titles) << -1
        << -1 << true;
    // Moving a page shifts those between the two places, so the whole record is told as changed.
    // Doing it again would move a different page, hence not repeatable.
    QTest::newRow("page moved") << Edit([](ConfigDocument &d) {
        d.movePage(0, 15, kStep);
    }) << Expect([](ConfigRecord &r) { PageOperations::movePage(r, 0, 15); })
                                << scope(S::Record) << -1 << -1 << false;
    // Only the target, page index 8, is told as changed; the source is read and stays as it was.
    QTest::newRow("page copied") << Edit([](ConfigDocument &d) {
        d.copyPage(3, 8, kStep);
    }) << Expect([](ConfigRecord &r) { PageOperations::copyPage(r, 3, 8); })
                                 << scope(S::Page) << 8 << -1 << true;
    QTest::newRow("option") << Edit([](ConfigDocument &d) {
        d.setOption(OptionBits::kNumberPages, true, kStep);
    }) << Expect([](ConfigRecord &r) { r.setNumberPages(true); })
                            << scope(S::Settings) << -1 << -1 << true;
    QTest::newRow("page count") << Edit([](ConfigDocument &d) { d.setPageCount(3, kStep); })
                                << Expect([](ConfigRecord &r) { r.setPageCount(3); })
                                << scope(S::Settings) << -1 << -1 << true;
    QTest::newRow("CC channel") << Edit([](ConfigDocument &d) { d.setCcChannel(16, kStep); })
                                << Expect([](ConfigRecord &r) { r.setCcChannel(16); })
                                << scope(S::Settings) << -1 << -1 << true;
    // A dialog may change several settings in one function. They are written together and make one
    // step under the given name.
    QTest::newRow("settings of a dialog") << Edit([](ConfigDocument &d) {
        d.editSettings(kStep, [](ConfigRecord &r) { r.setPopupTimeout(777); });
    }) << Expect([](ConfigRecord &r) { r.setPopupTimeout(777); })
                                          << scope(S::Settings) << -1 << -1 << true;
}

void TestConfigDocument::editWritesTellsAndIsOneStep()
{
    QFETCH(Edit, edit);
    QFETCH(Expect, expect);
    QFETCH(int, scope);
    QFETCH(int, page);
    QFETCH(int, column);
    ConfigDocument document;
    // An empty step name and the clean flag give a saved document with a file name and no step, so
    // what follows is due to the edit alone.
    document.replaceRecord(startRecord(), QStringLiteral("/x/rig.talox"), QString(), true);
    // The expected record is a copy of the document's own with the row's change made by hand, so
    // it differs from the start in nothing else.
    ConfigRecord expected = document.record();
    expect(expected);
    // Set-up steps of a row are not what is looked at.
    Told told(document);
    edit(document);
    // Compares the complete image, so a stray write to another page, column or option fails the
    // row too.
    QCOMPARE(document.record().image(), expected.image());
    QVERIFY(!told.changes.isEmpty());
    // The last change is the one looked at, because a row may make a set-up call first, as the one
    // that makes a switch per page again does.
    const ConfigChange &change = told.changes.last();
    QCOMPARE(int(change.scope), scope);
    QCOMPARE(change.page, page);
    QCOMPARE(change.column, column);
    QCOMPARE(told.steps.last(), kStep);
    QVERIFY(document.isModified());
    // Exactly one signal, even for a row with two calls: the second edit finds the document
    // already modified and has nothing to announce.
    QCOMPARE(told.modified, QList<bool>{true});
    // An edit leaves the file name alone.
    QVERIFY(told.files.isEmpty());
    QCOMPARE(document.filePath(), QStringLiteral("/x/rig.talox"));
}

void TestConfigDocument::editChangingNothingDoesNothing_data()
{
    // The same table serves both tests, so a new kind of edit added there is checked for
    // repetition as well.
    editWritesTellsAndIsOneStep_data();
}

// Each kind of edit made again, on the record the first time left and saved:
// the bytes stay, so nothing is told, no step is made and the document stays
// unmodified (which is also what keeps the recovery file from being written).
void TestConfigDocument::editChangingNothingDoesNothing()
{
    QFETCH(Edit, edit);
    QFETCH(bool, repeatable);
    if (!repeatable)
        QSKIP("a second time changes the record again");
    ConfigDocument document;
    document.replaceRecord(startRecord(), QStringLiteral("/x/rig.talox"), QString(), true);
    edit(document);
    QVERIFY(document.isModified());
    // Makes the edited record the saved state. From here a repeat that wrote a different byte
    // would show as modified.
    document.setModified(false);
    const QByteArray before = document.record().image();
    Told told(document);
    edit(document);
    QCOMPARE(document.record().image(), before);
    QVERIFY(told.changes.isEmpty());
    QVERIFY(told.steps.isEmpty());
    // Not even a signal that repeats the present state is allowed.
    QVERIFY(told.modified.isEmpty());
    QVERIFY(!document.isModified());
}

void TestConfigDocument::replacement_data()
{
    // An empty text stands for a replacement that makes no step of its own, such as undo putting
    // an earlier record back.
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<bool>("clean");
    // Before the replacement: what is saved ("none": modified whatever it
    // holds; "blank": the blank record, no file; "replacement": the record
    // and file put in, since edited).
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("modifiedAfter");
    QTest::addColumn<QStringList>("steps");
    // The clean flag makes the new record the saved state, whatever was known before.
    QTest::newRow("file opened") << "Open rig.talox" << true << "none" << false
                                 << QStringList{"Open rig.talox"};
    QTest::newRow("text imported")
        << "Import rig.json" << false << "blank" << true << QStringList{"Import rig.json"};
    QTest::newRow("step put back, saved state unknown")
        << QString() << false << "none" << true << QStringList();
    QTest::newRow("step put back, not the saved one")
        << QString() << false << "blank" << true << QStringList();
    // The flag passed is false, yet the document ends unmodified: record and file name equal the
    // saved ones again, and that comparison decides.
    QTest::newRow("step put back, the saved one")
        << QString() << false << "replacement" << false << QStringList();
}

void TestConfigDocument::replacement()
{
    QFETCH(QString, undoText);
    QFETCH(bool, clean);
    QFETCH(QString, saved);
    QFETCH(bool, modifiedAfter);
    QFETCH(QStringList, steps);
    const QString file = QStringLiteral("/x/rig.talox");
    ConfigDocument document;
    const ConfigRecord replacement = startRecord();
    if (saved == QLatin1String("none")) {
        // Setting the flag by hand leaves no saved state to compare with, so a replacement that
        // isn't clean stays modified whatever it holds.
        document.setModified(true);
    } else if (saved == QLatin1String("replacement")) {
        document.replaceRecord(replacement, file, QString(), true);
        // Takes the page count from 16 to 2, so the document differs from its saved state before
        // the same record is put back.
        document.setPageCount(2, kStep);
        QVERIFY(document.isModified());
    }
    // Read before the replacement. In the row that starts from the replacement itself the name is
    // already right, and no signal for it is expected.
    const bool fileChanges = document.filePath() != file;
    Told told(document);
    document.replaceRecord(replacement, file, undoText, clean);
    QCOMPARE(document.record().image(), replacement.image());
    QCOMPARE(document.filePath(), file);
    QCOMPARE(told.files, fileChanges ? QStringList{file} : QStringList());
    // One change for the whole record, not one for each page or column that differs.
    QCOMPARE(told.changes.size(), 1);
    QCOMPARE(int(told.changes.first().scope), int(ConfigChange::Scope::Record));
    QCOMPARE(told.steps, steps);
    QCOMPARE(document.isModified(), modifiedAfter);
    // The views have the new record when they are told: the step and the
    // flag come after it.
    ConfigDocument second;
    bool recordShown = false;
    // The state is noted inside the slot, because after the call it would no longer show whether
    // the record was in place when the views were told.
    QObject::connect(&second, &ConfigDocument::changed, [&] {
        recordShown = second.record().image() == replacement.image() && !second.isModified();
    });
    second.replaceRecord(replacement, QString(), QStringLiteral("Open"), true);
    QVERIFY(recordShown);
}

// Modified is what differs from the saved state, bytes and file name: an
// edit made back by hand, or another file name set back, is unmodified again.
void TestConfigDocument::modifiedAgainstSavedState()
{
    ConfigDocument document;
    document.replaceRecord(startRecord(), QStringLiteral("/x/rig.talox"), QString(), true);
    Told told(document);
    document.setCcChannel(5, kStep);
    QVERIFY(document.isModified());
    // Puts the original channel back. That is a second step, but the bytes equal the saved ones
    // again, so the flag goes off.
    document.setCcChannel(startRecord().ccChannel(), kStep);
    QVERIFY(!document.isModified());
    document.setFilePath(QStringLiteral("/x/other.talox"));
    QVERIFY(document.isModified());
    document.setFilePath(QStringLiteral("/x/rig.talox"));
    QVERIFY(!document.isModified());
    // One entry for each of the four calls above: channel changed, channel back, name changed,
    // name back. The inner parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(told.modified, (QList<bool>{true, false, true, false}));
    // Saved under the other name: that is the saved state now.
    document.setFilePath(QStringLiteral("/x/other.talox"));
    document.setModified(false);
    // The name that counted as saved until a moment ago is now the one that differs.
    document.setFilePath(QStringLiteral("/x/rig.talox"));
    QVERIFY(document.isModified());
    // Modified whatever it holds until the next save.
    document.setFilePath(QStringLiteral("/x/other.talox"));
    QVERIFY(!document.isModified());
    // Drops the saved state although nothing differs at this point. The channel is then changed
    // and put back, which turned the flag off earlier in this test and must not do so now.
    document.setModified(true);
    document.setCcChannel(5, kStep);
    document.setCcChannel(startRecord().ccChannel(), kStep);
    QVERIFY(document.isModified());
}

void TestConfigDocument::outOfRangeEditsChangeNothing()
{
    ConfigDocument document;
    document.replaceRecord(startRecord(), QString(), QString(), true);
    const QByteArray before = document.record().image();
    Told told(document);
    // Valid pages are 0 to 15 and valid columns 0 to 11, so 16 and 12 are the first values past
    // the end. Indexing with them would write outside the arrays.
    document.setControlBlock(16, 0, true, 110, kStep);
    document.setControlParam(0, 12, false, 3, kStep);
    // A negative index has to be refused too, not just one that is too large.
    document.setSwitchAction(ConfigDocument::SwitchAction::Click, -1, 14, kStep);
    document.setGlobalColumn(12, true, true, kStep);
    document.setPageName(-1, QStringLiteral("X"), kStep);
    document.setPageColor(16, QColor(Qt::red), kStep);
    // Both numbers are valid here, but a move onto itself changes nothing and so must not make a
    // step.
    document.movePage(3, 3, kStep);
    document.movePage(0, 16, kStep);
    document.copyPage(5, 5, kStep);
    // An empty clip at a column past the end: the target has to be checked before anything of the
    // clip is written.
    document.putControl(ControlClip(), 0, 12, kStep);
    QCOMPARE(document.record().image(), before);
    QVERIFY(told.changes.isEmpty());
    QVERIFY(told.steps.isEmpty());
    QVERIFY(!document.isModified());
}

QTEST_MAIN(TestConfigDocument)
#include "tst_configdocument.moc"

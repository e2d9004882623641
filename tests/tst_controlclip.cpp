// One control's assignment taken from a column and put onto another: which
// entry is read and written (a global column lives on page 1), the global
// flags, a switch's actions, the parameter of a block without parameters, and
// the bytes that must not move.

#include "config/catalogue.h"
#include "config/controlclip.h"

#include <QtTest>

namespace {
constexpr int kSwitchBase = ConfigLayout::kSwitchEntryBase;
constexpr uint8_t kAmpBlock = 106; // a block with a parameter table

ConfigRecord baseRecord()
{
    ConfigRecord r;
    r.makeBlank();
    // Spare bytes carry settings: they stay where they are.
    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        for (int e = 0; e < ConfigLayout::kEntriesPerPage; ++e)
            r.pages[page].controls[e].spare = uint8_t(page * 31 + e);
    // Page 4, column 2: a knob on MIDI CC 5 and a switch on an amp parameter
    // with three actions; page 1 holds other values in the same entries.
    r.pages[4].controls[2] = {Catalogue::kMidiCcBlock, r.pages[4].controls[2].spare, 5};
    r.pages[4].controls[kSwitchBase + 2]
        = {kAmpBlock, r.pages[4].controls[kSwitchBase + 2].spare, 3};
    r.pages[0].controls[2].block = Catalogue::kTempoBlock;
    r.pages[0].controls[kSwitchBase + 2].block = Catalogue::kTempoBlock;
    r.clickActions[2] = Catalogue::kBlockParamAction;
    r.longPressActions[2] = 7;
    r.doubleClickActions[2] = 9;
    return r;
}
} // namespace

class TestControlClip : public QObject
{
    Q_OBJECT

private slots:
    void takeReadsTheShownEntry_data();
    void takeReadsTheShownEntry();
    void putWritesTheShownEntry_data();
    void putWritesTheShownEntry();
    void outOfRangeIsIgnored();
};

void TestControlClip::takeReadsTheShownEntry_data()
{
    QTest::addColumn<bool>("knob");
    QTest::addColumn<bool>("global");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("param");

    QTest::newRow("knob of its page") << true << false << int(Catalogue::kMidiCcBlock) << 5;
    QTest::newRow("global knob, from page 1") << true << true << int(Catalogue::kTempoBlock) << 0;
    QTest::newRow("switch of its page") << false << false << int(kAmpBlock) << 3;
    QTest::newRow("global switch, from page 1")
        << false << true << int(Catalogue::kTempoBlock) << 0;
}

void TestControlClip::takeReadsTheShownEntry()
{
    QFETCH(bool, knob);
    QFETCH(bool, global);
    QFETCH(int, block);
    QFETCH(int, param);
    ConfigRecord r = baseRecord();
    r.pages[0].controls[2].param = 0;
    r.pages[0].controls[kSwitchBase + 2].param = 0;
    r.setOption((knob ? OptionBits::kGlobalKnobBase : OptionBits::kGlobalSwitchBase) + 2, global);

    const auto kind = knob ? ControlClip::Kind::Knob : ControlClip::Kind::Switch;
    const ControlClip clip = ControlClip::take(r, kind, 4, 2);
    QCOMPARE(clip.kind, kind);
    QCOMPARE(int(clip.block), block);
    QCOMPARE(int(clip.param), param);
    QCOMPARE(clip.global, global);
    // Only a switch carries actions.
    QCOMPARE(int(clip.clickAction), knob ? 0 : Catalogue::kBlockParamAction);
    QCOMPARE(int(clip.longPressAction), knob ? 0 : 7);
    QCOMPARE(int(clip.doubleClickAction), knob ? 0 : 9);
}

void TestControlClip::putWritesTheShownEntry_data()
{
    QTest::addColumn<bool>("knob");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("param");
    QTest::addColumn<bool>("global");
    QTest::addColumn<bool>("targetWasGlobal");
    QTest::addColumn<int>("expectedParam");

    QTest::newRow("knob onto a page's knob")
        << true << int(Catalogue::kMidiCcBlock) << 5 << false << false << 5;
    QTest::newRow("global knob: written to page 1, column made global")
        << true << int(Catalogue::kMidiCcBlock) << 5 << true << false << 5;
    QTest::newRow("page's knob onto a global column: no longer global")
        << true << int(kAmpBlock) << 3 << false << true << 3;
    QTest::newRow("switch with actions") << false << int(kAmpBlock) << 3 << false << false << 3;
    QTest::newRow("global switch") << false << int(kAmpBlock) << 3 << true << true << 3;
    // A block without parameters gets parameter 0, whatever was copied.
    QTest::newRow("no block, stray parameter")
        << true << int(ConfigLayout::kNoBlock) << 42 << false << false << 0;
    QTest::newRow("tempo, stray parameter")
        << false << int(Catalogue::kTempoBlock) << 42 << false << false << 0;
    QTest::newRow("block without a table") << true << 50 << 42 << false << false << 0;
}

void TestControlClip::putWritesTheShownEntry()
{
    QFETCH(bool, knob);
    QFETCH(int, block);
    QFETCH(int, param);
    QFETCH(bool, global);
    QFETCH(bool, targetWasGlobal);
    QFETCH(int, expectedParam);
    constexpr int kPage = 9;
    constexpr int kColumn = 6;
    ConfigRecord r = baseRecord();
    const int globalBit
        = (knob ? OptionBits::kGlobalKnobBase : OptionBits::kGlobalSwitchBase) + kColumn;
    r.setOption(globalBit, targetWasGlobal);

    ControlClip clip;
    clip.kind = knob ? ControlClip::Kind::Knob : ControlClip::Kind::Switch;
    clip.block = uint8_t(block);
    clip.param = uint16_t(param);
    clip.global = global;
    clip.clickAction = 12;
    clip.longPressAction = 13;
    clip.doubleClickAction = 14;

    const ConfigRecord before = r;
    clip.putOnto(r, kPage, kColumn);

    const int entry = knob ? kColumn : kSwitchBase + kColumn;
    const int writtenPage = global ? 0 : kPage;
    const int otherPage = global ? kPage : 0;
    QCOMPARE(int(r.pages[writtenPage].controls[entry].block), block);
    QCOMPARE(int(r.pages[writtenPage].controls[entry].param), expectedParam);
    QCOMPARE(r.option(globalBit), global);
    // The other page's entry, and every spare byte, are as they were.
    QCOMPARE(r.pages[otherPage].controls[entry].block,
             before.pages[otherPage].controls[entry].block);
    QCOMPARE(r.pages[otherPage].controls[entry].param,
             before.pages[otherPage].controls[entry].param);
    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        for (int e = 0; e < ConfigLayout::kEntriesPerPage; ++e)
            QCOMPARE(r.pages[page].controls[e].spare, before.pages[page].controls[e].spare);
    // A switch brings its actions, a knob leaves them.
    QCOMPARE(int(r.clickActions[kColumn]), knob ? int(before.clickActions[kColumn]) : 12);
    QCOMPARE(int(r.longPressActions[kColumn]), knob ? int(before.longPressActions[kColumn]) : 13);
    QCOMPARE(int(r.doubleClickActions[kColumn]),
             knob ? int(before.doubleClickActions[kColumn]) : 14);
    // Taken again from where it went, it is the clip (parameter as written).
    ControlClip expected = clip;
    expected.param = uint16_t(expectedParam);
    if (knob)
        expected.clickAction = expected.longPressAction = expected.doubleClickAction = 0;
    QCOMPARE(ControlClip::take(r, clip.kind, kPage, kColumn) == expected, true);
}

void TestControlClip::outOfRangeIsIgnored()
{
    ConfigRecord r = baseRecord();
    const QByteArray before = r.image();
    ControlClip clip = ControlClip::take(r, ControlClip::Kind::Switch, 4, 2);
    for (const auto &place : {QPoint(-1, 0), QPoint(16, 0), QPoint(0, -1), QPoint(0, 12)})
        clip.putOnto(r, place.x(), place.y());
    QCOMPARE(r.image(), before);
    const ControlClip none = ControlClip::take(r, ControlClip::Kind::Knob, 16, 0);
    QCOMPARE(int(none.block), int(ConfigLayout::kNoBlock));
}

QTEST_APPLESS_MAIN(TestControlClip)
#include "tst_controlclip.moc"

// The block, parameter and action catalogue and the selector lists built from it.

#include "config/catalogue.h"
#include "config/cataloguelists.h"

#include <QtTest>

#include <algorithm>
#include <functional>

using IdList = QVector<int>;

// addColumn and QFETCH carry values through Qt's metatype system, so the alias is declared to it.
// The macro has to stand at global scope, which is why the alias sits outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(IdList)

namespace {

// The parameter-name tables: which blocks share each, its slot count and gaps.
struct TableGroup
{
    // Must not be empty: the first id names the test row, and the table reached through these ids
    // is then scanned slot by slot.
    IdList blocks;
    // Counts empty slots too, including those at the end, because it is checked against the byte
    // length of the whole table.
    int slotCount;
    // Zero-based slot indexes in ascending order. They are compared as a list with gaps found by
    // an upward scan, so the same numbers in another order would fail.
    IdList gaps;
    const char *firstName;
    // The last slot that holds text, not always the last slot. Block 140 has 20 slots with a gap
    // at 19, so its "bp mode" is the name in slot 18.
    const char *lastName;
};

// Built once, on the first call, and then shared by the data rows and the coverage check. The
// order of the groups is free, but a block id may stand in one group only.
const QVector<TableGroup> &tableGroups()
{
    static const QVector<TableGroup> groups = {
        {{100, 101}, 20, {}, "Thresh", "InputLvl"},
        {{102, 103, 160, 161}, 19, {}, "Gain 1", "Bypass"},
        {{104, 105, 162, 163}, 24, {}, "Freq 1", "Bypass"},
        {{106, 107},
         117,
         {17, 18, 32, 37, 38, 52, 53, 64, 65, 94, 103, 104, 107, 108, 112},
         "Type",
         "MotorTCnst"},
        {{108, 109}, 39, {}, "Cab", "MotorTCnst"},
        {{110, 111}, 45, {42}, "Type", "Hold"},
        {{112, 113}, 70, {}, "Type", "Offset"},
        {{114, 115}, 28, {}, "Time 1", "LFOTempo4"},
        {{116, 117}, 24, {}, "Type", "DimMode"},
        {{118, 119}, 24, {15}, "Type", "LFO Reset"},
        {{120, 121}, 19, {}, "Rate", "Mic Dist"},
        {{122, 123}, 23, {}, "Type", "LFO Reset"},
        {{124, 125}, 16, {15}, "Type", "LowCut F"},
        {{126}, 12, {}, "Start", "Bypass"},
        {{127, 166, 167, 168}, 9, {}, "Volume", "InputSel"},
        {{128, 129}, 16, {}, "Type", "StartPhase"},
        {{130, 153}, 85, {}, "Type", "HP Freq"},
        {{131, 132, 164, 165}, 14, {}, "Type", "Hi Cut"},
        {{133, 134}, 21, {}, "Type", "ClipShape"},
        {{135}, 11, {}, "Width", "Bal"},
        {{137, 138}, 10, {}, "Gain 1", "OutMode"},
        {{139}, 8, {6}, "Thresh", "Type"},
        {{140}, 20, {19}, "Level 1", "bp mode"},
        {{142}, 2, {}, "SendLevel", "OutLevel"},
        {{143}, 6, {}, "Mix", "Bypass"},
        {{144, 145}, 40, {}, "Type 1", "Q3"},
        {{146}, 50, {}, "InputSel", "Bypass"},
        {{147}, 17, {}, "InGain", "Bypass"},
        {{148, 149}, 15, {}, "Freq", "Bypass"},
        {{150, 151}, 13, {}, "Thresh", "Bypass"},
        {{152}, 10, {}, "Freq", "Bypass"},
        {{154, 155}, 28, {}, "Freq 1", "Bypass"},
        {{156, 157}, 46, {}, "MstrTime", "Hi Cut"},
        {{158, 159}, 39, {}, "Type", "InputMode"},
        {{169}, 22, {14}, "Mix", "Undo"},
    };
    return groups;
}

// Used twice: as rows that expect no table, and to complete the coverage check. A block that gains
// a table has to move from here into a group above, or both tests fail.
const IdList kNamedBlocksWithoutTable = {136, 141, 170};

QString slotText(const ParamName &name)
{
    // The length is bounded by the field size, so the read stays inside the field even if no zero
    // byte ends it.
    return QString::fromLatin1(name.text, int(qstrnlen(name.text, sizeof(name.text))));
}

// A name field holds its text, then zero bytes to the end, at least one of them.
bool isZeroPadded(const char *field, int size)
{
    // Without a zero byte the length equals the size and the field is rejected. An empty slot has
    // length 0, so each of its bytes must then be zero.
    const int length = int(qstrnlen(field, size));
    return length < size
        && std::all_of(field + length, field + size, [](char c) { return c == 0; });
}

// Gives the position of the first match, or -1 when no item has the id. Callers use both: one
// walks on from the position, others require the -1.
int indexOfId(const CatalogueItems &items, int id)
{
    const auto it = std::find_if(items.begin(), items.end(),
                                 [id](const CatalogueItem &item) { return item.id == id; });
    return it == items.end() ? -1 : int(it - items.begin());
}

// Ascending order of character codes, compared independently of QString.
bool inByteOrder(const CatalogueItem &a, const CatalogueItem &b)
{
    // Capitals sort before small letters here, which is why "bp mode" comes after names such as
    // "Type". Equal texts pass as well, since one table can hold the same name several times.
    return a.text.toLatin1() <= b.text.toLatin1();
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void blockNameLookup_data();
    void blockNameLookup();
    void actionNameLookup_data();
    void actionNameLookup();
    void nameFieldsZeroPadded();

    void paramTables_data();
    void paramTables();
    void blocksWithoutTable_data();
    void blocksWithoutTable();

    void parameterListsFollowTables();
    void parameterListSpots_data();
    void parameterListSpots();
    void mainOutputLevelsKeepIdOrder();
    void midiCcList();
    void unmatchedIds_data();
    void unmatchedIds();

    void blockLists_data();
    void blockLists();
    void actionLists_data();
    void actionLists();
};

void TestCatalogue::blockNameLookup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    // The ids 0, 97, 171 and 255 lie outside the named ones and expect an empty text. 255 is also
    // the id of the blank entry in the block selector lists.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("97") << 97 << QString();
    QTest::newRow("tempo") << 98 << "TEMPO";
    QTest::newRow("midi cc") << 99 << "MIDI CC";
    QTest::newRow("first") << 100 << "Comp 1";
    QTest::newRow("11 chars") << 102 << "GraphicEQ 1";
    QTest::newRow("loop") << 136 << "Loop";
    QTest::newRow("no space") << 157 << "QuadChorus2";
    QTest::newRow("last") << 170 << "ToneMatch";
    QTest::newRow("171") << 171 << QString();
    QTest::newRow("none") << 255 << QString();
}

void TestCatalogue::blockNameLookup()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    // The cast keeps the low eight bits, so row ids must stay within 0 to 255; 256 would quietly
    // test id 0.
    QCOMPARE(blockName(uint8_t(id)), name);
}

void TestCatalogue::actionNameLookup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    // Unlike block ids, action ids are passed on as int, so a negative one reaches the lookup
    // unchanged. -1 and 47 lie just outside the range, while 0 is inside it but has no text.
    QTest::newRow("-1") << -1 << QString();
    QTest::newRow("no action") << 0 << QString();
    QTest::newRow("block/param") << 1 << "Block/Param";
    QTest::newRow("show switch") << 11 << "Show switch";
    QTest::newRow("fast compare") << 26 << "FastCompare";
    QTest::newRow("page 16") << 45 << "Page 16";
    QTest::newRow("tuner") << 46 << "Tuner";
    QTest::newRow("47") << 47 << QString();
}

void TestCatalogue::actionNameLookup()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(actionName(id), name);
}

void TestCatalogue::nameFieldsZeroPadded()
{
    // Looks at the raw fields, because comparing texts need not reveal stray bytes behind the
    // first zero. The parameter slots get the same check in paramTables.
    for (const BlockName &name : blockNames)
        QVERIFY2(isZeroPadded(name.text, sizeof(name.text)), name.text);
    for (const ActionName &name : actionNames)
        QVERIFY2(isZeroPadded(name.text, sizeof(name.text)), name.text);
}

void TestCatalogue::paramTables_data()
{
    QTest::addColumn<IdList>("blocks");
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<IdList>("gaps");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("lastName");
    for (const TableGroup &group : tableGroups())
        QTest::addRow("blocks %d..", group.blocks.first())
            << group.blocks << group.slotCount << group.gaps << QString(group.firstName)
            << QString(group.lastName);
}

void TestCatalogue::paramTables()
{
    QFETCH(IdList, blocks);
    QFETCH(int, slotCount);
    QFETCH(IdList, gaps);
    QFETCH(QString, firstName);
    QFETCH(QString, lastName);

    // Null until the first block is looked up, then the table of the block before. Comparing
    // pointers demands the very same table, not just equal contents. After the loop it is the
    // table whose slots are scanned.
    const ParamName *shared = nullptr;
    for (int block : blocks) {
        const ParamName *table = nullptr;
        int byteLength = -1;
        QVERIFY(paramNameTable(uint8_t(block), &table, &byteLength));
        QVERIFY(table);
        // The lookup reports bytes, not slots, so the expected slot count is multiplied by the
        // size of one entry.
        QCOMPARE(byteLength, slotCount * int(sizeof(ParamName)));
        if (shared)
            QCOMPARE(table, shared); // the blocks of a group share one table
        shared = table;
        QVERIFY(CatalogueLists::parameterListEnabled(uint8_t(block)));
    }

    IdList foundGaps;
    QString lastNonEmpty;
    for (int slot = 0; slot < slotCount; ++slot) {
        QVERIFY2(isZeroPadded(shared[slot].text, sizeof(ParamName)),
                 qPrintable(QString::number(slot)));
        // A slot counts as a gap when its first byte is zero; the padding check just above has
        // then already required the rest of it to be zero.
        if (shared[slot].text[0] == 0)
            foundGaps.append(slot);
        else
            lastNonEmpty = slotText(shared[slot]);
    }
    QCOMPARE(foundGaps, gaps);
    QCOMPARE(slotText(shared[0]), firstName);
    QCOMPARE(lastNonEmpty, lastName);
}

void TestCatalogue::blocksWithoutTable_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<bool>("enabled");
    // Ids on both sides of the known ones. 98 and 99 are left out because their parameter lists
    // are enabled; they get rows of their own below.
    for (int block : {0, 97, 171, 254, 255})
        QTest::addRow("unknown %d", block) << block << false;
    for (int block : kNamedBlocksWithoutTable)
        QTest::addRow("named %d", block) << block << false;
    // These two have no name table, yet their parameter lists are enabled. TEMPO's list is still
    // empty, whereas that of MIDI CC is filled with controller numbers.
    QTest::newRow("tempo") << int(Catalogue::kTempoBlock) << true;
    QTest::newRow("midi cc") << int(Catalogue::kMidiCcBlock) << true;
}

void TestCatalogue::blocksWithoutTable()
{
    QFETCH(int, block);
    QFETCH(bool, enabled);

    // The address of a local object and a length of -7 are values no lookup would produce. Finding
    // both unchanged shows that a failed lookup leaves its outputs alone; starting from null would
    // hide a null being written.
    const ParamName sentinel{};
    const ParamName *table = &sentinel;
    int byteLength = -7;
    QVERIFY(!paramNameTable(uint8_t(block), &table, &byteLength));
    QCOMPARE(table, &sentinel);
    QCOMPARE(byteLength, -7);
    QCOMPARE(CatalogueLists::parameterListEnabled(uint8_t(block)), enabled);
    // MIDI CC is exempt because its items are numbers made without a table; midiCcList checks
    // them.
    if (block != Catalogue::kMidiCcBlock)
        QVERIFY(CatalogueLists::parameterItems(uint8_t(block)).isEmpty());
}

void TestCatalogue::parameterListsFollowTables()
{
    // Every named block either belongs to exactly one table group or has no table.
    IdList covered = kNamedBlocksWithoutTable;
    for (const TableGroup &group : tableGroups())
        covered += group.blocks;
    // Groups mix distant ids, such as 102 with 160, so sorting comes first. A block listed twice
    // makes this list longer than the named ids, and a forgotten one makes it shorter; either way
    // the comparison fails.
    std::sort(covered.begin(), covered.end());
    IdList named;
    for (int id = Catalogue::kFirstBlockId; id <= Catalogue::kLastBlockId; ++id)
        named.append(id);
    QCOMPARE(covered, named);

    // Each list offers exactly the non-empty slots, byte-sorted, equal names by id.
    for (int block = Catalogue::kFirstBlockId; block <= Catalogue::kLastBlockId; ++block) {
        const ParamName *table = nullptr;
        int byteLength = 0;
        if (!paramNameTable(uint8_t(block), &table, &byteLength))
            continue;
        const CatalogueItems items = CatalogueLists::parameterItems(uint8_t(block));
        IdList expectedIds;
        for (int slot = 0; slot < byteLength / int(sizeof(ParamName)); ++slot) {
            // Gaps are left out but do not shift the ids after them: with slot 6 empty, block 139
            // offers ids 0 to 5 and 7.
            if (table[slot].text[0] != 0)
                expectedIds.append(slot);
        }
        IdList ids;
        for (int i = 0; i < items.size(); ++i) {
            ids.append(items[i].id);
            // An item's id is its slot index, so the text can be looked up again in the table
            // whatever position sorting gave it.
            QCOMPARE(items[i].text, slotText(table[items[i].id]));
            if (i > 0) {
                QVERIFY2(inByteOrder(items[i - 1], items[i]), qPrintable(items[i].text));
                if (items[i - 1].text == items[i].text)
                    QVERIFY(items[i - 1].id < items[i].id);
            }
        }
        // The ids arrive in name order. Once sorted they must equal the filled slots, which also
        // exposes an id offered twice.
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, expectedIds);
    }
}

void TestCatalogue::parameterListSpots_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("id");
    // The amp table has 117 slots and 15 gaps, which leaves 102 items, so index 101 in the next
    // row is the last one.
    QTest::newRow("amp first") << 106 << 102 << 0 << "ACLineFrq" << 87;
    QTest::newRow("amp bp mode last") << 107 << 102 << 101 << "bp mode" << 23;
    QTest::newRow("comp bp mode last") << 100 << 20 << 19 << "bp mode" << 14;
    // Shows that index and id differ: slot 0 is "SendLevel" and slot 1 "OutLevel", but sorting
    // puts "OutLevel" first with its id 1.
    QTest::newRow("send") << 142 << 2 << 0 << "OutLevel" << 1;
    QTest::newRow("gate gap skipped") << 139 << 7 << 0 << "Attack" << 3;
}

void TestCatalogue::parameterListSpots()
{
    QFETCH(int, block);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, id);
    const CatalogueItems items = CatalogueLists::parameterItems(uint8_t(block));
    // Comes before the indexing on purpose: a failed QCOMPARE leaves the function, so a list of
    // the wrong length is not indexed.
    QCOMPARE(items.size(), count);
    QCOMPARE(items[index].text, text);
    QCOMPARE(items[index].id, id);
}

void TestCatalogue::mainOutputLevelsKeepIdOrder()
{
    const CatalogueItems items = CatalogueLists::parameterItems(140);
    // Slots 8 to 15 of this table are all named "Main". Text alone cannot order them, so they must
    // follow one another by id, starting from wherever id 8 landed.
    const int first = indexOfId(items, 8);
    QVERIFY(first >= 0);
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(items[first + k].text, QStringLiteral("Main"));
        QCOMPARE(items[first + k].id, 8 + k);
    }
}

void TestCatalogue::midiCcList()
{
    const CatalogueItems items = CatalogueLists::parameterItems(Catalogue::kMidiCcBlock);
    QCOMPARE(items.size(), Catalogue::kMidiCcCount);
    for (int cc = 0; cc < Catalogue::kMidiCcCount; ++cc) {
        QCOMPARE(items[cc].text, QString::number(cc)); // numeric order, "10" after "9"
        QCOMPARE(items[cc].id, cc);
    }
}

void TestCatalogue::unmatchedIds_data()
{
    QTest::addColumn<int>("block"); // parameter list of this block; -1 = the block lists
    QTest::addColumn<int>("id");
    QTest::newRow("block 171") << -1 << 171;
    QTest::newRow("block 97") << -1 << 97;
    // Slot 17 lies inside the table but is empty. In the next row, 117 is one past the last slot,
    // 116.
    QTest::newRow("amp gap") << 106 << 17;
    QTest::newRow("amp beyond table") << 106 << 117;
    QTest::newRow("out gap") << 140 << 19;
    QTest::newRow("cc 128") << int(Catalogue::kMidiCcBlock) << 128;
    QTest::newRow("no-param marker") << 106 << 0xFFFF;
}

void TestCatalogue::unmatchedIds()
{
    QFETCH(int, block);
    QFETCH(int, id);
    if (block < 0) {
        QCOMPARE(indexOfId(CatalogueLists::firstBlockSelectorItems(), id), -1);
        QCOMPARE(indexOfId(CatalogueLists::blockSelectorItems(), id), -1);
    } else {
        QCOMPARE(indexOfId(CatalogueLists::parameterItems(uint8_t(block)), id), -1);
    }
}

void TestCatalogue::blockLists_data()
{
    QTest::addColumn<bool>("firstSelector");
    QTest::addColumn<QStringList>("leadingTexts");
    QTest::addColumn<IdList>("leadingIds");
    // Both selectors lead with the same three entries in a different order. Texts and ids are
    // paired by position, so the two lists of a row must be equally long.
    QTest::newRow("first selector")
        << true << QStringList{"MIDI CC", "TEMPO", ""} << IdList{99, 98, 255};
    QTest::newRow("later selectors")
        << false << QStringList{"", "TEMPO", "MIDI CC"} << IdList{255, 98, 99};
}

void TestCatalogue::blockLists()
{
    QFETCH(bool, firstSelector);
    QFETCH(QStringList, leadingTexts);
    QFETCH(IdList, leadingIds);

    const CatalogueItems &items = firstSelector ? CatalogueLists::firstBlockSelectorItems()
                                                : CatalogueLists::blockSelectorItems();
    const int leading = leadingIds.size();
    // The leading entries are followed by one entry for each named block. The length is settled
    // here, before the fixed positions below are read.
    QCOMPARE(items.size(), leading + Catalogue::kBlockCount);
    for (int i = 0; i < leading; ++i) {
        QCOMPARE(items[i].text, leadingTexts[i]);
        QCOMPARE(items[i].id, leadingIds[i]);
    }

    const QStringList sortedStart = {"Amp 1",    "Amp 2",  "Cab 1",  "Cab 2",      "Chorus 1",
                                     "Chorus 2", "Comp 1", "Comp 2", "CrossOver 1"};
    for (int i = 0; i < sortedStart.size(); ++i)
        QCOMPARE(items[leading + i].text, sortedStart[i]);
    QCOMPARE(items.last().text, QStringLiteral("Wah 2"));
    QCOMPARE(items.last().id, 125);

    IdList ids;
    for (int i = leading; i < items.size(); ++i) {
        ids.append(items[i].id);
        QCOMPARE(items[i].text, blockName(uint8_t(items[i].id)));
        // Starts at the second block entry, because the leading entries stand outside the sorted
        // part and would break the order.
        if (i > leading)
            QVERIFY2(inByteOrder(items[i - 1], items[i]), qPrintable(items[i].text));
    }
    // The size check above fixes the number of ids, so when the sorted ids run without a break
    // from the first block id, each block appears exactly once.
    std::sort(ids.begin(), ids.end());
    for (int i = 0; i < Catalogue::kBlockCount; ++i)
        QCOMPARE(ids[i], Catalogue::kFirstBlockId + i);
    QVERIFY(indexOfId(items, 136) >= 0); // "Loop" is offered though it has no parameters
}

void TestCatalogue::actionLists_data()
{
    QTest::addColumn<bool>("click");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("firstId");
    QTest::newRow("click") << true << "Block/Param" << 1;
    // Here the blank action 0 takes the first place, where the click list has action 1,
    // "Block/Param".
    QTest::newRow("long press / double click") << false << QString() << 0;
}

void TestCatalogue::actionLists()
{
    QFETCH(bool, click);
    QFETCH(QString, firstText);
    QFETCH(int, firstId);

    const CatalogueItems &items
        = click ? CatalogueLists::clickActionItems() : CatalogueLists::secondaryActionItems();
    // The action count includes action 0. Each list leaves out one action, the click list 0 and
    // the other list 1, so both are one shorter than the count.
    QCOMPARE(items.size(), Catalogue::kActionCount - 1);
    QCOMPARE(items[0].text, firstText);
    QCOMPARE(items[0].id, firstId);
    for (int i = 1; i < items.size(); ++i) {
        // From index 1 on the two lists agree, and index i holds action i + 1: index 1 is action
        // 2, "Page Navig", and the last is 46, "Tuner".
        QCOMPARE(items[i].id, i + 1); // actions 2..46 in id order
        QCOMPARE(items[i].text, actionName(i + 1));
    }
    QCOMPARE(items[1].text, QStringLiteral("Page Navig"));
    QCOMPARE(items.last().text, QStringLiteral("Tuner"));
}

// Runs with a QCoreApplication and needs no display, as the catalogue and its lists are tested
// without widgets.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"

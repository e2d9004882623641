/*
 * Turns the catalogue's constant tables into the lists of text and id that fill the selectors.
 * Helpers ask the catalogue for names id by id or walk a block's parameter table; block and
 * parameter names are then sorted by text, while controller numbers and actions stay in id order.
 * The public functions keep the lists in function-local statics, so they are built at the first
 * request and shared by later calls.
 */
#include "config/cataloguelists.h"

#include "config/catalogue.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

constexpr int kNoAction = 0;
constexpr int kFirstCommandAction = Catalogue::kBlockParamAction + 1;

// Sorted by text in ascending order of character codes. QString compares
// UTF-16 code units, which for single-byte names is the byte order; the sort
// is stable so that equal names keep their id order.
void sortByText(CatalogueItems &items)
{
    std::stable_sort(
        items.begin(), items.end(),
        [](const CatalogueItem &a, const CatalogueItem &b) { return a.text < b.text; });
}

CatalogueItems sortedBlockNames()
{
    CatalogueItems items;
    items.reserve(Catalogue::kBlockCount);
    for (int id = Catalogue::kFirstBlockId; id <= Catalogue::kLastBlockId; ++id)
        items.append({blockName(static_cast<uint8_t>(id)), id});
    sortByText(items);
    return items;
}

CatalogueItem specialBlockItem(uint8_t id)
{
    return {blockName(id), id};
}

// The leading ids keep the order given and stay outside the sort, so the empty name of id 255 sits
// where the caller put it. With three leading ids the list holds 3 + 71 = 74 items.
CatalogueItems buildBlockList(std::initializer_list<uint8_t> leadingIds)
{
    CatalogueItems items;
    items.reserve(static_cast<int>(leadingIds.size()) + Catalogue::kBlockCount);
    for (uint8_t id : leadingIds)
        items.append(specialBlockItem(id));
    items.append(sortedBlockNames());
    return items;
}

CatalogueItems buildMidiCcItems()
{
    CatalogueItems items;
    items.reserve(Catalogue::kMidiCcCount);
    for (int cc = 0; cc < Catalogue::kMidiCcCount; ++cc)
        items.append({QString::number(cc), cc});
    return items;
}

CatalogueItems buildTableItems(const ParamName *table, int slotCount)
{
    CatalogueItems items;
    for (int slot = 0; slot < slotCount; ++slot) {
        const ParamName &name = table[slot];
        if (name.text[0] == 0)
            continue; // a gap: this parameter id is never offered
        // The bound ends the scan after the field's 11 bytes even if no zero follows the last
        // character.
        const int length = static_cast<int>(qstrnlen(name.text, sizeof(name.text)));
        // The slot is stored as the id before sorting, because the sort moves items away from
        // their table position.
        items.append({QString::fromLatin1(name.text, length), slot});
    }
    sortByText(items);
    return items;
}

// The parameter lists of all named blocks, built once; blocks that share a
// table share one (implicitly shared) list.
using BlockParameterLists = std::array<CatalogueItems, Catalogue::kBlockCount>;

// Index 0 is block 100 and index 70 is block 170. A block without a table keeps its default empty
// list.
BlockParameterLists buildBlockParameterLists()
{
    BlockParameterLists lists;
    QHash<const ParamName *, CatalogueItems> byTable;
    for (int id = Catalogue::kFirstBlockId; id <= Catalogue::kLastBlockId; ++id) {
        const ParamName *table = nullptr;
        int byteLength = 0;
        if (!paramNameTable(static_cast<uint8_t>(id), &table, &byteLength))
            continue;
        // The table's address is the key, so a second block with the same table reuses the list
        // already sorted for the first.
        auto known = byTable.constFind(table);
        if (known == byTable.constEnd()) {
            // The length comes in bytes: 110 bytes at 11 per name would be 10 slots.
            const int slotCount = byteLength / static_cast<int>(sizeof(ParamName));
            known = byTable.insert(table, buildTableItems(table, slotCount));
        }
        lists[id - Catalogue::kFirstBlockId] = known.value();
    }
    return lists;
}

CatalogueItems buildActionList(const CatalogueItem &first)
{
    CatalogueItems items;
    // The leading item plus actions 2 to 46 make 47 - 2 + 1 = 46 items.
    items.reserve(Catalogue::kActionCount - kFirstCommandAction + 1);
    items.append(first);
    for (int id = kFirstCommandAction; id < Catalogue::kActionCount; ++id)
        items.append({actionName(id), id});
    return items;
}

} // namespace

namespace CatalogueLists {

const CatalogueItems &firstBlockSelectorItems()
{
    static const CatalogueItems items
        = buildBlockList({Catalogue::kMidiCcBlock, Catalogue::kTempoBlock, Catalogue::kNoBlock});
    return items;
}

const CatalogueItems &blockSelectorItems()
{
    static const CatalogueItems items
        = buildBlockList({Catalogue::kNoBlock, Catalogue::kTempoBlock, Catalogue::kMidiCcBlock});
    return items;
}

CatalogueItems parameterItems(uint8_t blockId)
{
    if (blockId == Catalogue::kMidiCcBlock) {
        static const CatalogueItems midiCc = buildMidiCcItems();
        return midiCc;
    }
    // Must come before the lookup, since the id minus 100 indexes an array of 71 lists. TEMPO (98)
    // and the empty choice (255) end here.
    if (blockId < Catalogue::kFirstBlockId || blockId > Catalogue::kLastBlockId)
        return CatalogueItems();
    static const BlockParameterLists lists = buildBlockParameterLists();
    return lists[blockId - Catalogue::kFirstBlockId];
}

// TEMPO counts as enabled although parameterItems() gives it no items, so an empty list does not
// mean a disabled one.
bool parameterListEnabled(uint8_t blockId)
{
    return blockId == Catalogue::kTempoBlock || blockId == Catalogue::kMidiCcBlock
        || paramNameTable(blockId, nullptr, nullptr);
}

const CatalogueItems &clickActionItems()
{
    static const CatalogueItems items
        = buildActionList({actionName(Catalogue::kBlockParamAction), Catalogue::kBlockParamAction});
    return items;
}

const CatalogueItems &secondaryActionItems()
{
    static const CatalogueItems items = buildActionList({actionName(kNoAction), kNoAction});
    return items;
}

// An empty result can also be the text of a matching item, such as block 255 or action 0, so it
// does not prove that the id is missing.
QString itemText(const CatalogueItems &items, int id)
{
    for (const CatalogueItem &item : items)
        if (item.id == id)
            return item.text;
    return QString();
}

} // namespace CatalogueLists

#pragma once

// The item lists that the page editor puts into its block, parameter and
// action selectors, built from the catalogue. Every item carries its id (block
// id, parameter id or action id), which the selectors keep as item data.

#include <QString>
#include <QVector>

#include <cstdint>

struct CatalogueItem
{
    QString text;
    int id;
};
using CatalogueItems = QVector<CatalogueItem>;

namespace CatalogueLists {
// Block lists; the 71 block names come sorted by text (character codes, so
// upper case before lower case). The first selector to be filled shows
// "MIDI CC" (99), "TEMPO" (98), "" (255), names; every later one shows
// "" (255), "TEMPO" (98), "MIDI CC" (99), names.
const CatalogueItems &firstBlockSelectorItems();
const CatalogueItems &blockSelectorItems();

// Parameters of a block: 99 -> "0".."127" in numeric order (id = number);
// a block with a parameter-name table -> one item per non-empty slot
// (id = slot index) sorted by text, equal names in slot order; anything else
// (98 included) -> no items.
CatalogueItems parameterItems(uint8_t blockId);
// Whether the block's parameter list is usable: 98, 99 and blocks with a table.
bool parameterListEnabled(uint8_t blockId);

// Click actions: "Block/Param" (1), then actions 2..46 in id order.
const CatalogueItems &clickActionItems();
// Long-press and double-click actions: "" (0), then actions 2..46 in id order.
const CatalogueItems &secondaryActionItems();

// The text a selector filled with `items` shows for `id`: the first item
// carrying it, or nothing when no item does.
QString itemText(const CatalogueItems &items, int id);
} // namespace CatalogueLists

#pragma once

#include "config/configrecord.h"

#include <cstdint>

// One control's assignment as the editor shows it in a grid column: the block
// and parameter that a knob or a switch drives, whether the column is global,
// and for a switch its click, long-press and double-click actions. It is what
// "Copy" takes from a column and "Paste" puts onto another, on any page. The
// spare byte of an entry carries settings of the whole record and is never
// part of it.
struct ControlClip
{
    enum class Kind { Knob, Switch };

    Kind kind = Kind::Knob;
    uint8_t block = ConfigLayout::kNoBlock;
    uint16_t param = 0;
    bool global = false;
    uint8_t clickAction = 0;
    uint8_t longPressAction = 0;
    uint8_t doubleClickAction = 0;

    // Whether page `page` (0..15) has a column `column` (0..11).
    static bool isPlace(int page, int column);

    // The knob or switch of `column` (0..11) on page `page` (0..15); a global
    // column is read from page 1, as the grid shows it.
    static ControlClip take(const ConfigRecord &record, Kind kind, int page, int column);

    // Puts the assignment onto the control of the same kind at `column` of
    // `page`: the column becomes global or not as the copied one was, a global
    // column is written to page 1, and a block without parameters gets
    // parameter 0. Out-of-range places are ignored.
    void putOnto(ConfigRecord &record, int page, int column) const;

    bool operator==(const ControlClip &other) const;
    bool operator!=(const ControlClip &other) const { return !(*this == other); }
};

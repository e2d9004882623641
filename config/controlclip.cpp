/*
 * Copies one knob or switch assignment out of a record with take() and into a record with
 * putOnto(). Both find the option bit and the entry through the same two helpers, and the global
 * flag decides whether pages[0] or the given page is used. Switch actions are stored per column
 * and not per page, so pasting a switch changes them for the column on every page.
 */
#include "controlclip.h"

#include "config/cataloguelists.h"

namespace {
// Column 3 is bit 3 for a knob and bit 14 + 3 = 17 for a switch.
int globalBit(ControlClip::Kind kind, int column)
{
    return (kind == ControlClip::Kind::Knob ? OptionBits::kGlobalKnobBase
                                            : OptionBits::kGlobalSwitchBase)
        + column;
}

int entryIndex(ControlClip::Kind kind, int column)
{
    return kind == ControlClip::Kind::Knob ? column : ConfigLayout::kSwitchEntryBase + column;
}
} // namespace

bool ControlClip::isPlace(int page, int column)
{
    return page >= 0 && page < ConfigLayout::kPageCount && column >= 0
        && column < ConfigLayout::kColumnCount;
}

ControlClip ControlClip::take(const ConfigRecord &record, Kind kind, int page, int column)
{
    ControlClip clip;
    clip.kind = kind;
    // A place outside the grid yields an empty clip that still has the requested kind.
    if (!isPlace(page, column))
        return clip;
    clip.global = record.option(globalBit(kind, column));
    const ControlAssignment &entry
        = record.pages[clip.global ? 0 : page].controls[entryIndex(kind, column)];
    clip.block = entry.block;
    clip.param = entry.param;
    if (kind == Kind::Switch) {
        clip.clickAction = record.clickActions[column];
        clip.longPressAction = record.longPressActions[column];
        clip.doubleClickAction = record.doubleClickActions[column];
    }
    return clip;
}

void ControlClip::putOnto(ConfigRecord &record, int page, int column) const
{
    if (!isPlace(page, column))
        return;
    record.setOption(globalBit(kind, column), global);
    ControlAssignment &entry = record.pages[global ? 0 : page].controls[entryIndex(kind, column)];
    // Block and parameter are assigned singly, since assigning a whole entry would overwrite its
    // spare byte.
    entry.block = block;
    // A block without parameters (tempo among them) keeps parameter 0.
    entry.param = CatalogueLists::parameterItems(block).isEmpty() ? 0 : param;
    if (kind == Kind::Switch) {
        record.clickActions[column] = clickAction;
        record.longPressActions[column] = longPressAction;
        record.doubleClickActions[column] = doubleClickAction;
    }
}

bool ControlClip::operator==(const ControlClip &other) const
{
    // Knob clips from take() leave the three actions at 0, so comparing them does no harm.
    return kind == other.kind && block == other.block && param == other.param
        && global == other.global && clickAction == other.clickAction
        && longPressAction == other.longPressAction && doubleClickAction == other.doubleClickAction;
}

#include "builtinconfigs.h"

#include "configrecord.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// The three built-in images are assembled in a ConfigRecord from the tables
// below and cut to their stored length. Every byte that the tables do not
// name is set explicitly by the builders (version, options, maps, actions,
// colours, packed settings), so nothing is left to chance.

using namespace ConfigLayout;

namespace {

// Image versions of the built-in configurations. Both resources predate the
// screen saver and the page count, so the record upgrade fills those in.
constexpr uint32_t kResourceVersion = 5;
constexpr uint32_t kFallbackVersion = 0;

// pageCount byte as stored in the resources (the upgrade replaces it by 16).
constexpr uint8_t kDefaultImagePageCountByte = 0;
constexpr uint8_t kEmptyImagePageCountByte = 7;

// Page colour of every page in the resources.
constexpr uint16_t kResourcePageColor = kDefaultDisplayColors[kDefaultPageColorIndex];

// One knob or switch function of a table row: an AxeFx block and one of its
// parameters. A value-initialised Function, written kDash in the tables, is
// "nothing assigned" (block 255, param 65535); rows that list fewer than 12
// functions are padded with dashes.
struct Function
{
    uint8_t block = kNoBlock;
    uint16_t param = kNoParam;
};
constexpr Function kDash{};

struct PageTable
{
    const char *name;
    Function knobs[kColumnCount]; // columns 0..11
    Function switches[kColumnCount]; // columns 0..11
};

// The pages of the default configuration, page 1 first.
const PageTable kDefaultPages[kPageCount] = {
    {"AMP",
     {{106, 1},
      {106, 2},
      {106, 3},
      {106, 4},
      {106, 20},
      {106, 16},
      {106, 5},
      {106, 21},
      {106, 47},
      {106, 74},
      {106, 99},
      {106, 97}},
     {{106, 54},
      {106, 45},
      {106, 78},
      {106, 39},
      {106, 0},
      {255, 0},
      {255, 0},
      {255, 0},
      {255, 0},
      {255, 0},
      {255, 0},
      {255, 0}}},
    {"AMP ADV",
     {{106, 42},
      {106, 27},
      {106, 101},
      {106, 44},
      {106, 97},
      {106, 24},
      {106, 5},
      {106, 21},
      {106, 0},
      {106, 19},
      {106, 95},
      {106, 79}},
     {}},
    {"DRIVE",
     {{133, 1},
      {133, 12},
      {133, 13},
      {133, 15},
      {133, 9},
      {133, 2},
      {133, 4},
      {133, 3},
      {133, 0},
      {133, 18},
      {133, 10},
      {133, 6}},
     {{133, 7}}},
    {"CAB",
     {{108, 14},
      {108, 32},
      {108, 33},
      {108, 34},
      {108, 20},
      {108, 19},
      {108, 22},
      {108, 9},
      {108, 0},
      {108, 1},
      {108, 15},
      {108, 24}},
     {{108, 0}, {108, 2}, {108, 31}, {108, 1}, {108, 3}, {108, 12}}},
    {"REVERB",
     {{110, 1},
      {110, 9},
      {110, 25},
      {110, 2},
      {110, 4},
      {110, 11},
      {110, 13},
      {110, 14},
      {110, 0},
      {110, 41},
      {110, 7},
      {110, 5}},
     {{110, 44}, {110, 22}}},
    {"WAH",
     {{124, 10},
      {124, 1},
      {124, 3},
      {124, 2},
      {124, 4},
      {255, 13},
      {124, 9},
      {124, 6},
      {124, 5},
      {124, 0},
      {124, 11},
      {255, 15}},
     {{124, 0}, {124, 11}}},
    {"IN/ENH/OUT",
     {{139, 3},
      {139, 1},
      {139, 0},
      {139, 2},
      {135, 0},
      {135, 1},
      {135, 4},
      {140, 8},
      {140, 0},
      {140, 1},
      {140, 2},
      {140, 3}},
     {{139, 7}, {139, 4}, kDash, kDash, {135, 6}}},
    {"COMP",
     {{100, 2},
      {100, 1},
      {100, 3},
      {100, 0},
      {100, 13},
      {100, 5},
      {100, 11},
      {100, 4},
      {100, 12},
      {100, 15},
      {100, 6},
      {100, 8}},
     {{100, 16}, {100, 7}, {100, 10}, {100, 5}}},
    {"CHORUS",
     {{116, 20},
      {116, 21},
      {116, 2},
      {116, 5},
      {116, 22},
      {116, 4},
      {116, 10},
      {116, 11},
      {116, 0},
      {116, 6},
      {116, 1},
      {116, 17}},
     {{116, 0}, {116, 3}, {116, 16}, {116, 23}, {116, 8}, {116, 9}}},
    {"FLANGER",
     {{118, 20},
      {118, 21},
      {118, 5},
      {118, 19},
      {118, 1},
      {118, 3},
      {118, 11},
      {118, 12},
      {118, 0},
      {118, 4},
      {118, 2},
      {255, 0}},
     {{118, 18}, {118, 17}, {118, 8}, {118, 10}}},
    {"DELAY",
     {{112, 2},
      {112, 10},
      {112, 4},
      {112, 11},
      {112, 3},
      {112, 8},
      {112, 17},
      {112, 18},
      {112, 0},
      {112, 1},
      {112, 9},
      {112, 67}},
     {{112, 27}, {255, 0}, {112, 47}, {255, 0}, {112, 41}}},
    {"PEQ",
     {{104, 0},
      {104, 10},
      {104, 1},
      {104, 11},
      {104, 2},
      {104, 12},
      {104, 20},
      {104, 19},
      {104, 3},
      {104, 13},
      {104, 4},
      {104, 14}},
     {{104, 15}, {104, 5}, {104, 17}, {104, 7}, {104, 18}, {104, 9}, {104, 16}}},
    {"GEQ",
     {{102, 0},
      {102, 1},
      {102, 2},
      {102, 3},
      {102, 4},
      {102, 5},
      {102, 6},
      {102, 7},
      {102, 8},
      {102, 9},
      {102, 10},
      {102, 11}},
     {{102, 15}, {102, 16}}},
    {"FILTER",
     {{131, 3},
      {131, 12},
      {131, 1},
      {131, 13},
      {255, 0},
      {131, 2},
      {131, 5},
      {131, 4},
      {131, 0},
      {131, 9},
      {131, 10},
      {255, 0}},
     {{131, 0}, {131, 7}, {131, 11}}},
    {"PHASER",
     {{122, 2},
      {122, 6},
      {122, 7},
      {122, 8},
      {122, 1},
      {122, 5},
      {122, 11},
      {122, 12},
      {122, 0},
      {122, 9},
      {122, 21},
      {122, 19}},
     {{122, 0}, {122, 18}, {122, 3}, {122, 20}, {122, 17}}},
    {"MISC",
     {{135, 0},
      {135, 2},
      {127, 0},
      {135, 3},
      {127, 6},
      {135, 1},
      {140, 8},
      {135, 4},
      {140, 0},
      {140, 1},
      {140, 2},
      {140, 3}},
     {{135, 6}, {127, 2}}},
};

// Switch actions of columns 0..11 (action ids of the catalogue).
constexpr uint8_t kDefaultClickActions[kColumnCount] = {1, 1, 1, 1, 1, 1, 1, 10, 15, 14, 7, 6};
constexpr uint8_t kDefaultLongPressActions[kColumnCount]
    = {11, 11, 11, 11, 11, 11, 11, 8, 2, 3, 5, 9};
constexpr uint8_t kDefaultDoubleClickActions[kColumnCount]
    = {13, 12, 0, 0, 0, 0, 0, 0, 28, 46, 46, 27};

constexpr uint8_t kEmptyClickActions[kColumnCount] = {1, 1, 1, 1, 1, 1, 1, 8, 15, 14, 7, 6};
constexpr uint8_t kEmptyLongPressActions[kColumnCount] = {};
constexpr uint8_t kEmptyDoubleClickActions[kColumnCount] = {};

constexpr uint8_t kFallbackDoubleClickActions[kColumnCount] = {10};

// The default configuration makes the switch functions of columns 7..11
// global (taken from page 1).
constexpr int kFirstGlobalSwitchColumn = 7;
constexpr int kLastGlobalSwitchColumn = 11;

// The empty configuration: every assignment names no block and parameter 0,
// and every page is named by a single space.
constexpr Function kEmptyFunction{kNoBlock, 0};
constexpr char kEmptyPageName[] = " ";

// The fallback image holds an earlier edition of the default pages. These
// are its differences from the default pages. Pages are numbered 1..16;
// entries 0..11 are knob functions of columns 0..11, entries 12..23 switch
// functions of columns 0..11.
struct FallbackDifference
{
    int page;
    int entry;
    Function function;
};
const FallbackDifference kFallbackDifferences[] = {
    {1, 18, {106, 88}},  {3, 5, {255, 0}},   {3, 8, {133, 2}},    {3, 9, {255, 0}},
    {3, 10, {255, 0}},   {3, 11, {255, 0}},  {3, 12, kDash},      {4, 6, {108, 23}},
    {4, 9, {108, 24}},   {4, 11, {108, 21}}, {5, 0, {110, 32}},   {5, 1, {110, 10}},
    {5, 13, kDash},      {6, 10, {255, 14}}, {7, 4, {255, 0}},    {7, 5, {255, 0}},
    {7, 6, {255, 0}},    {7, 7, {139, 5}},   {7, 8, {139, 7}},    {7, 9, {255, 0}},
    {7, 10, {255, 0}},   {7, 11, {255, 0}},  {7, 16, kDash},      {8, 5, {100, 0}},
    {8, 9, {255, 0}},    {8, 10, {255, 0}},  {8, 11, {255, 0}},   {8, 12, {100, 12}},
    {10, 9, {255, 0}},   {10, 10, {255, 0}}, {11, 10, {112, 16}}, {11, 12, {112, 1}},
    {11, 13, {112, 27}}, {11, 15, {112, 0}}, {16, 6, {127, 1}},
};
struct FallbackName
{
    int page;
    const char *name;
};
const FallbackName kFallbackNames[] = {
    {7, "INPUT"},
};

// ---------------------------------------------------------------------------

// A record with every byte zero, so that a builder starts from a known state.
ConfigRecord zeroRecord()
{
    ConfigRecord record;
    std::memset(static_cast<void *>(&record), 0, sizeof(record));
    return record;
}

void setEntry(ConfigRecord &record, int page, int entry, const Function &function)
{
    ControlAssignment &assignment = record.pages[page].controls[entry];
    assignment.block = function.block;
    assignment.param = function.param;
}

// Stores the name zero-padded; the names of the tables fit in the 11 bytes
// that the editor writes.
void setPageName(ConfigRecord &record, int page, const char *name)
{
    char *stored = record.pages[page].name;
    std::fill(stored, stored + kPageNameBytes, '\0');
    std::strncpy(stored, name, kPageNameWritable);
}

void setDefaultPages(ConfigRecord &record)
{
    for (int page = 0; page < kPageCount; ++page) {
        const PageTable &table = kDefaultPages[page];
        for (int column = 0; column < kColumnCount; ++column) {
            setEntry(record, page, column, table.knobs[column]);
            setEntry(record, page, kSwitchEntryBase + column, table.switches[column]);
        }
        setPageName(record, page, table.name);
    }
}

void setActions(ConfigRecord &record, const uint8_t (&click)[kColumnCount],
                const uint8_t (&longPress)[kColumnCount],
                const uint8_t (&doubleClick)[kColumnCount])
{
    std::copy(std::begin(click), std::end(click), record.clickActions);
    std::copy(std::begin(longPress), std::end(longPress), record.longPressActions);
    std::copy(std::begin(doubleClick), std::end(doubleClick), record.doubleClickActions);
}

// Preset i shows page i mod 16.
void setCyclicPresetPageMap(ConfigRecord &record)
{
    for (int preset = 0; preset < kPresetCount; ++preset)
        record.presetPageMap[preset] = uint8_t(preset % kPageCount);
}

uint32_t defaultGlobalSwitchOptions()
{
    uint32_t bits = 0;
    for (int column = kFirstGlobalSwitchColumn; column <= kLastGlobalSwitchColumn; ++column)
        bits |= OptionBits::globalSwitch(column);
    return bits;
}

// The parts that the two resources share: packed settings at their defaults
// except the page count byte, the preset map and the page colours.
void setResourceCommon(ConfigRecord &record, uint8_t pageCountByte)
{
    record.version = kResourceVersion;
    record.setDefaultSpareSettings();
    record.setPageCount(pageCountByte);
    setCyclicPresetPageMap(record);
    record.setAllPageColors(kResourcePageColor);
}

QByteArray imageOf(const ConfigRecord &record, int size)
{
    return record.image().left(size);
}

} // namespace

namespace BuiltinConfigs {

QByteArray defaultImage()
{
    // Spare bytes outside the carriers stay 0 (pages 3..16 entirely).
    ConfigRecord record = zeroRecord();
    setDefaultPages(record);
    setResourceCommon(record, kDefaultImagePageCountByte);
    record.options
        = defaultGlobalSwitchOptions() | OptionBits::mask(OptionBits::kAutomaticInstance);
    setActions(record, kDefaultClickActions, kDefaultLongPressActions, kDefaultDoubleClickActions);
    return imageOf(record, kImageSizeNoScreenSaver);
}

QByteArray emptyImage()
{
    ConfigRecord record = zeroRecord();
    for (int page = 0; page < kPageCount; ++page) {
        for (int entry = 0; entry < kEntriesPerPage; ++entry)
            setEntry(record, page, entry, kEmptyFunction);
        setPageName(record, page, kEmptyPageName);
    }
    setResourceCommon(record, kEmptyImagePageCountByte);
    record.options = OptionBits::mask(OptionBits::kAutomaticInstance);
    setActions(record, kEmptyClickActions, kEmptyLongPressActions, kEmptyDoubleClickActions);

    // In this image the spare bytes of pages 2..16 are copies of page 1's:
    // entry k of every later page repeats the spare byte of entry k of page 1.
    // The exception are the two carriers on page 2 (entries 0 and 1), which
    // hold the last byte of the knob acceleration and the page count, so the
    // settings read from the image are the ones set above.
    for (int page = 1; page < kPageCount; ++page) {
        for (int entry = 0; entry < kEntriesPerPage; ++entry) {
            const bool isCarrier = page * kEntriesPerPage + entry < kCarrierCount;
            if (!isCarrier)
                record.pages[page].controls[entry].spare = record.pages[0].controls[entry].spare;
        }
    }
    return imageOf(record, kImageSizeNoScreenSaver);
}

QByteArray fallbackImage()
{
    // An earlier edition of the default configuration. It predates the
    // settings packed into spare bytes, so all spare bytes are 0, and it
    // ends before the page colours.
    ConfigRecord record = zeroRecord();
    record.version = kFallbackVersion;
    setDefaultPages(record);
    for (const FallbackDifference &difference : kFallbackDifferences)
        setEntry(record, difference.page - 1, difference.entry, difference.function);
    for (const FallbackName &renamed : kFallbackNames)
        setPageName(record, renamed.page - 1, renamed.name);
    record.options = defaultGlobalSwitchOptions();
    setCyclicPresetPageMap(record);
    setActions(record, kDefaultClickActions, kDefaultLongPressActions, kFallbackDoubleClickActions);
    return imageOf(record, kImageSizeMinimum);
}

} // namespace BuiltinConfigs

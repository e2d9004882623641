#pragma once

// The editor's fixed knowledge of the AxeFx: the blocks it has (by the AxeFx's
// own block ids), the parameters of each block (by the AxeFx's own parameter
// ids) and the actions a TALOX switch can perform. Everything here is constant
// data built into the program; ControlAssignment::block / ::param and the
// action arrays of ConfigRecord hold the ids defined here.

#include <QString>

#include <cstdint>

// Fixed-size, zero-padded single-byte names, laid out exactly as the
// controller's firmware and the parameter-table export expect them.
#pragma pack(push, 1)
struct BlockName
{
    char text[12];
}; // at most 11 characters
struct ParamName
{
    char text[11];
}; // at most 10 characters; text[0] == 0 is a gap
struct ActionName
{
    char text[12];
}; // at most 11 characters
#pragma pack(pop)

static_assert(sizeof(BlockName) == 12, "BlockName is 12 bytes");
static_assert(sizeof(ParamName) == 11, "ParamName is 11 bytes");
static_assert(sizeof(ActionName) == 12, "ActionName is 12 bytes");

namespace Catalogue {
// Blocks with a name in blockNames: entry i names block id kFirstBlockId + i.
constexpr int kFirstBlockId = 100, kLastBlockId = 170, kBlockCount = 71;
// Special block ids that are not in blockNames.
constexpr uint8_t kTempoBlock = 98, kMidiCcBlock = 99, kNoBlock = 255;
// Actions: the index into actionNames is the stored action id; 0 is "no action".
constexpr int kActionCount = 47;
constexpr int kBlockParamAction = 1; // the switch drives its own block/parameter assignment
// MIDI CC "parameters" of block kMidiCcBlock: controller numbers 0..kMidiCcCount - 1.
constexpr int kMidiCcCount = 128;

static_assert(kLastBlockId - kFirstBlockId + 1 == kBlockCount, "block ids are contiguous");
} // namespace Catalogue

extern const BlockName blockNames[Catalogue::kBlockCount];
extern const ActionName actionNames[Catalogue::kActionCount];

// The block's name for 100..170, "TEMPO" for 98, "MIDI CC" for 99, empty otherwise.
QString blockName(uint8_t id);

// For a block with a parameter-name table: true, *table = its first slot and
// *byteLength = slots x sizeof(ParamName); the slot index is the parameter id.
// For any other id (98, 99, 136, 141, 170, 255, ...): false, outputs untouched.
// Either output pointer may be null when the caller does not need it.
bool paramNameTable(uint8_t blockId, const ParamName **table, int *byteLength);

// The action's name for 0..46 (0 is the empty "no action"), empty otherwise.
QString actionName(int id);

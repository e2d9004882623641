#pragma once

// The controller's whole configuration as one fixed binary image. The same
// 2576 bytes are the controller's own configuration, the content of a .talox
// file and the array of the firmware header export, so the layout below is
// binding to the byte (little-endian, no padding).

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
              "the configuration image is little-endian and is copied as raw memory");

namespace ConfigLayout {
constexpr int kPageCount = 16; // pages in a configuration
constexpr int kColumnCount = 12; // 8 knobs + 4 switches
constexpr int kKnobCount = 8;
constexpr int kEntriesPerPage = 24; // 12 knob functions, then 12 switch functions
constexpr int kSwitchEntryBase = 12; // entry index of column 0's switch function
constexpr int kPageNameBytes = 12; // stored name size
constexpr int kPageNameWritable = 11; // the editor never writes the 12th byte
constexpr int kPresetCount = 768; // AxeFx presets in the preset-to-page map
constexpr int kDisplayColorCount = 8;

constexpr int kCurrentVersion = 8;
constexpr int kImageSize = 2576; // complete image
constexpr int kImageSizeNoScreenSaver = 2572;
constexpr int kImageSizeMinimum = 2540; // image without pageColors and screenSaverTimeout

constexpr uint8_t kNoBlock = 255;
constexpr uint16_t kNoParam = 0xFFFF;
constexpr uint8_t kNoPageChange = 255; // presetPageMap: keep the current page
constexpr int32_t kScreenSaverOff = -1;

// Defaults of the settings packed into spare bytes.
constexpr uint16_t kDefaultKnobScreenTimeout = 2000;
constexpr uint16_t kDefaultPopupTimeout = 2000;
constexpr int kDefaultCcChannel = 1;
constexpr float kDefaultMaxKnobAcceleration = 100.0f;
constexpr uint8_t kDefaultPageCount = 16;
constexpr int32_t kDefaultScreenSaverTimeout = 600000;
constexpr int32_t kOldDefaultScreenSaverTimeout = 30000;
constexpr uint16_t kDefaultDisplayColors[kDisplayColorCount]
    = {0xFFE0, 0xFD14, 0xA51F, 0xCE79, 0x07E0, 0xFFE0, 0xFFFF, 0xF800};
constexpr int kDefaultPageColorIndex = 5; // displayColors[5] is the default page colour
} // namespace ConfigLayout

// Bits of ConfigRecord::options.
namespace OptionBits {
constexpr int kGlobalKnobBase = 0; // bits 0..11
constexpr int kExitAltKnobWithClick = 12;
constexpr int kPageMappingEnabled = 13;
constexpr int kGlobalSwitchBase = 14; // bits 14..25
constexpr int kNumberPages = 26;
constexpr int kOfflineAtStartup = 27;
constexpr int kAutomaticInstance = 28;
constexpr int kScreenSaverWhenOffline = 29;

constexpr uint32_t mask(int bit)
{
    return uint32_t(1) << bit;
}
constexpr uint32_t globalKnob(int column)
{
    return mask(kGlobalKnobBase + column);
}
constexpr uint32_t globalSwitch(int column)
{
    return mask(kGlobalSwitchBase + column);
}
} // namespace OptionBits

#pragma pack(push, 1)

struct ControlAssignment
{
    uint8_t block = ConfigLayout::kNoBlock; // AxeFx block id, 98 tempo, 99 MIDI CC, 255 none
    uint8_t spare = 0; // carries global settings in the first 26 entries
    uint16_t param = ConfigLayout::kNoParam;
};

struct PageRecord
{
    ControlAssignment controls[ConfigLayout::kEntriesPerPage];
    char name[ConfigLayout::kPageNameBytes];
};

struct ConfigRecord
{
    uint32_t version;
    PageRecord pages[ConfigLayout::kPageCount];
    uint32_t options;
    uint8_t presetPageMap[ConfigLayout::kPresetCount];
    uint8_t clickActions[ConfigLayout::kColumnCount];
    uint8_t longPressActions[ConfigLayout::kColumnCount];
    uint8_t doubleClickActions[ConfigLayout::kColumnCount];
    uint16_t pageColors[ConfigLayout::kPageCount];
    int32_t screenSaverTimeout;

    // Settings packed into the spare bytes of the first 26 entries. Each
    // accessor reads or writes only its own bytes.
    uint16_t knobScreenTimeout() const;
    void setKnobScreenTimeout(uint16_t ms);
    uint16_t popupTimeout() const;
    void setPopupTimeout(uint16_t ms);
    int ccChannel() const; // 1..16 (stored as channel - 1)
    void setCcChannel(int channel);
    uint16_t displayColor(int i) const; // RGB565, i = 0..7
    void setDisplayColor(int i, uint16_t rgb565);
    float maxKnobAcceleration() const;
    void setMaxKnobAcceleration(float value);
    uint8_t pageCount() const;
    void setPageCount(uint8_t count);

    // Page colours (RGB565). The record may sit at any address, so these
    // copy the bytes instead of handing out a pointer into the array.
    uint16_t pageColor(int page) const;
    void setPageColor(int page, uint16_t rgb565);
    void setAllPageColors(uint16_t rgb565);

    // Option bits.
    bool option(int bit) const { return (options & OptionBits::mask(bit)) != 0; }
    void setOption(int bit, bool on);
    bool numberPages() const { return option(OptionBits::kNumberPages); }
    void setNumberPages(bool on) { setOption(OptionBits::kNumberPages, on); }

    // The page name as stored: up to the first zero byte, at most 12 bytes.
    QByteArray pageName(int page) const;

    // Every assignment empty, options clear, both timeouts 2000 ms, screen
    // saver 600000 ms, version 8. Run once before any configuration is loaded.
    void makeBlank();
    // Brings an image of any version up to the current one.
    void upgrade();
    // The built-in image used when the default resource cannot be read.
    void loadFallbackDefault();

    // Copies an image of kImageSizeMinimum..kImageSize bytes over the start
    // of the record (the remaining bytes keep their values) and upgrades it.
    // Any other size is refused and leaves the record untouched.
    static bool isAcceptedImageSize(qint64 size);
    bool loadImage(const QByteArray &image);
    QByteArray image() const;
    // Puts back an image taken with image() exactly as it was (no upgrade).
    // Anything but a whole image is refused and leaves the record untouched.
    bool restoreImage(const QByteArray &image);

    // All spare-byte settings at once, so whole pages can be moved or
    // copied without disturbing them.
    struct SpareSettings
    {
        uint16_t knobScreenTimeout;
        uint16_t popupTimeout;
        int ccChannel;
        uint16_t displayColors[ConfigLayout::kDisplayColorCount];
        float maxKnobAcceleration;
        uint8_t pageCount;
    };
    SpareSettings spareSettings() const;
    void setSpareSettings(const SpareSettings &settings);
    void setDefaultSpareSettings();

private:
    uint8_t carrierByte(int carrier) const;
    void setCarrierByte(int carrier, uint8_t value);
};

#pragma pack(pop)

// Offsets of the record, checked at compile time against the layout that the
// controller's firmware and stored files use.
namespace ConfigLayout {
constexpr std::size_t kPageRecordSize = 108;
constexpr std::size_t kOffsetVersion = 0;
constexpr std::size_t kOffsetPages = 4;
constexpr std::size_t kOffsetOptions = 1732;
constexpr std::size_t kOffsetPresetPageMap = 1736;
constexpr std::size_t kOffsetClickActions = 2504;
constexpr std::size_t kOffsetLongPressActions = 2516;
constexpr std::size_t kOffsetDoubleClickActions = 2528;
constexpr std::size_t kOffsetPageColors = 2540;
constexpr std::size_t kOffsetScreenSaverTimeout = 2572;

constexpr std::size_t kPageOffsetControls = 0;
constexpr std::size_t kPageOffsetName = 96;
constexpr std::size_t kAssignOffsetBlock = 0;
constexpr std::size_t kAssignOffsetSpare = 1;
constexpr std::size_t kAssignOffsetParam = 2;

// Spare-byte carriers are numbered 0..25: entries 0..23 of page 1, then
// entries 0..1 of page 2. This gives the record offset of a carrier's byte.
constexpr std::size_t carrierOffset(int carrier)
{
    return kOffsetPages + std::size_t(carrier / kEntriesPerPage) * kPageRecordSize
        + std::size_t(carrier % kEntriesPerPage) * 4 + kAssignOffsetSpare;
}

// Carrier numbers of the packed settings (low byte first).
constexpr int kCarrierKnobScreenTimeout[2] = {0, 1};
constexpr int kCarrierPopupTimeout[2] = {2, 3};
constexpr int kCarrierCcChannel = 4;
constexpr int kCarrierDisplayColorBase = 5; // colour i uses carriers 5 + 2i, 6 + 2i
constexpr int kCarrierMaxKnobAcceleration[4] = {21, 22, 23, 24};
constexpr int kCarrierPageCount = 25;
constexpr int kCarrierCount = 26;
} // namespace ConfigLayout

static_assert(sizeof(ControlAssignment) == 4, "assignment is 4 bytes");
static_assert(offsetof(ControlAssignment, block) == ConfigLayout::kAssignOffsetBlock, "block");
static_assert(offsetof(ControlAssignment, spare) == ConfigLayout::kAssignOffsetSpare, "spare");
static_assert(offsetof(ControlAssignment, param) == ConfigLayout::kAssignOffsetParam, "param");
static_assert(sizeof(PageRecord) == ConfigLayout::kPageRecordSize, "page is 108 bytes");
static_assert(offsetof(PageRecord, controls) == ConfigLayout::kPageOffsetControls, "controls");
static_assert(offsetof(PageRecord, name) == ConfigLayout::kPageOffsetName, "name");
static_assert(sizeof(ConfigRecord) == ConfigLayout::kImageSize, "record is 2576 bytes");
static_assert(offsetof(ConfigRecord, version) == ConfigLayout::kOffsetVersion, "version");
static_assert(offsetof(ConfigRecord, pages) == ConfigLayout::kOffsetPages, "pages");
static_assert(offsetof(ConfigRecord, options) == ConfigLayout::kOffsetOptions, "options");
static_assert(offsetof(ConfigRecord, presetPageMap) == ConfigLayout::kOffsetPresetPageMap, "map");
static_assert(offsetof(ConfigRecord, clickActions) == ConfigLayout::kOffsetClickActions, "click");
static_assert(offsetof(ConfigRecord, longPressActions) == ConfigLayout::kOffsetLongPressActions,
              "long press");
static_assert(offsetof(ConfigRecord, doubleClickActions) == ConfigLayout::kOffsetDoubleClickActions,
              "double click");
static_assert(offsetof(ConfigRecord, pageColors) == ConfigLayout::kOffsetPageColors, "colours");
static_assert(offsetof(ConfigRecord, screenSaverTimeout) == ConfigLayout::kOffsetScreenSaverTimeout,
              "screen saver");
static_assert(ConfigLayout::kOffsetPageColors == ConfigLayout::kImageSizeMinimum, "2540 image");
static_assert(ConfigLayout::kOffsetScreenSaverTimeout == ConfigLayout::kImageSizeNoScreenSaver,
              "2572 image");
// The packed settings sit at fixed record offsets.
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierKnobScreenTimeout[0]) == 5, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierKnobScreenTimeout[1]) == 9, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierPopupTimeout[0]) == 13, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierPopupTimeout[1]) == 17, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierCcChannel) == 21, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierDisplayColorBase) == 25, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierDisplayColorBase + 15) == 85, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierMaxKnobAcceleration[0]) == 89, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierMaxKnobAcceleration[1]) == 93, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierMaxKnobAcceleration[2]) == 97, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierMaxKnobAcceleration[3]) == 113, "");
static_assert(ConfigLayout::carrierOffset(ConfigLayout::kCarrierPageCount) == 117, "");

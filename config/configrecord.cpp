/*
 * Reads and writes the configuration record in place: images go in and out as raw byte copies, and
 * settings without a field of their own are spread over the spare bytes of the first 26 entries
 * through carrierByte() and setCarrierByte(). loadImage() copies and then runs upgrade(), which
 * picks its steps by the stored version. Replacing whole entries also replaces their spare bytes,
 * so spareSettings() has to be taken before such a change and setSpareSettings() applied after it.
 */
#include "configrecord.h"

#include "builtinconfigs.h"

#include <algorithm>
#include <cstring>

using namespace ConfigLayout;

// Division picks the page and the remainder the entry: carrier 25 gives 25 / 24 = 1 and 25 % 24 =
// 1, so entry 1 of pages[1]. The carrier must be 0..25.
uint8_t ConfigRecord::carrierByte(int carrier) const
{
    return pages[carrier / kEntriesPerPage].controls[carrier % kEntriesPerPage].spare;
}

void ConfigRecord::setCarrierByte(int carrier, uint8_t value)
{
    pages[carrier / kEntriesPerPage].controls[carrier % kEntriesPerPage].spare = value;
}

uint16_t ConfigRecord::knobScreenTimeout() const
{
    // The bytes are joined low first: 2000 is stored as 0xD0 and 0x07, and 0xD0 | (0x07 << 8)
    // gives 0x07D0 again.
    return uint16_t(carrierByte(kCarrierKnobScreenTimeout[0])
                    | (carrierByte(kCarrierKnobScreenTimeout[1]) << 8));
}

void ConfigRecord::setKnobScreenTimeout(uint16_t ms)
{
    setCarrierByte(kCarrierKnobScreenTimeout[0], uint8_t(ms & 0xFF));
    setCarrierByte(kCarrierKnobScreenTimeout[1], uint8_t(ms >> 8));
}

uint16_t ConfigRecord::popupTimeout() const
{
    return uint16_t(carrierByte(kCarrierPopupTimeout[0])
                    | (carrierByte(kCarrierPopupTimeout[1]) << 8));
}

void ConfigRecord::setPopupTimeout(uint16_t ms)
{
    setCarrierByte(kCarrierPopupTimeout[0], uint8_t(ms & 0xFF));
    setCarrierByte(kCarrierPopupTimeout[1], uint8_t(ms >> 8));
}

int ConfigRecord::ccChannel() const
{
    // Storing channel - 1 makes a cleared byte read as channel 1.
    return carrierByte(kCarrierCcChannel) + 1;
}

void ConfigRecord::setCcChannel(int channel)
{
    setCarrierByte(kCarrierCcChannel, uint8_t(channel - 1));
}

uint16_t ConfigRecord::displayColor(int i) const
{
    // The last colour, i = 7, takes carriers 19 and 20, directly below the acceleration at 21, so
    // a larger i would reach into that setting.
    const int lo = kCarrierDisplayColorBase + 2 * i;
    return uint16_t(carrierByte(lo) | (carrierByte(lo + 1) << 8));
}

void ConfigRecord::setDisplayColor(int i, uint16_t rgb565)
{
    const int lo = kCarrierDisplayColorBase + 2 * i;
    setCarrierByte(lo, uint8_t(rgb565 & 0xFF));
    setCarrierByte(lo + 1, uint8_t(rgb565 >> 8));
}

float ConfigRecord::maxKnobAcceleration() const
{
    // The float's bit pattern is collected low byte first: 100.0f is 0x42C80000, so carriers
    // 21..24 hold 0x00, 0x00, 0xC8 and 0x42.
    uint32_t bits = 0;
    for (int b = 0; b < 4; ++b)
        bits |= uint32_t(carrierByte(kCarrierMaxKnobAcceleration[b])) << (8 * b);
    float value;
    static_assert(sizeof(value) == sizeof(bits), "float32");
    // Copying the bytes reinterprets them as a float without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void ConfigRecord::setMaxKnobAcceleration(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int b = 0; b < 4; ++b)
        setCarrierByte(kCarrierMaxKnobAcceleration[b], uint8_t(bits >> (8 * b)));
}

uint8_t ConfigRecord::pageCount() const
{
    return carrierByte(kCarrierPageCount);
}

void ConfigRecord::setPageCount(uint8_t count)
{
    setCarrierByte(kCarrierPageCount, count);
}

uint16_t ConfigRecord::pageColor(int page) const
{
    uint16_t rgb565;
    std::memcpy(&rgb565,
                reinterpret_cast<const char *>(this) + kOffsetPageColors
                    + std::size_t(page) * sizeof(rgb565),
                sizeof(rgb565));
    return rgb565;
}

void ConfigRecord::setPageColor(int page, uint16_t rgb565)
{
    std::memcpy(reinterpret_cast<char *>(this) + kOffsetPageColors
                    + std::size_t(page) * sizeof(rgb565),
                &rgb565, sizeof(rgb565));
}

void ConfigRecord::setAllPageColors(uint16_t rgb565)
{
    for (int page = 0; page < kPageCount; ++page)
        setPageColor(page, rgb565);
}

void ConfigRecord::setOption(int bit, bool on)
{
    if (on)
        options |= OptionBits::mask(bit);
    else
        options &= ~OptionBits::mask(bit);
}

QByteArray ConfigRecord::pageName(int page) const
{
    const char *name = pages[page].name;
    // The search is bounded because a name that fills all 12 bytes has no terminating zero.
    const auto end = std::find(name, name + kPageNameBytes, '\0');
    return QByteArray(name, int(end - name));
}

ConfigRecord::SpareSettings ConfigRecord::spareSettings() const
{
    SpareSettings s{};
    s.knobScreenTimeout = knobScreenTimeout();
    s.popupTimeout = popupTimeout();
    s.ccChannel = ccChannel();
    for (int i = 0; i < kDisplayColorCount; ++i)
        s.displayColors[i] = displayColor(i);
    s.maxKnobAcceleration = maxKnobAcceleration();
    s.pageCount = pageCount();
    return s;
}

void ConfigRecord::setSpareSettings(const SpareSettings &s)
{
    setKnobScreenTimeout(s.knobScreenTimeout);
    setPopupTimeout(s.popupTimeout);
    setCcChannel(s.ccChannel);
    for (int i = 0; i < kDisplayColorCount; ++i)
        setDisplayColor(i, s.displayColors[i]);
    setMaxKnobAcceleration(s.maxKnobAcceleration);
    setPageCount(s.pageCount);
}

void ConfigRecord::setDefaultSpareSettings()
{
    SpareSettings s{};
    s.knobScreenTimeout = kDefaultKnobScreenTimeout;
    s.popupTimeout = kDefaultPopupTimeout;
    s.ccChannel = kDefaultCcChannel;
    std::copy(std::begin(kDefaultDisplayColors), std::end(kDefaultDisplayColors), s.displayColors);
    s.maxKnobAcceleration = kDefaultMaxKnobAcceleration;
    s.pageCount = kDefaultPageCount;
    setSpareSettings(s);
}

void ConfigRecord::makeBlank()
{
    std::memset(static_cast<void *>(this), 0, sizeof(*this));
    // An empty entry is block 255 with parameter 0xFFFF, not zeros, so the cleared entries are
    // filled again. This also resets their spare bytes.
    for (PageRecord &page : pages)
        for (ControlAssignment &entry : page.controls)
            entry = ControlAssignment();
    options = 0;
    // Written after the entries, so into the freshly cleared spare bytes.
    setKnobScreenTimeout(kDefaultKnobScreenTimeout);
    setPopupTimeout(kDefaultPopupTimeout);
    screenSaverTimeout = kDefaultScreenSaverTimeout;
    version = kCurrentVersion;
}

void ConfigRecord::upgrade()
{
    // The steps add up and all test the old version: a version 3 image passes through the <= 3, <=
    // 4, <= 5 and <= 7 steps, but not the == 6 one.
    const uint32_t v = version;
    if (v <= 1) {
        setKnobScreenTimeout(kDefaultKnobScreenTimeout);
        setPopupTimeout(kDefaultPopupTimeout);
        for (int i = 0; i < kDisplayColorCount; ++i)
            setDisplayColor(i, kDefaultDisplayColors[i]);
    }
    if (v <= 3) {
        setMaxKnobAcceleration(kDefaultMaxKnobAcceleration);
        // Needs the display colours in place first: for version 0 or 1 they were set to the
        // defaults just above, while version 2 or 3 supplies its own colour 5.
        setAllPageColors(displayColor(kDefaultPageColorIndex));
    }
    if (v <= 4)
        setOption(OptionBits::kAutomaticInstance, true);
    if (v <= 5)
        screenSaverTimeout = kDefaultScreenSaverTimeout;
    // Only the old default of 30000 ms is replaced in version 6; another stored timeout is kept.
    if (v == 6 && screenSaverTimeout == kOldDefaultScreenSaverTimeout)
        screenSaverTimeout = kDefaultScreenSaverTimeout;
    if (v <= 7)
        setPageCount(kDefaultPageCount);
    // A current image can still hold a page count of 0, which is replaced by 16.
    if (v >= 8 && pageCount() == 0)
        setPageCount(kDefaultPageCount);
    version = kCurrentVersion;
}

void ConfigRecord::loadFallbackDefault()
{
    const QByteArray fallback = BuiltinConfigs::fallbackImage();
    std::memcpy(static_cast<void *>(this), fallback.constData(),
                std::min<std::size_t>(std::size_t(fallback.size()), sizeof(*this)));
    // The spare bytes and page colours that came with the built-in image are overwritten here,
    // before upgrade() applies the steps for its version.
    setDefaultSpareSettings();
    setAllPageColors(kDefaultDisplayColors[kDefaultPageColorIndex]);
    upgrade();
}

bool ConfigRecord::isAcceptedImageSize(qint64 size)
{
    return size >= kImageSizeMinimum && size <= kImageSize;
}

bool ConfigRecord::loadImage(const QByteArray &image)
{
    if (!isAcceptedImageSize(image.size()))
        return false;
    // A 2540-byte image ends before pageColors, so the colours and the screen saver timeout keep
    // the record's earlier values unless upgrade() sets them (versions up to 3 and up to 5).
    std::memcpy(static_cast<void *>(this), image.constData(), std::size_t(image.size()));
    upgrade();
    return true;
}

QByteArray ConfigRecord::image() const
{
    // This constructor makes a deep copy, so later edits of the record do not change a saved
    // image.
    return QByteArray(reinterpret_cast<const char *>(this), int(sizeof(*this)));
}

bool ConfigRecord::restoreImage(const QByteArray &image)
{
    if (image.size() != int(sizeof(*this)))
        return false;
    std::memcpy(static_cast<void *>(this), image.constData(), sizeof(*this));
    return true;
}

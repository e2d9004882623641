/*
 * Converts between QColor and 16-bit colours by shifts and masks, dropping low bits without
 * rounding.
 */
#include "rgb565.h"

namespace Rgb565 {

namespace {
constexpr int kRedShift = 8;
constexpr int kGreenShift = 3;
constexpr int kBlueShift = 3;
constexpr int kRedMask = 0xF8;
constexpr int kGreenMask = 0xFC;
constexpr int kByteMask = 0xFF;
} // namespace

QColor toColor(uint16_t value)
{
    // For 0x07E0, green is 0x07E0 >> 3 = 0xFC (252), while red and blue are masked to 0.
    return QColor((value >> kRedShift) & kRedMask, (value >> kGreenShift) & kGreenMask,
                  (value << kBlueShift) & kByteMask);
}

uint16_t fromColor(const QColor &color)
{
    return uint16_t(((color.red() & kRedMask) << kRedShift)
                    | ((color.green() & kGreenMask) << kGreenShift) | (color.blue() >> kBlueShift));
}

} // namespace Rgb565

#pragma once

#include <QColor>

#include <cstdint>

// The controller's 16-bit colours: red in bits 11..15, green in 5..10, blue
// in 0..4. Widening leaves the low bits 0 (0xFFFF shows as 248, 252, 248).
namespace Rgb565 {
QColor toColor(uint16_t value);
uint16_t fromColor(const QColor &color);
} // namespace Rgb565

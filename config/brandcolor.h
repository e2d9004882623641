#pragma once

#include <QColor>

// The maker's blue: highlights, tool tips, the front-panel shadow and the
// PDF report's headers.
namespace Brand {
inline const QColor kBlue(42, 130, 218);
// The blue as a style-sheet colour ("#2A82DA").
inline QString blueName()
{
    return kBlue.name().toUpper();
}
// The frame around the control with the keyboard focus: the selected tab's
// yellow, which stands out on the dark look and on the blue.
inline const QColor kFocusFrame(255, 255, 80);
} // namespace Brand

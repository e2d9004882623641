#pragma once

#include <QSize>

class QWidget;

// The main window's size on the screen it is on.
namespace WindowSizing {
// The largest share of the screen a first start takes, and the most it needs.
constexpr double kScreenShare = 0.9;
constexpr int kPreferredWidth = 1600;
constexpr int kPreferredHeight = 1000;

// The minimum size never exceeds the screen's available area (a large
// scale factor on a small screen), and a first start (no remembered
// geometry) opens at a size that fits, centred.
void fitToScreen(QWidget *window, bool hasRememberedGeometry);
} // namespace WindowSizing

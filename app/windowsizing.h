#pragma once

#include <QSize>

class QMainWindow;
class QSettings;
class QSplitter;
class QWidget;

// The main window's size on the screen it is on, and its layout kept from
// one run to the next.
namespace WindowSizing {
// The largest share of the screen a first start takes, and the most it needs.
constexpr double kScreenShare = 0.9;
constexpr int kPreferredWidth = 1600;
constexpr int kPreferredHeight = 1000;

// The minimum size never exceeds the screen's available area (a large
// scale factor on a small screen), and a first start (no remembered
// geometry) opens at a size that fits, centred.
void fitToScreen(QWidget *window, bool hasRememberedGeometry);

// Geometry, toolbar state and log pane as the last run left them, fitted to
// the screen; without a remembered log pane it gets `logHeight` pixels under
// the pages.
void restoreLayout(QMainWindow &window, QSplitter &logSplitter, QSettings &store, int logHeight);
// Keeps them for the next run.
void rememberLayout(const QMainWindow &window, const QSplitter &logSplitter, QSettings &store);
} // namespace WindowSizing

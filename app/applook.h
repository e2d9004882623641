#pragma once

#include <QPalette>
#include <QString>

class QApplication;

// The editor's dark look: Fusion style, palette and style sheets.
namespace AppLook {
extern const char *const kStyleName;
QPalette darkPalette();
QString applicationStyleSheet();
QString menuStyleSheet();
QString tabStyleSheet();
// Style, palette and application style sheet, applied once.
void applyToApplication(QApplication &app);
} // namespace AppLook

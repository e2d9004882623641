#pragma once

#include <QList>
#include <QPalette>
#include <QString>

class QApplication;
class QMainWindow;
class QWidget;

// The editor's dark look: Fusion style, palette and style sheets.
namespace AppLook {
extern const char *const kStyleName;
QPalette darkPalette();
QString applicationStyleSheet();
QString menuStyleSheet();
QString tabStyleSheet();
// Style, palette and application style sheet, applied once.
void applyToApplication(QApplication &app);
// The whole look for `window`: the application's (when there is one), the
// menus' and the page tabs' style sheets, and no layout animations.
void applyToWindow(QMainWindow &window, const QList<QWidget *> &menus, QWidget *tabs);
} // namespace AppLook

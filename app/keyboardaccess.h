#pragma once

#include <QList>

class QMenuBar;
class QTabWidget;
class QToolBar;
class QWidget;

// Keyboard access to the window: menu mnemonics, shortcuts shown in the
// toolbar's tool tips, and page switching from anywhere in the window.
namespace KeyboardAccess {
// Gives each titled menu of the bar, and each entry of those menus, a
// mnemonic: the first letter of its text not yet taken in its menu (texts
// that have one keep it).
void assignMnemonics(QMenuBar *bar);
// The toolbar's buttons show their action's shortcut in their tool tip, also
// after the action changes.
void showShortcutsInToolTips(QToolBar *toolBar);
// Ctrl+Tab / Ctrl+PgDown and Ctrl+Shift+Tab / Ctrl+PgUp switch pages of
// `tabs` whichever widget of `window` has the focus.
void installPageSwitching(QTabWidget *tabs, QWidget *window);
// Tab and Shift+Tab go through `widgets` in this order (the window's
// reading order); widgets not shown are passed over.
void setReadingOrder(const QList<QWidget *> &widgets);
// The part of `tabs` that shows the pages (without the tab bar and the
// corner widgets): the focus is there when it is in a page's grid.
QWidget *pageArea(QTabWidget *tabs);
} // namespace KeyboardAccess

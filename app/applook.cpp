#include "applook.h"

#include "config/brandcolor.h"
#include "config/qtcompat.h"

#include <QApplication>
#include <QMainWindow>
#include <QColor>
#include <QStyleFactory>

namespace AppLook {

const char *const kStyleName = "Fusion";

namespace {
const QColor kDarkGrey(53, 53, 53);
// Text of disabled widgets and menu entries: visibly dimmer than white.
const QColor kDisabledText(128, 128, 128);
const char *const kLookAppliedProperty = "taloxLookApplied";
} // namespace

QPalette darkPalette()
{
    QPalette palette;
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
        palette.setColor(role, kDarkGrey);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipBase,
          QPalette::ToolTipText, QPalette::HighlightedText})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::BrightText, Qt::red);
    palette.setColor(QPalette::Link, Brand::kBlue);
    palette.setColor(QPalette::Highlight, Brand::kBlue);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
        palette.setColor(QPalette::Disabled, role, kDisabledText);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, kDarkGrey.lighter(150));
    return palette;
}

QString applicationStyleSheet()
{
    // Disabled combo boxes are black on black: the page editor disables the
    // lists that do not apply, and they vanish.
    return QStringLiteral(
               "QToolTip { color: #ffffff; background-color: %1; margin: 2px; "
               "border: 0px; opacity: 200; }\n"
               "QComboBox[enabled=\"false\"] { background-color: black; color: black; }\n"
               // Popups as lists of a bounded number of rows, with a scroll bar.
               "QComboBox { combobox-popup: 0; }\n"
               "QCheckBox::indicator:hover { width: 18px; height: 18px; }\n"
               "QCheckBox::indicator { width: 20px; height: 20px; }\n"
               "QCheckBox::indicator:checked { image: url(:/check.png); "
               "background-color: %1; }\n"
               "QCheckBox::indicator:unchecked { background-color: #505050; }\n"
               "QCheckBox::indicator:checked:disabled { image: url(:/check.png); "
               "background-color: #505050; }\n"
               "QToolBar::separator { width: 2px; margin: 7px; background: %1; }\n"
               "QMenu::item:disabled { color: %2; }\n"
               "QPushButton:disabled, QCheckBox:disabled, QLabel:disabled { color: %2; }\n")
        .arg(Brand::blueName(), kDisabledText.name());
}

QString menuStyleSheet()
{
    return QStringLiteral("background-color: #4d4d4d; selection-background-color: %1;")
        .arg(Brand::blueName());
}

QString tabStyleSheet()
{
    return QStringLiteral("QTabWidget::tab-bar { alignment: center; }\n"
                          "QTabBar::tab:!selected { border-color: #9B9B9B; padding: 10px; }\n"
                          "QTabBar::tab:first:selected { padding: 10px; }\n"
                          "QTabBar::tab:selected { color: #FFFF50; padding: 10px; }\n");
}

void applyToApplication(QApplication &app)
{
    // Each change re-polishes every widget of the application: apply only
    // what is not in place yet.
    const QString sheet = applicationStyleSheet();
    const bool styled = app.property(kLookAppliedProperty).toBool();
    if (!styled) {
        app.setStyle(QStyleFactory::create(QString::fromLatin1(kStyleName)));
        app.setProperty(kLookAppliedProperty, true);
    }
    QtCompat::useWindowlessFont();
    if (app.palette() != darkPalette())
        app.setPalette(darkPalette());
    if (app.styleSheet() != sheet)
        app.setStyleSheet(sheet);
}

void applyToWindow(QMainWindow &window, const QList<QWidget *> &menus, QWidget *tabs)
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        applyToApplication(*app);
    for (QWidget *menu : menus)
        menu->setStyleSheet(menuStyleSheet());
    tabs->setStyleSheet(tabStyleSheet());
    // The toolbar changes its layout with the window's width: at once, not
    // through the layout's animations (one still running when the window
    // closes is never freed).
    window.setAnimated(false);
}

} // namespace AppLook

/*
 * Builds the light slider and the SPI row once, then switches the toolbar between a full and a
 * narrow layout as the window's width changes. The choice compares that width with a stored
 * measurement of the full layout, not with the toolbar's present size, which shrinks in the narrow
 * layout. The constructor takes the measurement, and retranslate() repeats it because translated
 * texts differ in length.
 */
#include "toolbarrows.h"

#include "app/keyboardaccess.h"
#include "dialogs/mywidgetaction.h"

#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSlider>
#include <QToolBar>

namespace {
constexpr int kLightMinimum = 0;
constexpr int kLightMaximum = 255;
constexpr int kLightSliderWidth = 150;
constexpr int kNarrowLightSliderWidth = 80;
const char *const kHiddenMenuShortcut = "Ctrl+Shift+D";
} // namespace

ToolBarRows::ToolBarRows(QMainWindow *window, QToolBar *toolBar, QMenuBar *menuBar,
                         QMenu *hiddenMenu)
    : QObject(window)
    , window(window)
    , toolBar(toolBar)
    , slider(new QSlider(Qt::Horizontal, toolBar))
    , lightLabel(new QLabel(tr("Light : "), toolBar))
    , spiRow(new MyWidgetAction(window))
{
    setObjectName(QStringLiteral("toolBarRows"));
    toolBar->addWidget(lightLabel);
    slider->setObjectName(QStringLiteral("lightSlider"));
    slider->setRange(kLightMinimum, kLightMaximum);
    slider->setValue(kLightMaximum);
    slider->setFixedWidth(kLightSliderWidth);
    lightLabel->setBuddy(slider);
    nameSlider();
    toolBar->addWidget(slider);
    KeyboardAccess::showShortcutsInToolTips(toolBar);
    // Must follow the adding of label and slider, or their widths would be missing from the
    // measurement.
    widthWithTexts = toolBar->sizeHint().width();

    spiRow->setObjectName(QStringLiteral("spiDividerRow"));
    hiddenMenu->addAction(spiRow);
    // The menu has no title, so the menu bar gives it next to no room; a
    // key opens it below the menu bar's end as well.
    auto *openHidden
        = new QShortcut(QKeySequence(QString::fromLatin1(kHiddenMenuShortcut)), window);
    // With the menu as context, the connection ends when the menu is destroyed.
    connect(openHidden, &QShortcut::activated, hiddenMenu, [menuBar, hiddenMenu] {
        const QRect bar = menuBar->actionGeometry(hiddenMenu->menuAction());
        hiddenMenu->popup(menuBar->mapToGlobal(bar.bottomLeft()));
    });
}

void ToolBarRows::retranslate()
{
    lightLabel->setText(tr("Light : "));
    nameSlider();
    spiRow->retranslate();
    if (widthWithTexts <= 0)
        return;
    // Measured as at the start: texts under icons of the form's size.
    window->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Still empty if adaptToWidth() has not got as far as saving it; the icons are then unshrunk.
    if (!iconSize.isEmpty())
        toolBar->setIconSize(iconSize);
    slider->setFixedWidth(kLightSliderWidth);
    // Drops the layout's cached size, so that the next hint counts the new texts.
    toolBar->layout()->invalidate();
    widthWithTexts = toolBar->sizeHint().width();
    adaptToWidth(window->width());
}

void ToolBarRows::nameSlider()
{
    slider->setAccessibleName(tr("Light"));
    slider->setAccessibleDescription(tr("Backlight of the TALOX™, 0 to 255"));
}

void ToolBarRows::adaptToWidth(int windowWidth)
{
    if (widthWithTexts <= 0)
        return;
    // With a measured width of 900, a window of 900 keeps the texts and one of 899 loses them.
    const bool roomForTexts = windowWidth >= widthWithTexts;
    window->setToolButtonStyle(roomForTexts ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Saved once, before the first halving: read again later, 32 would become 16, then 8.
    if (iconSize.isEmpty())
        iconSize = toolBar->iconSize();
    toolBar->setIconSize(roomForTexts ? iconSize : iconSize / 2);
    slider->setFixedWidth(roomForTexts ? kLightSliderWidth : kNarrowLightSliderWidth);
}

/*
 * Shields the window while the flasher runs. The upgrade's signals drive it: flasherStarted leads
 * to cover(), flashEnded to uncover(), and progress goes to the overlay only while one exists.
 * disabledWindow links the two ends, so that uncover() enables only a window that cover() itself
 * disabled.
 */
#include "flashwindowadapter.h"

#include "firmware/firmwareupgrade.h"
#include "firmware/flashoverlay.h"

#include <QFileDialog>
#include <QStyle>
#include <QWidget>

FlashWindowAdapter::FlashWindowAdapter(FirmwareUpgrade &upgrade, QWidget *window, QObject *parent)
    : QObject(parent)
    , upgrade(upgrade)
    , window(window)
{
    setObjectName(QStringLiteral("flashWindowAdapter"));
    connect(&upgrade, &FirmwareUpgrade::flasherStarted, this, &FlashWindowAdapter::cover);
    connect(&upgrade, &FirmwareUpgrade::flashEnded, this, &FlashWindowAdapter::uncover);
    connect(&upgrade, &FirmwareUpgrade::flashProgressChanged, this, [this](int percent) {
        if (overlay)
            overlay->setProgress(percent);
    });
}

FlashWindowAdapter::~FlashWindowAdapter()
{
    delete overlay;
}

void FlashWindowAdapter::flashFromFile()
{
    const QString path = QFileDialog::getOpenFileName(window, tr("Please select the firmware file"),
                                                      QString(), tr("Firmware Files (*.bin)"));
    if (!path.isEmpty())
        upgrade.flashFirmwareImage(path);
}

void FlashWindowAdapter::cover()
{
    // A repeated start signal must not stack a second overlay.
    if (!overlay) {
        overlay = new FlashOverlay(window, 0);
        overlay->show();
        overlay->raise();
    }
    if (window->isEnabled()) {
        window->setEnabled(false);
        disabledWindow = true;
    }
}

void FlashWindowAdapter::uncover()
{
    // The QPointer turns null here, so late progress is ignored and the next cover() builds a new
    // overlay.
    delete overlay;
    if (!disabledWindow)
        return;
    disabledWindow = false;
    window->setEnabled(true);
    // Has the style applied afresh now that the window is enabled again.
    window->style()->unpolish(window);
    window->style()->polish(window);
}

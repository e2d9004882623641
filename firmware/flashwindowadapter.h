#pragma once

#include <QObject>
#include <QPointer>

class FirmwareUpgrade;
class FlashOverlay;
class QWidget;

// The window's side of a firmware upgrade: the file command's dialog, and
// while the flasher runs the overlay over the window, which meanwhile takes
// no commands (closing it would kill the flasher half-way).
class FlashWindowAdapter : public QObject
{
    Q_OBJECT
public:
    // `window` is the main window, covered during the flash.
    FlashWindowAdapter(FirmwareUpgrade &upgrade, QWidget *window, QObject *parent = nullptr);
    ~FlashWindowAdapter() override;

    // "Upgrade from file": the user picks the image, which is then flashed.
    void flashFromFile();

private:
    void cover();
    void uncover();

    FirmwareUpgrade &upgrade;
    QWidget *window;
    QPointer<FlashOverlay> overlay;
    bool disabledWindow = false;
};

#pragma once

#include <QFrame>

class QProgressBar;

// The panel shown over the main window while the flasher runs: a large
// warning not to disconnect the controller, and a progress bar.
class FlashOverlay : public QFrame
{
    Q_OBJECT
public:
    // `source` is the window's progress bar, which this panel's bar follows.
    FlashOverlay(QWidget *parent, QProgressBar *source);

    QProgressBar *progressBar() const { return bar; }

private:
    QProgressBar *bar;
};

#pragma once

#include <QFrame>

class QProgressBar;

// The panel shown over the main window while the flasher runs: a large
// warning not to disconnect the controller, and a progress bar.
class FlashOverlay : public QFrame
{
    Q_OBJECT
public:
    // Centred over `parent`; its bar starts at `percent`.
    FlashOverlay(QWidget *parent, int percent);

    QProgressBar *progressBar() const { return bar; }

public slots:
    void setProgress(int percent);

private:
    QProgressBar *bar;
};

#pragma once

#include "controllerjob.h"

// Restarts the controller into its boot loader: its port (the one of the
// last connection) is closed, opened at 1200 baud, held open for a moment and
// closed again. The port stays closed afterwards, for the flasher. On a
// session that is not on a serial port it does nothing.
class BootLoaderTouchJob : public ControllerJob
{
    Q_OBJECT

public:
    using ControllerJob::ControllerJob;

    // The port could be opened at 1200 baud.
    bool touched() const { return portTouched; }

protected:
    void run() override;

private:
    bool portTouched = false;
};

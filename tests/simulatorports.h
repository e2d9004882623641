#pragma once

#include "controller/serialportlister.h"

class ControllerSim;

// The serial ports as the system lists them around a simulated controller:
// its port, with the controller's USB ids, while it is on the bus. A reset
// that re-enumerates it takes it off the listing for a while.
class SimulatorPorts : public SerialPortLister
{
public:
    // `sim` must outlive the lister's use.
    explicit SimulatorPorts(const ControllerSim &sim)
        : sim(sim)
    { }

    QList<SerialPortEntry> availablePorts() const override;

private:
    const ControllerSim &sim;
};

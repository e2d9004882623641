/*
 * Lists the simulated controller's port with its USB ids, or nothing while isListed() is false.
 */
#include "simulatorports.h"

#include "controllersim.h"
#include "listedports.h"

QList<SerialPortEntry> SimulatorPorts::availablePorts() const
{
    if (!sim.isListed())
        return {};
    return {ListedPorts::entry(sim.portName(), true, ControllerProtocol::kVendorId,
                               ControllerProtocol::kProductId)};
}

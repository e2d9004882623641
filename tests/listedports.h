#pragma once

#include "controller/controllerprotocol.h"
#include "controller/serialportlister.h"

#include <QHash>
#include <QList>

// Serial ports as a test or a benchmark wants the system to list them: the
// list can be changed at any time to plug or unplug the controller.
class ListedPorts : public SerialPortLister
{
public:
    ListedPorts() = default;
    explicit ListedPorts(QList<SerialPortEntry> entries)
        : ports(std::move(entries))
    { }

    QList<SerialPortEntry> availablePorts() const override { return ports; }

    // A port as the system lists it.
    static SerialPortEntry entry(const QString &name, bool hasIds, quint16 vendorId,
                                 quint16 productId);
    // Adds a port with USB ids (by default the controller's).
    void plug(const QString &name, quint16 vendorId = ControllerProtocol::kVendorId,
              quint16 productId = ControllerProtocol::kProductId);
    // Adds the controller's port `name`, whose channel is `device` (e.g. a
    // PipeDevice end) instead of a serial port; the device must outlive the
    // lister's use.
    void plugChannel(const QString &name, QIODevice *device);

    // The device given for `portName`, opened again for reading and writing
    // when it was closed; null for a serial port.
    QIODevice *openChannel(const QString &portName) override;

    QList<SerialPortEntry> ports;
    QHash<QString, QIODevice *> channels;
};

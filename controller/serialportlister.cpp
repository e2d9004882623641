/*
 * Copies the system's port list into plain entries and picks the controller by its USB ids. The
 * search uses only the SerialPortLister interface, so another lister can feed it.
 */
#include "serialportlister.h"

#include "controllerprotocol.h"

#include <QSerialPortInfo>

QList<SerialPortEntry> SystemSerialPortLister::availablePorts() const
{
    QList<SerialPortEntry> entries;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        SerialPortEntry entry;
        entry.portName = info.portName();
        entry.hasIds = info.hasVendorIdentifier() && info.hasProductIdentifier();
        // With only one id reported, both stay 0.
        if (entry.hasIds) {
            entry.vendorId = info.vendorIdentifier();
            entry.productId = info.productIdentifier();
        }
        entries.append(entry);
    }
    return entries;
}

bool isControllerPort(const SerialPortEntry &entry)
{
    // Testing hasIds first keeps those default zeros from being compared as real ids.
    return entry.hasIds && entry.vendorId == ControllerProtocol::kVendorId
        && entry.productId == ControllerProtocol::kProductId;
}

bool findControllerPort(const SerialPortLister &lister, SerialPortEntry *found)
{
    const QList<SerialPortEntry> entries = lister.availablePorts();
    for (const SerialPortEntry &entry : entries) {
        if (isControllerPort(entry)) {
            // Callers that only need to know whether a controller is listed may pass null.
            if (found)
                *found = entry;
            return true;
        }
    }
    return false;
}

#include "listedports.h"

#include <QIODevice>

SerialPortEntry ListedPorts::entry(const QString &name, bool hasIds, quint16 vendorId,
                                   quint16 productId)
{
    SerialPortEntry listed;
    listed.portName = name;
    listed.hasIds = hasIds;
    listed.vendorId = vendorId;
    listed.productId = productId;
    return listed;
}

void ListedPorts::plug(const QString &name, quint16 vendorId, quint16 productId)
{
    ports << entry(name, true, vendorId, productId);
}

void ListedPorts::plugChannel(const QString &name, QIODevice *device)
{
    channels.insert(name, device);
    plug(name);
}

QIODevice *ListedPorts::openChannel(const QString &portName)
{
    QIODevice *device = channels.value(portName);
    if (device && !device->isOpen()) {
        device->open(QIODevice::ReadWrite | QIODevice::Unbuffered);
        // What came while it was closed is dropped, as a serial port's
        // buffers are purged at its close.
        device->readAll();
    }
    return device;
}

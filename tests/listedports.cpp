#include "listedports.h"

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

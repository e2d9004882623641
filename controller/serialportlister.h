#pragma once

// Listing of the system's serial ports with their USB ids, behind an
// interface so that controller discovery can be exercised without hardware.

#include <QList>
#include <QString>
#include <QtGlobal>

class QIODevice;

// One listed serial port. hasIds is true when the port reports both a USB
// vendor id and a USB product id.
struct SerialPortEntry
{
    QString portName;
    bool hasIds = false;
    quint16 vendorId = 0;
    quint16 productId = 0;
};

class SerialPortLister
{
public:
    virtual ~SerialPortLister() = default;
    // The ports in the order the system lists them.
    virtual QList<SerialPortEntry> availablePorts() const = 0;
    // The byte channel to use for the listed port `portName`, open for
    // reading and writing, when it is not the system's serial port of that
    // name (e.g. a controller run in process); it stays the lister's and
    // must outlive its use. Null (the default): the serial port is opened.
    virtual QIODevice *openChannel(const QString &portName)
    {
        Q_UNUSED(portName)
        return nullptr;
    }
};

// The ports as QSerialPortInfo lists them.
class SystemSerialPortLister : public SerialPortLister
{
public:
    QList<SerialPortEntry> availablePorts() const override;
};

// True when the port carries the controller's USB vendor and product ids.
bool isControllerPort(const SerialPortEntry &entry);

// Looks for the controller among the listed ports; the first port with the
// controller's ids wins. Fills *found (when given) and returns true when one
// is listed; leaves *found untouched and returns false otherwise.
bool findControllerPort(const SerialPortLister &lister, SerialPortEntry *found);

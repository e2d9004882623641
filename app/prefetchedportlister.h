#pragma once

#include "controller/serialportlister.h"

#include <future>
#include <memory>

// A serial port lister whose first listing is started on a thread of its own
// as soon as it is made, so that the system's (slow) enumeration runs while
// the window is being built; the first availablePorts() takes that listing,
// every later one asks the system afresh.
class PrefetchedPortLister : public SerialPortLister
{
public:
    explicit PrefetchedPortLister(std::shared_ptr<SerialPortLister> system);
    ~PrefetchedPortLister() override;

    QList<SerialPortEntry> availablePorts() const override;

private:
    std::shared_ptr<SerialPortLister> system;
    mutable std::future<QList<SerialPortEntry>> first;
};

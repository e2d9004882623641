/*
 * Wraps another lister and answers the first request from a listing begun in the constructor.
 */
#include "prefetchedportlister.h"

PrefetchedPortLister::PrefetchedPortLister(std::shared_ptr<SerialPortLister> system)
    : system(std::move(system))
    , first(std::async(std::launch::async,
                       [lister = this->system] { return lister->availablePorts(); }))
{ }

PrefetchedPortLister::~PrefetchedPortLister()
{
    // Never leaves the thread running behind.
    if (first.valid())
        first.wait();
}

QList<SerialPortEntry> PrefetchedPortLister::availablePorts() const
{
    // get() empties the future, so valid() is false from the second call on.
    if (first.valid())
        return first.get();
    return system->availablePorts();
}

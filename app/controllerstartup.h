#pragma once

#include <functional>

class ControllerCommands;
class ControllerLink;

// The controller's part of a start, before the window is shown: the link
// looks for the controller and connects, then (when asked) its
// configuration is read into the record. Both run on the link's queue like
// every other exchange; the start waits for their end.
namespace ControllerStartup {
// Connects, then reads the configuration when `readConfiguration` and a
// port was opened, calling `reading` just before. True when the record was
// replaced by the controller's configuration.
bool connectAndRead(ControllerLink &link, ControllerCommands &commands, bool readConfiguration,
                    const std::function<void()> &reading);
} // namespace ControllerStartup

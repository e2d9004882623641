#pragma once

#include <QString>

// Path of a freshly downloaded editor to start when the event loop ends;
// empty unless an update was installed.
extern QString pendingRestartPath;

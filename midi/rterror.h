#pragma once

#include <RtMidi.h>

// RtMidi's exception class. Older RtMidi releases called it RtError; the port
// layer uses that name so that it reads the same with either release.
using RtError = RtMidiError;

#pragma once

#include <QByteArray>

struct ConfigRecord;

// The configuration as a C header for the controller's firmware build: the
// record's bytes as the array raw_default_config.
QByteArray configurationHeaderText(const ConfigRecord &record);

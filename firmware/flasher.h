#pragma once

#include <QString>
#include <QStringList>

// The command-line flasher (bossac) that writes the controller's firmware
// through its SAM-BA boot loader.
namespace Flasher {
// The flasher to run: `configured` when given, else bossac found on PATH;
// empty when there is none.
QString locate(const QString &configured);
// The flasher's arguments: the controller's port handled as a plain serial
// port, erase, write the image, boot from flash, reset, and verify when asked.
// Passed as a list, so no port or file name can add options.
QStringList arguments(const QString &portName, const QString &imagePath, bool verify);
extern const char *const kProgramName;
} // namespace Flasher

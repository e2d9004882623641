#pragma once

#include <QtGlobal>

// Fixed values of the editor's self-update.
namespace UpdateConstants {
// Path of the update definition file on the update server.
constexpr char kDefinitionPath[] = "/latest_version.xml";
// The detached signature of a program file is fetched from its url + this.
constexpr char kSignatureSuffix[] = ".sig";
// The running program's previous file is kept under its path + this.
constexpr char kOldProgramSuffix[] = "_old";
// A new program is written here (its path + this) before it is swapped in.
constexpr char kNewProgramSuffix[] = ".new";
// Largest program file that a download accepts; a larger one fails.
constexpr qint64 kDownloadLimit = qint64(512) * 1024 * 1024;
// Largest signature file accepted (a valid one is exactly 64 bytes).
constexpr qint64 kSignatureDownloadLimit = 4096;
} // namespace UpdateConstants

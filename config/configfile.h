#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

struct ConfigRecord;

// Reading and writing configuration files (the raw record) and other files
// that must never be left half-written.
namespace ConfigFile {
// Reads a .talox file over the record and upgrades it. Refuses (leaving the
// record untouched) a file that cannot be opened or whose size is outside
// the accepted image sizes.
bool read(const QString &path, ConfigRecord &record);
// Writes the whole record. The target is replaced only once every byte is
// written, so a failed save never leaves a truncated file. On failure,
// `reason` (when given) receives the system's explanation, for example "No
// space left on device".
bool write(const QString &path, const ConfigRecord &record, QString *reason = nullptr);
// Files and folders only their owner can read (copies, recovery files).
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnly | QFileDevice::ExeOwner;
// Creates `path` (and its parents) when missing, readable by its owner
// only; false when it cannot be created.
bool makePrivateFolder(const QString &path);

// Same all-or-nothing write for any content. `permissions` (when given)
// hold from the first byte written, before the file takes its name.
bool writeAtomically(const QString &path, const QByteArray &content, QString *reason = nullptr,
                     QFileDevice::Permissions permissions = {});
} // namespace ConfigFile

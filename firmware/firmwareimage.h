#pragma once

#include <QByteArray>
#include <QString>

// The controller's firmware image as the editor sees it: a binary that
// carries its version after the marker "VERSIONSTRING" and one separator
// byte, ended by a zero byte.
namespace FirmwareImage {
// The version text of `image`; empty when the marker is missing.
QString versionOf(const QByteArray &image);
// The version text of the image carried by the editor (":/firmware.bin").
QString embeddedVersion();
// Resource path of the carried image.
extern const char *const kEmbeddedImage;
} // namespace FirmwareImage

/*
 * Finds the version text inside a firmware binary, given as bytes or read from the embedded
 * resource; an empty string stands for every failure.
 */
#include "firmwareimage.h"

#include <QFile>

namespace FirmwareImage {

const char *const kEmbeddedImage = ":/firmware.bin";

namespace {
const char kMarker[] = "VERSIONSTRING";
constexpr int kSeparatorBytes = 1;
} // namespace

QString versionOf(const QByteArray &image)
{
    const QByteArray marker(kMarker);
    const int at = image.indexOf(marker);
    if (at < 0)
        return QString();
    // With the marker at offset 100, its 13 characters and the separator put the text at 114.
    const int start = at + marker.size() + kSeparatorBytes;
    if (start >= image.size())
        return QString();
    // Without a zero byte, the text runs to the image's end.
    int end = image.indexOf('\0', start);
    if (end < 0)
        end = image.size();
    return QString::fromUtf8(image.mid(start, end - start));
}

QString embeddedVersion()
{
    QFile file(QString::fromLatin1(kEmbeddedImage));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return versionOf(file.readAll());
}

} // namespace FirmwareImage

// The .talox loader: a file of any size and content. It is accepted only at
// the sizes the format allows; a refused file leaves the record untouched; an
// accepted one saves and reloads to the same bytes.

#include "config/configfile.h"
#include "config/configrecord.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace {
// Where the file under test is written and read back (one folder per run).
const QString &folder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), int(size));
    const QString loaded = folder() + QStringLiteral("/loaded.talox");
    const QString saved = folder() + QStringLiteral("/saved.talox");
    {
        QFile file(loaded);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(content) == content.size());
    }

    // The record is held at an odd address, as inside a larger object.
    alignas(8) char storage[sizeof(ConfigRecord) + 1];
    auto *record = new (storage + 1) ConfigRecord;
    record->makeBlank();
    const QByteArray before = record->image();

    const bool accepted = ConfigFile::read(loaded, *record);
    FUZZ_CHECK(accepted == ConfigRecord::isAcceptedImageSize(content.size()));
    if (!accepted) {
        FUZZ_CHECK(record->image() == before);
        return 0;
    }
    FUZZ_CHECK(record->version == uint32_t(ConfigLayout::kCurrentVersion));
    const QByteArray image = record->image();
    FUZZ_CHECK(image.size() == ConfigLayout::kImageSize);
    FUZZ_CHECK(ConfigFile::write(saved, *record));

    auto reloaded = std::make_unique<ConfigRecord>();
    reloaded->makeBlank();
    FUZZ_CHECK(ConfigFile::read(saved, *reloaded));
    FUZZ_CHECK(reloaded->image() == image);
    return 0;
}

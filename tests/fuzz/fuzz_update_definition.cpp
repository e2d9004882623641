// The update server's definition file: parsed from any bytes, and the
// decision taken on each entry it yields.

#include "firmware/updatedefinition.h"
#include "firmware/versiontext.h"
#include "fuzzcheck.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), int(size));
    const auto entries = UpdateDefinition::parseList(body);
    if (!entries)
        return 0;
    for (const UpdateDefinition &entry : *entries) {
        for (const QString &running : {QStringLiteral("1.5.4"), QStringLiteral("0"),
                                       QStringLiteral(""), entry.fromVersion, entry.toVersion}) {
            const bool applies = entry.appliesTo(running);
            if (applies) {
                // The decision the documentation gives: within the range
                // and newer than what runs.
                FUZZ_CHECK(compareVersionTexts(entry.version, running) > 0);
                // A missing toVersion applies to no running version (a
                // running version always has at least one number).
                FUZZ_CHECK(!entry.toVersion.isEmpty() || parseVersionText(running).isEmpty());
                FUZZ_CHECK(compareVersionTexts(running, entry.toVersion) <= 0);
                FUZZ_CHECK(compareVersionTexts(running, entry.fromVersion) >= 0);
            }
        }
        FUZZ_CHECK(entry.isForced() == (entry.force == QLatin1String("1")));
        const QString prompt = entry.promptText();
        FUZZ_CHECK(prompt.startsWith(entry.info));
        (void)entry.downloadUrl();
    }
    return 0;
}

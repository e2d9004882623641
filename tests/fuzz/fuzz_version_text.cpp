// Version texts and their order. The input is split at its first two NUL
// bytes into three texts; the comparison must be an order on them:
// reflexive, antisymmetric and transitive, and consistent with the parse.

#include "firmware/versiontext.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {
int sign(int value)
{
    return (value > 0) - (value < 0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QList<QByteArray> parts = bytes.split('\0');
    while (parts.size() < 3)
        parts << QByteArray();
    QString text[3];
    QVector<int> parsed[3];
    for (int i = 0; i < 3; ++i) {
        text[i] = QString::fromUtf8(parts.at(i));
        parsed[i] = parseVersionText(text[i]);
        for (int number : parsed[i])
            FUZZ_CHECK(number >= 0 && number <= INT_MAX);
        FUZZ_CHECK(compareVersionTexts(text[i], text[i]) == 0);
        (void)versionOfTitle(text[i]);
    }
    const int ab = sign(compareVersions(parsed[0], parsed[1]));
    const int ba = sign(compareVersions(parsed[1], parsed[0]));
    const int bc = sign(compareVersions(parsed[1], parsed[2]));
    const int ac = sign(compareVersions(parsed[0], parsed[2]));
    // Antisymmetry, and 0 only for equal sequences.
    FUZZ_CHECK(ab == -ba);
    FUZZ_CHECK((ab == 0) == (parsed[0] == parsed[1]));
    FUZZ_CHECK(ab == sign(compareVersionTexts(text[0], text[1])));
    // Transitivity on the triple.
    if (ab <= 0 && bc <= 0)
        FUZZ_CHECK(ac <= 0);
    if (ab >= 0 && bc >= 0)
        FUZZ_CHECK(ac >= 0);
    return 0;
}

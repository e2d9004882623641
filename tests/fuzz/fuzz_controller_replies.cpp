// The controller's reply lines: the number a reply line announces (the
// configuration and log sizes, the light level), the decision taken on an
// announced configuration size, the text of a reply up to its first NUL and
// the checksum of an image.
//
// The session reads these lines from its serial port; this target feeds the
// parsing functions the port's bytes directly.

#include "config/configrecord.h"
#include "controller/controllersession.h"
#include "controller/sendconfigjob.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // A reply line as the port hands it over, with its line end.
    const QByteArray line = bytes.left(bytes.indexOf('\n') + 1);
    for (const QString &reply : {QString::fromLatin1(line), QString::fromUtf8(line)}) {
        bool ok = false;
        const int number = ControllerSession::replyNumber(reply, &ok);
        if (!ok) {
            FUZZ_CHECK(number == 0);
            continue;
        }
        // The number is what the line's digits say.
        QString digits = reply;
        digits.remove(QLatin1Char('\n'));
        bool again = false;
        FUZZ_CHECK(digits.trimmed().toLongLong(&again, 10) == number && again);
        // An announced configuration size: only the image sizes are read.
        if (ConfigRecord::isAcceptedImageSize(number))
            FUZZ_CHECK(number >= ConfigLayout::kImageSizeMinimum
                       && number <= ConfigLayout::kImageSize);
    }

    // The rest: the text of a reply such as the log, up to its first NUL.
    const QByteArray rest = bytes.mid(line.size());
    const QString text = ControllerSession::textUpToNul(rest.constData(), rest.size());
    const int nul = rest.indexOf('\0');
    FUZZ_CHECK(text == QString::fromUtf8(nul < 0 ? rest : rest.left(nul)));

    quint8 expected = 0;
    for (char byte : rest)
        expected ^= quint8(byte);
    FUZZ_CHECK(SendConfigJob::xorChecksum(rest) == expected);
    return 0;
}

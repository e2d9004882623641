#include "flasheroutput.h"

#include <QRegularExpression>

namespace {
const QLatin1Char kPercentSign('%');
const QLatin1String kVerifyPrefix("Verif");

// The number directly before the first "%", from the last blank on.
int percentageOf(const QString &report)
{
    const QString before = report.left(report.indexOf(kPercentSign));
    const int blank = before.lastIndexOf(QLatin1Char(' '));
    bool ok = false;
    const int value = before.mid(blank + 1).trimmed().toInt(&ok);
    return ok ? value : 0;
}
} // namespace

FlasherOutput FlasherOutput::parse(const QString &chunk)
{
    FlasherOutput out;
    if (!chunk.contains(kPercentSign)) {
        // A chunk without progress is logged as it came.
        if (!chunk.isEmpty())
            out.messages << chunk;
        return out;
    }
    out.verifying = chunk.contains(kVerifyPrefix);
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]"));
    for (const QString &segment : chunk.split(lineBreaks)) {
        if (segment.contains(kPercentSign))
            out.progress = percentageOf(segment);
        else if (!segment.trimmed().isEmpty())
            out.messages << segment;
    }
    return out;
}

/*
 * Reads version texts into number sequences and compares those, so that 1.10 ranks above 1.9,
 * which a plain text comparison would get wrong.
 */
#include "versiontext.h"

#include <climits>

namespace {
constexpr int kDecimalBase = 10;
const QChar kSeparator = QLatin1Char('.');
const QChar kSpace = QLatin1Char(' ');

bool isDecimalDigit(QChar c)
{
    // Limited to ASCII digits because the parser subtracts '0'; QChar::isDigit() would also accept
    // digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QVector<int> parseVersionText(const QString &text)
{
    QVector<int> numbers;
    int pos = 0;
    const int length = text.size();
    while (pos < length && text.at(pos).isSpace())
        ++pos;

    while (pos < length && isDecimalDigit(text.at(pos))) {
        int value = 0;
        while (pos < length && isDecimalDigit(text.at(pos))) {
            const int digit = text.at(pos).unicode() - '0';
            // The test runs before the multiplication, so nothing overflows: 214748364 followed by
            // 7 gives exactly INT_MAX, followed by 8 it is held there. Further digits leave it at
            // INT_MAX.
            value
                = value > (INT_MAX - digit) / kDecimalBase ? INT_MAX : value * kDecimalBase + digit;
            ++pos;
        }
        numbers.append(value);
        // A dot continues the version only when a digit follows it.
        if (pos + 1 < length && text.at(pos) == kSeparator && isDecimalDigit(text.at(pos + 1)))
            ++pos;
        else
            break;
    }
    return numbers;
}

int compareVersions(const QVector<int> &left, const QVector<int> &right)
{
    const int common = qMin(left.size(), right.size());
    for (int i = 0; i < common; ++i) {
        if (left.at(i) != right.at(i))
            return left.at(i) < right.at(i) ? -1 : 1;
    }
    if (left.size() == right.size())
        return 0;
    return left.size() < right.size() ? -1 : 1;
}

int compareVersionTexts(const QString &left, const QString &right)
{
    return compareVersions(parseVersionText(left), parseVersionText(right));
}

QString versionOfTitle(const QString &title)
{
    // Without a space lastIndexOf() gives -1, so the text is taken from position 0.
    return title.mid(title.lastIndexOf(kSpace) + 1).trimmed();
}

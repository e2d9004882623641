/*
 * Passes a grid model through and changes only the displayed row labels, which headerData() breaks
 * with onTwoLines() while two lines are allowed.
 */
#include "pagegridrowlabels.h"

PageGridRowLabels::PageGridRowLabels(QObject *parent)
    : QIdentityProxyModel(parent)
{ }

// Only DisplayRole is changed, so the spoken label keeps its single line.
QVariant PageGridRowLabels::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QVariant data = QIdentityProxyModel::headerData(section, orientation, role);
    if (twoLines && orientation == Qt::Vertical && role == Qt::DisplayRole)
        return onTwoLines(data.toString());
    return data;
}

void PageGridRowLabels::setTwoLines(bool on)
{
    if (twoLines == on)
        return;
    twoLines = on;
    emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

QString PageGridRowLabels::onTwoLines(const QString &label)
{
    // A line ends at a space (which goes) or after a hyphen (which stays).
    const QString text = label.trimmed();
    const int length = int(text.size());
    int bestEnd = -1;
    int bestNext = -1;
    int bestLongest = length;
    // The first and last characters are left out, so neither line can end up empty.
    for (int at = 1; at < length - 1; ++at) {
        const QChar c = text.at(at);
        int end = -1;
        int next = -1;
        if (c == QLatin1Char(' ')) {
            end = at;
            next = at + 1;
        } else if (c == QLatin1Char('-')) {
            end = at + 1;
            next = at + 1;
        } else {
            continue;
        }
        // "on-off key" has 10 characters: the hyphen gives lines of 3 and 7, the space 6 and 3, so
        // the space wins. On a tie the earlier break stays.
        const int longest = std::max(end, length - next);
        if (longest < bestLongest) {
            bestLongest = longest;
            bestEnd = end;
            bestNext = next;
        }
    }
    if (bestEnd < 0)
        return label;
    return text.left(bestEnd) + QLatin1Char('\n') + text.mid(bestNext);
}

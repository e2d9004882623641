/*
 * Turns the differences found by ConfigCompare into short translated lines, in the order in which
 * it lists them. Each field path is tried against a series of patterns, and the first match
 * decides the wording; a path that matches none is shown as it stands. Knobs and switches take
 * their values from the full field maps of both records, not from the single difference, because a
 * block and its parameter share one line.
 */
#include "readabledifferences.h"

#include "config/configcompare.h"
#include "config/configrecord.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

namespace {
constexpr int kEmptyBlock = 255;

// "37 (Delay 1)" reads "Delay 1"; "\"AMP\"" reads "AMP"; an empty block
// reads "empty".
QString valueText(const QString &raw)
{
    // The group is greedy and runs to the last parenthesis: "5 (Mix (wet))" gives "Mix (wet)".
    static const QRegularExpression named(QStringLiteral("^-?\\d+ \\((.*)\\)$"));
    const QRegularExpressionMatch match = named.match(raw);
    if (match.hasMatch())
        return match.captured(1);
    // The size test keeps a lone quote from counting as both the opening and the closing one. A
    // quoted text of blanks comes out empty, not as "(none)".
    if (raw.size() >= 2 && raw.startsWith(QLatin1Char('"')) && raw.endsWith(QLatin1Char('"')))
        return raw.mid(1, raw.size() - 2).trimmed();
    if (raw.isEmpty())
        return QCoreApplication::translate("ReadableDifferences", "(none)");
    return raw;
}

// Joins the block and parameter of one control, where `control` is a path such as
// "pages[2].knobs[5]". The parameter of an empty block is left out.
QString controlValue(const QMap<QString, QString> &fields, const QString &control)
{
    const QString block = fields.value(control + QStringLiteral(".block"));
    // Compared before valueText() strips anything, so the raw text has to be exactly "255".
    if (block == QString::number(kEmptyBlock))
        return QCoreApplication::translate("ReadableDifferences", "empty");
    return valueText(block) + QStringLiteral(" / ")
        + valueText(fields.value(control + QStringLiteral(".param")));
}
} // namespace

QString ReadableDifferences::pageName(const ConfigRecord &record, int page)
{
    return QString::fromLatin1(record.pageName(page)).trimmed();
}

QStringList ReadableDifferences::lines(const ConfigRecord &first, const ConfigRecord &second,
                                       bool showSecond)
{
    const QVector<ConfigCompare::Difference> differences
        = ConfigCompare::differences(first, second);
    if (differences.isEmpty())
        return {};
    const QMap<QString, QString> one = ConfigCompare::fields(first);
    const QMap<QString, QString> two = ConfigCompare::fields(second);

    // For "pages[2].knobs[5].param", group 1 is "pages[2].knobs[5]", the key shared with the
    // block's path; groups 2 to 4 are "2", "knobs" and "5".
    static const QRegularExpression control(
        QStringLiteral("^(pages\\[(\\d+)\\]\\.(knobs|switches)\\[(\\d+)\\])\\.(block|param)$"));
    static const QRegularExpression pageField(QStringLiteral("^pages\\[(\\d+)\\]\\.(\\w+)$"));
    static const QRegularExpression columnField(QStringLiteral("^columns\\[(\\d+)\\]\\.(\\w+)$"));
    // Has no end anchor, unlike the others, so a setting with a deeper path matches too; its whole
    // path after "settings." is then shown.
    static const QRegularExpression settingsField(QStringLiteral("^settings\\.(\\w+)"));
    static const QRegularExpression presetField(QStringLiteral("^presetPageMap\\[(\\d+)\\]$"));

    QStringList found;
    QSet<QString> controlsDone;
    // Passing both texts to one arg() call fills the places in a single pass, so a "%1" inside a
    // page name is not taken for a place.
    const auto add = [&](const QString &text, const QString &secondValue) {
        found << (showSecond
                      ? QCoreApplication::translate("ReadableDifferences", "%1 (in the editor: %2)")
                            .arg(text, secondValue)
                      : text);
    };
    for (const ConfigCompare::Difference &difference : differences) {
        const QString &field = difference.field;
        QRegularExpressionMatch match = control.match(field);
        if (match.hasMatch()) {
            const QString key = match.captured(1);
            // When block and parameter both differ, the second difference is skipped: the line
            // already written shows both.
            if (controlsDone.contains(key))
                continue;
            controlsDone.insert(key);
            // Paths count from 0 and the lines from 1: "pages[2].knobs[5]" reads "page 3, knob 6".
            const int page = match.captured(2).toInt() + 1;
            const int index = match.captured(4).toInt() + 1;
            const QString where = match.captured(3) == QLatin1String("knobs")
                ? QCoreApplication::translate("ReadableDifferences", "page %1, knob %2")
                      .arg(page)
                      .arg(index)
                : QCoreApplication::translate("ReadableDifferences", "page %1, switch %2")
                      .arg(page)
                      .arg(index);
            add(where + QStringLiteral(": ") + controlValue(one, key), controlValue(two, key));
            continue;
        }
        if ((match = pageField.match(field)).hasMatch()) {
            const int page = match.captured(1).toInt() + 1;
            add(QCoreApplication::translate("ReadableDifferences", "page %1, %2: %3")
                    .arg(page)
                    .arg(match.captured(2), valueText(difference.first)),
                valueText(difference.second));
            continue;
        }
        if ((match = columnField.match(field)).hasMatch()) {
            const int column = match.captured(1).toInt() + 1;
            add(QCoreApplication::translate("ReadableDifferences", "column %1, %2: %3")
                    .arg(column)
                    .arg(match.captured(2), valueText(difference.first)),
                valueText(difference.second));
            continue;
        }
        if ((match = settingsField.match(field)).hasMatch()) {
            add(QCoreApplication::translate("ReadableDifferences", "settings, %1: %2")
                    .arg(field.mid(int(qstrlen("settings."))), valueText(difference.first)),
                valueText(difference.second));
            continue;
        }
        // The preset number is shown as the path counts it, without the 1 added to pages and
        // columns.
        if ((match = presetField.match(field)).hasMatch()) {
            add(QCoreApplication::translate("ReadableDifferences", "preset %1: page %2")
                    .arg(match.captured(1), valueText(difference.first)),
                valueText(difference.second));
            continue;
        }
        // Keeps a field that no pattern knows from vanishing from the list.
        add(field + QStringLiteral(": ") + valueText(difference.first),
            valueText(difference.second));
    }
    return found;
}

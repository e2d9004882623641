/*
 * Turns the harvested tables into the text of a C header and derives the sorted amp index.
 * headerText() writes three arrays through appendTable(), which sets separators and the closing
 * text while a small writer formats each entry. sortAmpNames() has to run before it, since the amp
 * array is written from tabAmplisTries and not from ampNames. formatValue() serves both the header
 * and the lines of nonFiniteValues(), so the log quotes what the header contains.
 */
#include "paraminfos.h"

#include <QHash>

#include <cmath>
#include <iterator>

namespace {

constexpr int kSignificantDigits = 6;
// packed: the low field (five bits) and the high field above it.
constexpr int kPackedLowFieldMask = 0x1F;
constexpr int kPackedHighFieldShift = 5;

const char kPreamble[] = "#pragma once\n\n#ifndef params_infos_h\n#define params_infos_h\n\n"
                         "#include \"RackStructures.h\"\n\n";
const char kIndexTableStart[] = "const uint16_t tabIndexDeBloc[] PROGMEM = {";
const char kIndexSeparator[] = ",";
const char kIndexEnd[] = "};\n\n";
const char kInfosTableStart[] = "const param_infos tabParamsInfos[] PROGMEM = {";
// Carries the closing brace of an entry, as the entry's writer only opens it; kInfosEnd does the
// same for the last one.
const char kInfosSeparator[] = "} ,";
const char kInfosEnd[] = "} };\n\n";
const char kAmpTableStart[] = "const uint16_t tabAmplisTries[] PROGMEM = {";
const char kAmpSeparator[] = " ,";
const char kAmpEnd[] = " };\n\n";
// A table without entries still has to compile: just its closing brace.
const char kEmptyTableEnd[] = " };\n\n";
const char kLineContinuation[] = "\\\n";
const char kPostamble[] = "#endif\n";

// Writes the entries of one table, each followed by the separator or, after
// the last one, the table's end, and a line continuation after every
// twentieth entry.
template<typename Entry, typename Writer>
void appendTable(QByteArray &text, const QVector<Entry> &entries, const char *separator,
                 const char *end, Writer writeEntry)
{
    if (entries.isEmpty()) {
        text += kEmptyTableEnd;
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        writeEntry(text, entries.at(i));
        text += (i + 1 < entries.size()) ? separator : end;
        // Index 0 is left out, so the first full line holds 21 entries (0 to 20) and the next one
        // 20 (21 to 40).
        if (i > 0 && i % ParamInfoTables::kEntriesPerLine == 0)
            text += kLineContinuation;
    }
}

void appendNumber(QByteArray &text, int value)
{
    text += QByteArray::number(value);
}

} // namespace

bool param_infos::operator==(const param_infos &other) const
{
    // Member-wise, with float comparison (a NaN value equals nothing).
    return value1 == other.value1 && value2 == other.value2 && value3 == other.value3
        && value4 == other.value4 && packed == other.packed;
}

QVector<int> ParamInfoTables::sortedPositions(const QStringList &names)
{
    QHash<QString, int> positions;
    for (int i = 0; i < names.size(); ++i)
        positions.insert(names.at(i), i); // a later copy replaces an earlier one
    QStringList sorted = names;
    sorted.sort(Qt::CaseSensitive);
    // Example: for B, a, B the hash holds B at 2 and a at 1; the sorted list B, B, a gives 2, 2,
    // 1.
    QVector<int> result;
    result.reserve(sorted.size());
    for (const QString &name : qAsConst(sorted))
        result << positions.value(name);
    return result;
}

void ParamInfoTables::sortAmpNames()
{
    tabAmplisTries = sortedPositions(ampNames);
}

QString ParamInfoTables::formatValue(float value)
{
    if (std::isnan(value))
        return QLatin1String(kNotANumberText);
    if (std::isinf(value))
        return QLatin1String(value > 0 ? kInfinityText : kMinusInfinityText);
    // Six digits drop the tail of the float's widening: 0.1f becomes 0.1, not 0.100000001. Large
    // values take an exponent, 1000000 giving 1e+06.
    return QString::number(double(value), 'g', kSignificantDigits);
}

QStringList ParamInfoTables::nonFiniteValues() const
{
    QStringList lines;
    for (int i = 0; i < tabParamsInfos.size(); ++i) {
        const param_infos &entry = tabParamsInfos.at(i);
        const float values[] = {entry.value1, entry.value2, entry.value3, entry.value4};
        for (int v = 0; v < int(std::size(values)); ++v) {
            if (std::isfinite(values[v]))
                continue;
            // Entries count from 0 but fields from 1: plus infinity in the second field of entry 3
            // reads tabParamsInfos[3].value2, written as (1.0f/0.0f).
            lines << QStringLiteral(
                         "tabParamsInfos[%1].value%2 is not a finite number, written as %3")
                         .arg(i)
                         .arg(v + 1)
                         .arg(formatValue(values[v]));
        }
    }
    return lines;
}

QByteArray ParamInfoTables::headerText() const
{
    QByteArray text(kPreamble);

    text += kIndexTableStart;
    appendTable(text, tabIndexDeBloc, kIndexSeparator, kIndexEnd, appendNumber);

    text += kInfosTableStart;
    appendTable(text, tabParamsInfos, kInfosSeparator, kInfosEnd,
                [](QByteArray &out, const param_infos &entry) {
                    // Values 1, 0.5, 0, 0 with packed 0xA3 give " {1,0.5,0,0,3,5": 0xA3 & 0x1F is
                    // 3 and 0xA3 >> 5 is 5.
                    out += " {";
                    for (float value : {entry.value1, entry.value2, entry.value3, entry.value4}) {
                        out += formatValue(value).toLatin1();
                        out += ',';
                    }
                    appendNumber(out, entry.packed & kPackedLowFieldMask);
                    out += ',';
                    appendNumber(out, entry.packed >> kPackedHighFieldShift);
                });

    text += kAmpTableStart;
    appendTable(text, tabAmplisTries, kAmpSeparator, kAmpEnd, appendNumber);

    // Closes the #ifndef opened in kPreamble.
    text += kPostamble;
    return text;
}

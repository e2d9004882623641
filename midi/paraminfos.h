#pragma once

// The parameter tables that a harvest collects from an AxeFx, and their
// export as the firmware's "ParamsInfos.h" header. Pure data and text; no
// MIDI and no widgets.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

// One parameter slot, as the firmware's own table holds it (the firmware
// declares the type in its "RackStructures.h"). The editor copies the values
// through without interpreting them.
struct param_infos
{
    float value1 = 0.0f;
    float value2 = 0.0f;
    float value3 = 0.0f;
    float value4 = 0.0f;
    // Bits 0-3: bits 4-7 of the reply's first word; bit 4: 0; bits 5-7:
    // bits 8-10 of that word.
    uint8_t packed = 0;

    bool operator==(const param_infos &other) const;
    bool operator!=(const param_infos &other) const { return !(*this == other); }
};

class ParamInfoTables
{
public:
    // Per block id 100..170: the index of the block's first tabParamsInfos
    // entry (the number of entries made before it).
    QVector<int> tabIndexDeBloc;
    // One entry per slot of every block's parameter-name table, gaps
    // included, in block-id and slot order.
    QVector<param_infos> tabParamsInfos;
    // The value names of the amp type parameter, in the device's order.
    QStringList ampNames;
    // Positions in ampNames, listed in the names' sorted order.
    QVector<int> tabAmplisTries;

    // Fills tabAmplisTries from ampNames (see sortedPositions).
    void sortAmpNames();
    // For each name of the list sorted by character code (upper case before
    // lower case), its position in `names`; a name that occurs more than once
    // gives its last position each time.
    static QVector<int> sortedPositions(const QStringList &names);

    // The whole "ParamsInfos.h" text, with line feeds only.
    QByteArray headerText() const;
    // A value as the header writes it: general format, six significant digits.
    // NaN and the infinities have no literal in C; they are written as the
    // constant expressions kNotANumberText and kInfinityText (negated for
    // minus infinity), which C and C++ compilers fold to the same value.
    static QString formatValue(float value);
    static constexpr char kNotANumberText[] = "(0.0f/0.0f)";
    static constexpr char kInfinityText[] = "(1.0f/0.0f)";
    static constexpr char kMinusInfinityText[] = "(-1.0f/0.0f)";
    // One line for each value of tabParamsInfos that is not a finite number
    // (entry, field and how the header writes it), for the log.
    QStringList nonFiniteValues() const;

    // Entries per header line: a line continuation follows every entry whose
    // index is a positive multiple of this.
    static constexpr int kEntriesPerLine = 20;
};

#pragma once

// Two configurations compared field by field, with the fields named as the
// JSON text form names them ("settings.ccChannel", "pages[2].name",
// "pages[0].knobs[3].block", "presetPageMap[17]").

#include <QMap>
#include <QString>
#include <QVector>

struct ConfigRecord;

class ConfigCompare
{
public:
    struct Difference
    {
        QString field;
        QString first; // the value in the first configuration ("" when absent)
        QString second;
    };

    // The differing fields sorted by name; empty when the
    // two records hold the same bytes.
    static QVector<Difference> differences(const ConfigRecord &first, const ConfigRecord &second);
    // Every field of `record` with its value, named as above.
    static QMap<QString, QString> fields(const ConfigRecord &record);
    // One line per difference: field: first -> second.
    static QString describe(const Difference &difference);
};

#pragma once

#include <QStringList>

struct ConfigRecord;

// How a configuration differs from another, in short lines a musician
// reads at a glance ("page 3, knob 5: Delay 1 / Mix"): the fields that
// ConfigCompare finds, grouped by control and named by page, control,
// column or setting, each with the value `first` holds.
class ReadableDifferences
{
public:
    // One line per control, page property, column or setting that differs;
    // empty when the two hold the same bytes. With `showSecond`, each line
    // ends with what `second` holds instead.
    static QStringList lines(const ConfigRecord &first, const ConfigRecord &second,
                             bool showSecond = false);
    // The name of page `page` (0-based) as the page shows it.
    static QString pageName(const ConfigRecord &record, int page);
};

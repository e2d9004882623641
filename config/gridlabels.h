#pragma once

#include <QStringList>

// The headers of a page grid, as the page editor shows them and the PDF
// report prints them: one column per control in panel order, one row per
// property of a control (the two separator rows have no text).
namespace GridLabels {
QStringList columns();
QStringList rows();
} // namespace GridLabels

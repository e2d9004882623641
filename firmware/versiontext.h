#pragma once

#include <QString>
#include <QVector>

// Version texts such as "1.5.4": decimal numbers separated by single dots.
// Used for the firmware check (controller against embedded image) and for the
// editor's own update check.

// Reads `text` from its start (leading white space skipped) as numbers
// separated by single dots. Reading stops at the first character that does
// not continue that pattern, so "1.5.4\r\n", "1.5.4-beta" and "1.5." all give
// what precedes the stop; a text that does not start with a digit gives an
// empty sequence. A number too large for an int is held at INT_MAX.
QVector<int> parseVersionText(const QString &text);

// Compares two sequences number by number from the left; the first difference
// decides. When one is the other with further numbers appended, the longer
// one is the greater (1.5.0 > 1.5; anything non-empty > empty). Returns <0,
// 0 or >0; 0 only for the same length and the same numbers.
int compareVersions(const QVector<int> &left, const QVector<int> &right);

// compareVersions() of the two texts as parseVersionText() reads them.
int compareVersionTexts(const QString &left, const QString &right);

// The version part of a window title such as "TALOXEdit 1.5.4": the text from
// its last space on, trimmed (the whole title, trimmed, when it has no space).
QString versionOfTitle(const QString &title);

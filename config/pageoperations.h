#pragma once

#include <QString>

struct ConfigRecord;

// Operations on whole pages of a configuration. Pages carry the packed global
// settings in their spare bytes, so every operation that moves or overwrites
// whole pages keeps those settings at their fixed bytes.
namespace PageOperations {
// Moves page `from` to position `to` as a list move (the pages between shift
// by one). Page colours, the preset map, options and switch actions belong to
// positions and columns and stay where they are.
void movePage(ConfigRecord &record, int from, int to);
// Copies page `source` (assignments and name) over page `target`.
void copyPage(ConfigRecord &record, int source, int target);
// Stores a page name: its UTF-8 form cut to 11 bytes at a character boundary
// and zero-padded; the 12th byte is left as it is. Returns the text stored.
QString setPageName(ConfigRecord &record, int page, const QString &name);
// The page name as text (up to the first zero byte, at most 12 bytes).
QString pageName(const ConfigRecord &record, int page);
// The page's title as its tab shows it: the name, after the page number and
// a dash when the record numbers the pages ("1-AMP").
QString pageTitle(const ConfigRecord &record, int page);
// At most this many characters of a new name are kept.
constexpr int kMaxNameCharacters = 11;
} // namespace PageOperations

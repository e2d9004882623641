#pragma once

// The configuration as a readable JSON document: every byte of the record
// under a name (settings, per-column options and actions, pages with their
// assignments, the preset-to-page map), blocks, parameters and actions by
// their catalogue names beside their numbers. Exporting a valid record and
// importing the text gives the same bytes back.
//
// Colours are written "#rrggbb": the 16-bit value widened with its low bits
// 0, which reads back to the same 16-bit value (low bits of an imported
// colour are dropped). Bytes the catalogue has no name for are kept too:
// the spare byte of an assignment that carries no setting ("spare", written
// when not 0), option bits without a meaning ("unusedOptionBits") and the
// bytes of a page name after its end or of a name that is not UTF-8
// ("nameBytes", hex, all 12 bytes, written only when the name alone does not
// give them back).

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

struct ConfigRecord;

class ConfigJson
{
    Q_DECLARE_TR_FUNCTIONS(ConfigJson)

public:
    // The document's "format" value.
    static const char kFormatName[];
    static constexpr int kFormatVersion = 1;

    // Why an import was refused: the first bad field (a path such as
    // "pages[2].knobs[5].param.id", empty for a syntax error), the line of
    // the text it is on (1-based) and the whole message naming both.
    struct Error
    {
        // Unreadable and TooLarge: the file itself, before any text was read.
        enum class Kind { Invalid, Unreadable, TooLarge };
        Kind kind = Kind::Invalid;
        QString field;
        int line = 0;
        QString message;
    };

    // Text files are read whole. A configuration's text is some 100 KB; a
    // file larger than this is refused unread.
    static constexpr qint64 kMaxTextBytes = 16 * 1024 * 1024;

    static QByteArray toJson(const ConfigRecord &record);
    // Reads a document over `record`. Every value is checked against the
    // catalogue and the record's limits first; on the first bad one the
    // record is left untouched, `error` (when given) says why and false is
    // returned.
    static bool fromJson(const QByteArray &text, ConfigRecord &record, Error *error = nullptr);
    // The same for a file: refused when it cannot be read or is larger than
    // kMaxTextBytes (the message then says so), else as fromJson().
    static bool readFile(const QString &path, ConfigRecord &record, Error *error = nullptr);

    // A field path's element of an array: "pages" and 2 give "pages[2]".
    static QString indexedPath(const QString &path, int index);
};

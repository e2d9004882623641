// Checks the built-in configuration images byte for byte against tables kept
// here as text, in the form in which the configurations are documented, and
// against the raw record offsets. Nothing of the builder's own tables or of
// the ConfigRecord structure is used to compute the expected bytes.

#include "config/builtinconfigs.h"
#include "config/configrecord.h"
#include "testpaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest>

namespace {

// ---------------------------------------------------------------------------
// Record layout (offsets in bytes, little-endian values).
constexpr int kOffVersion = 0;
// The blocks follow one another without gaps: 16 pages of 108 bytes from offset 4 end at 1732, the
// options take 4 bytes to 1736, the 768 map bytes end at 2504, three action lists of 12 bytes end
// at 2540, and 16 two-byte colours end at 2572. Changing one size shifts each offset after it.
constexpr int kOffPages = 4;
constexpr int kPageSize = 108;
constexpr int kEntrySize = 4; // block, spare, param lo, param hi
constexpr int kEntryBlock = 0;
constexpr int kEntrySpare = 1;
constexpr int kEntryParam = 2;
// The name follows the 24 entries of 4 bytes, and its 12 bytes complete the 108 of a page.
constexpr int kOffPageName = 96;
constexpr int kNameSize = 12;
constexpr int kOffOptions = 1732;
constexpr int kOffPresetPageMap = 1736;
constexpr int kOffClickActions = 2504;
constexpr int kOffLongPressActions = 2516;
constexpr int kOffDoubleClickActions = 2528;
constexpr int kOffPageColors = 2540;
constexpr int kOffScreenSaver = 2572;

constexpr int kPages = 16;
// Entries 0 to 11 are the knobs and 12 to 23 the switches of the 12 columns, so switch column c is
// entry 12 + c.
constexpr int kEntries = 24;
constexpr int kColumns = 12;
constexpr int kPresets = 768;

// The resource images stop where the screen saver delay would begin, so a loaded record has to get
// that value from somewhere else.
constexpr int kResourceSize = kOffScreenSaver; // 2572
// The fallback image is 32 bytes shorter still: it ends before the page colours.
constexpr int kFallbackSize = kOffPageColors; // 2540

// Spare-byte settings: record offsets of their bytes, low byte first.
constexpr int kOffKnobTimeout[2] = {5, 9};
constexpr int kOffPopupTimeout[2] = {13, 17};
constexpr int kOffCcChannel = 21;
// Colour i has its low byte at 25 + 8 * i and its high byte 4 further on, which are the spare
// bytes of entries 5 + 2 * i and 6 + 2 * i of page 1. Colour 7 thus ends at offset 85, in entry
// 20.
constexpr int kOffDisplayColors[8][2]
    = {{25, 29}, {33, 37}, {41, 45}, {49, 53}, {57, 61}, {65, 69}, {73, 77}, {81, 85}};
// The spare byte of entry e on page 1 is at 5 + 4 * e, so 97 belongs to entry 23, the last one.
// Bytes 100 to 111 hold the page name, and the fourth byte therefore moves on to entry 0 of page 2
// at 113. The page count follows in entry 1 at 117.
constexpr int kOffAcceleration[4] = {89, 93, 97, 113};
constexpr int kOffPageCount = 117;

// Default values of those settings.
constexpr int kTimeoutDefault = 2000;
// The stored byte is one less than the channel that the record reports: the tests below expect
// ccChannel() to return 1 for a stored 0.
constexpr int kCcChannelByteDefault = 0;
constexpr quint16 kDisplayColorDefaults[8]
    = {0xFFE0, 0xFD14, 0xA51F, 0xCE79, 0x07E0, 0xFFE0, 0xFFFF, 0xF800};
constexpr quint32 kAcceleration100Bits = 0x42C80000; // float 100.0
constexpr quint16 kPageColor = 0xFFE0;

// The shift is done on an unsigned 32-bit value, so n may be 0 to 31, including the top bit.
constexpr quint32 bit(int n)
{
    return quint32(1) << n;
}
// The five bits together are 0x03E00000; with bit 28 added, the default image's options become
// 0x13E00000.
constexpr quint32 kGlobalSwitch7to11 = bit(21) | bit(22) | bit(23) | bit(24) | bit(25);
constexpr quint32 kAutomaticInstance = bit(28);

// ---------------------------------------------------------------------------
// The default pages: page | name | knob functions of columns 0..11 | switch
// functions of columns 0..11. A function is block/param; "-" is block 255,
// param 65535; "..., then -" pads the rest with dashes; "all -" is 12 dashes.
const char *const kDefaultPageRows[] = {
    "1|AMP|106/1 106/2 106/3 106/4 106/20 106/16 106/5 106/21 106/47 106/74 106/99 106/97|106/54 106/45 106/78 106/39 106/0 255/0 255/0 255/0 255/0 255/0 255/0 255/0",
    "2|AMP ADV|106/42 106/27 106/101 106/44 106/97 106/24 106/5 106/21 106/0 106/19 106/95 106/79|all -",
    "3|DRIVE|133/1 133/12 133/13 133/15 133/9 133/2 133/4 133/3 133/0 133/18 133/10 133/6|133/7, then -",
    "4|CAB|108/14 108/32 108/33 108/34 108/20 108/19 108/22 108/9 108/0 108/1 108/15 108/24|108/0 108/2 108/31 108/1 108/3 108/12, then -",
    "5|REVERB|110/1 110/9 110/25 110/2 110/4 110/11 110/13 110/14 110/0 110/41 110/7 110/5|110/44 110/22, then -",
    "6|WAH|124/10 124/1 124/3 124/2 124/4 255/13 124/9 124/6 124/5 124/0 124/11 255/15|124/0 124/11, then -",
    "7|IN/ENH/OUT|139/3 139/1 139/0 139/2 135/0 135/1 135/4 140/8 140/0 140/1 140/2 140/3|139/7 139/4 - - 135/6, then -",
    "8|COMP|100/2 100/1 100/3 100/0 100/13 100/5 100/11 100/4 100/12 100/15 100/6 100/8|100/16 100/7 100/10 100/5, then -",
    "9|CHORUS|116/20 116/21 116/2 116/5 116/22 116/4 116/10 116/11 116/0 116/6 116/1 116/17|116/0 116/3 116/16 116/23 116/8 116/9, then -",
    "10|FLANGER|118/20 118/21 118/5 118/19 118/1 118/3 118/11 118/12 118/0 118/4 118/2 255/0|118/18 118/17 118/8 118/10, then -",
    "11|DELAY|112/2 112/10 112/4 112/11 112/3 112/8 112/17 112/18 112/0 112/1 112/9 112/67|112/27 255/0 112/47 255/0 112/41, then -",
    "12|PEQ|104/0 104/10 104/1 104/11 104/2 104/12 104/20 104/19 104/3 104/13 104/4 104/14|104/15 104/5 104/17 104/7 104/18 104/9 104/16, then -",
    "13|GEQ|102/0 102/1 102/2 102/3 102/4 102/5 102/6 102/7 102/8 102/9 102/10 102/11|102/15 102/16, then -",
    "14|FILTER|131/3 131/12 131/1 131/13 255/0 131/2 131/5 131/4 131/0 131/9 131/10 255/0|131/0 131/7 131/11, then -",
    "15|PHASER|122/2 122/6 122/7 122/8 122/1 122/5 122/11 122/12 122/0 122/9 122/21 122/19|122/0 122/18 122/3 122/20 122/17, then -",
    "16|MISC|135/0 135/2 127/0 135/3 127/6 135/1 140/8 135/4 140/0 140/1 140/2 140/3|135/6 127/2, then -",
};

// The fallback image's pages: page | entries that differ from the default
// pages (entry: block/param; entries 0..11 knobs, 12..23 switches).
const char *const kFallbackDifferenceRows[] = {
    "1|18: 106/88",
    "3|5: 255/0, 8: 133/2, 9: 255/0, 10: 255/0, 11: 255/0, 12: -",
    "4|6: 108/23, 9: 108/24, 11: 108/21",
    "5|0: 110/32, 1: 110/10, 13: -",
    "6|10: 255/14",
    "7|4: 255/0, 5: 255/0, 6: 255/0, 7: 139/5, 8: 139/7, 9: 255/0, 10: 255/0, 11: 255/0, 16: -",
    "8|5: 100/0, 9: 255/0, 10: 255/0, 11: 255/0, 12: 100/12",
    "10|9: 255/0, 10: 255/0",
    "11|10: 112/16, 12: 112/1, 13: 112/27, 15: 112/0",
    "16|6: 127/1",
};
constexpr int kFallbackRenamedPage = 7;
constexpr char kFallbackRenamedName[] = "INPUT";

// Action lists are indexed by column and hold one byte per column in the image, so values must
// stay within 0 to 255.
const int kDefaultClick[kColumns] = {1, 1, 1, 1, 1, 1, 1, 10, 15, 14, 7, 6};
const int kDefaultLongPress[kColumns] = {11, 11, 11, 11, 11, 11, 11, 8, 2, 3, 5, 9};
const int kDefaultDoubleClick[kColumns] = {13, 12, 0, 0, 0, 0, 0, 0, 28, 46, 46, 27};
// Differs from the default click list in column 7 alone, which has 8 instead of 10.
const int kEmptyClick[kColumns] = {1, 1, 1, 1, 1, 1, 1, 8, 15, 14, 7, 6};
const int kZeroActions[kColumns] = {};
const int kFallbackDoubleClick[kColumns] = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// ---------------------------------------------------------------------------
struct Function
{
    // Both members are int so that table values can be parsed and compared directly; they are
    // narrowed to 8 and 16 bits when written to an image.
    int block;
    int param;
};
// A dash is not the same as 255/0, which also occurs in the tables: the block is equal but the
// parameter bytes are FF FF instead of 00 00.
constexpr Function kDash = {255, 65535};

struct Page
{
    QByteArray name;
    QVector<Function> entries; // 24
};

// Parses "b/p" or "-"; records a problem otherwise.
Function parseFunction(const QString &token, QStringList &problems)
{
    // The dash is tested first because it has no slash and would otherwise be recorded as a bad
    // function.
    if (token == QLatin1String("-"))
        return kDash;
    const QStringList parts = token.split(QLatin1Char('/'));
    bool okBlock = false;
    bool okParam = false;
    // value() yields an empty string for a missing part, so a token such as "106" makes okParam
    // false instead of reading past the list. The extra size check below catches tokens with too
    // many parts, such as "1/2/3".
    const Function f{parts.value(0).toInt(&okBlock), parts.value(1).toInt(&okParam)};
    if (parts.size() != 2 || !okBlock || !okParam)
        problems << QStringLiteral("bad function '%1'").arg(token);
    // A malformed token still returns a value, so parsing goes on and one run can collect several
    // problems.
    return f;
}

// Parses one list of 12 functions in the table's notation.
QVector<Function> parseFunctionList(QString text, QStringList &problems)
{
    text = text.trimmed();
    QVector<Function> functions;
    // This form is handled before the split, since "all" would not parse as a function.
    if (text == QLatin1String("all -"))
        return QVector<Function>(kColumns, kDash);
    const QString thenDash = QStringLiteral(", then -");
    // The suffix must be removed before the text is split at spaces. For "133/7, then -" the rest
    // is "133/7", one function, and the loop below adds 11 dashes.
    const bool padWithDashes = text.endsWith(thenDash);
    if (padWithDashes)
        text.chop(thenDash.size());
    const QStringList tokens = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &token : tokens)
        functions << parseFunction(token, problems);
    while (padWithDashes && functions.size() < kColumns)
        functions << kDash;
    // Catches short lists without the suffix as well as lists with more than 12 functions, which
    // the padding loop leaves unchanged.
    if (functions.size() != kColumns)
        problems << QStringLiteral("'%1' does not give %2 functions").arg(text).arg(kColumns);
    // The length is forced to 12 even after an error, so that two joined lists give 24 entries and
    // later indexing stays in range.
    functions.resize(kColumns);
    return functions;
}

// Turns the table into pages in order, adding a description of each bad row to problems. Callers
// have to look at problems, because the result may hold fewer than 16 pages.
QVector<Page> parseDefaultPages(QStringList &problems)
{
    QVector<Page> pages;
    for (const char *row : kDefaultPageRows) {
        const QStringList cells = QString::fromLatin1(row).split(QLatin1Char('|'));
        // The row number must be the next one in sequence, which reveals a missing, repeated or
        // swapped row. After a rejected row the page count stays behind, so the rows that follow
        // are reported too.
        if (cells.size() != 4 || cells[0].toInt() != pages.size() + 1) {
            problems << QStringLiteral("bad page row '%1'").arg(QLatin1String(row));
            continue;
        }
        Page page;
        page.name = cells[1].toLatin1();
        // Knob functions come first, so that list positions equal the entry numbers in the record:
        // cell 2 fills entries 0 to 11 and cell 3 entries 12 to 23.
        page.entries
            = parseFunctionList(cells[2], problems) + parseFunctionList(cells[3], problems);
        pages << page;
    }
    if (pages.size() != kPages)
        problems << QStringLiteral("%1 default pages instead of %2").arg(pages.size()).arg(kPages);
    return pages;
}

// Builds the fallback pages by patching a copy of the default ones, so a change to a default row
// also changes the expected fallback unless that entry is listed as a difference.
QVector<Page> fallbackPages(QStringList &problems)
{
    QVector<Page> pages = parseDefaultPages(problems);
    // The row numbers below index this list directly, so an incomplete one is returned at once;
    // the parser has already recorded the reason.
    if (pages.size() != kPages)
        return pages;
    // Matches one item such as "18: 106/88", capturing the entry number and the function. The
    // second group accepts a dash as well.
    const QRegularExpression difference(QStringLiteral("^(\\d+): (\\S+)$"));
    for (const char *row : kFallbackDifferenceRows) {
        const QStringList cells = QString::fromLatin1(row).split(QLatin1Char('|'));
        // Rows count pages from 1. A cell that is not a number converts to 0 and becomes -1, which
        // the range check rejects.
        const int page = cells.value(0).toInt() - 1;
        if (cells.size() != 2 || page < 0 || page >= kPages) {
            problems << QStringLiteral("bad difference row '%1'").arg(QLatin1String(row));
            continue;
        }
        for (const QString &item : cells[1].split(QStringLiteral(", "))) {
            const QRegularExpressionMatch m = difference.match(item);
            const int entry = m.captured(1).toInt();
            if (!m.hasMatch() || entry >= kEntries) {
                problems << QStringLiteral("bad difference '%1'").arg(item);
                continue;
            }
            // Replaces block and parameter together. In row 1, entry 18 is switch column 6, which
            // changes from 255/0 to 106/88.
            pages[page].entries[entry] = parseFunction(m.captured(2), problems);
        }
    }
    // Only the name needs this separate step, as the difference rows can express entries but not
    // names.
    pages[kFallbackRenamedPage - 1].name = kFallbackRenamedName;
    return pages;
}

// ---------------------------------------------------------------------------
// An expected image, written field by field at raw offsets. Every byte must
// be written at least once; each byte remembers the field it belongs to, so
// that a mismatch can be reported by name.
class ExpectedImage
{
public:
    // The bytes start at 0 and the field names empty. An empty name is what marks a byte as not
    // yet written, so a byte whose expected value is 0 must still be put explicitly.
    explicit ExpectedImage(int size)
        : m_bytes(size, '\0')
        , m_fields(size)
    { }

    // The other put methods go through here, so range check and field name apply to each single
    // byte. A second write replaces both value and name, which lets a later step refine an earlier
    // one. Only the low eight bits of the value are kept.
    void put8(int offset, int value, const QString &field)
    {
        if (offset < 0 || offset >= m_bytes.size()) {
            problems << QStringLiteral("%1 at %2 lies outside the image").arg(field).arg(offset);
            return;
        }
        m_bytes[offset] = char(quint8(value));
        m_fields[offset] = field;
    }
    // Splits the value by arithmetic rather than copying memory, so the result is little-endian on
    // any host: 0xFFE0 is stored as E0, then FF.
    void put16(int offset, quint16 value, const QString &field)
    {
        put8(offset, value & 0xFF, field + QStringLiteral(" lo"));
        put8(offset + 1, value >> 8, field + QStringLiteral(" hi"));
    }
    void put32(int offset, quint32 value, const QString &field)
    {
        for (int b = 0; b < 4; ++b)
            put8(offset + b, int((value >> (8 * b)) & 0xFF),
                 field + QStringLiteral(" byte %1").arg(b));
    }
    // The cast to quint8 gives 0 to 255 even where char is signed. The offset must lie inside the
    // image, as at() does not accept others.
    int get8(int offset) const { return quint8(m_bytes.at(offset)); }

    QByteArray bytes() const { return m_bytes; }
    QString field(int offset) const { return m_fields.value(offset); }
    // To be called after the last put, since it reports each byte that has no field name at that
    // moment.
    void checkComplete()
    {
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].isEmpty())
                problems << QStringLiteral("byte %1 is not set by the tables").arg(i);
    }

    // Public so that the table parsers can add their messages to the same list; the tests must
    // find it empty before they rely on the bytes.
    QStringList problems;

private:
    QByteArray m_bytes;
    QVector<QString> m_fields;
};

// Page and entry both count from 0. Page 1, entry 0 gives 4 + 108 = 112, and its spare byte is at
// 113.
int entryOffset(int page, int entry)
{
    return kOffPages + page * kPageSize + entry * kEntrySize;
}

// Shows the page number counted from 1, as in the tables, but leaves the entry number counted from
// 0.
QString entryField(int page, int entry)
{
    return QStringLiteral("page %1 entry %2").arg(page + 1).arg(entry);
}

// Pages with all spare bytes 0.
void putPages(ExpectedImage &image, const QVector<Page> &pages)
{
    for (int p = 0; p < pages.size(); ++p) {
        for (int e = 0; e < kEntries; ++e) {
            const int at = entryOffset(p, e);
            const QString field = entryField(p, e);
            image.put8(at + kEntryBlock, pages[p].entries[e].block,
                       field + QStringLiteral(" block"));
            // This zero overwrites whatever was there, so the settings carried in spare bytes have
            // to be put after the pages.
            image.put8(at + kEntrySpare, 0, field + QStringLiteral(" spare"));
            image.put16(at + kEntryParam, quint16(pages[p].entries[e].param),
                        field + QStringLiteral(" param"));
        }
        const int nameAt = kOffPages + p * kPageSize + kOffPageName;
        // Writes the full 12 bytes, with zeros after the text: "AMP" is followed by nine. A name
        // of exactly 12 characters has no terminating zero.
        for (int i = 0; i < kNameSize; ++i)
            image.put8(nameAt + i, i < pages[p].name.size() ? quint8(pages[p].name[i]) : 0,
                       QStringLiteral("page %1 name[%2]").arg(p + 1).arg(i));
    }
}

// Overwrites the zeros that putPages left in the carrier bytes; calling it before putPages would
// lose the settings. The page count is a parameter because the default and the empty image store
// different bytes there.
void putSpareSettings(ExpectedImage &image, int pageCountByte)
{
    // Takes two separate offsets, as the halves of these values are not adjacent. The timeout 2000
    // is 0x07D0, so D0 goes to offset 5 and 07 to offset 9.
    const auto put16Split = [&image](const int(&at)[2], quint16 value, const QString &field) {
        image.put8(at[0], value & 0xFF, field + QStringLiteral(" lo"));
        image.put8(at[1], value >> 8, field + QStringLiteral(" hi"));
    };
    put16Split(kOffKnobTimeout, kTimeoutDefault, QStringLiteral("knobScreenTimeout"));
    put16Split(kOffPopupTimeout, kTimeoutDefault, QStringLiteral("popupTimeout"));
    image.put8(kOffCcChannel, kCcChannelByteDefault, QStringLiteral("ccChannel"));
    for (int i = 0; i < 8; ++i)
        put16Split(kOffDisplayColors[i], kDisplayColorDefaults[i],
                   QStringLiteral("displayColors[%1]").arg(i));
    // Lowest byte first, 0x42C80000 gives 00, 00 and C8 on page 1 and 42 at offset 113 on page 2.
    for (int b = 0; b < 4; ++b)
        image.put8(kOffAcceleration[b], int((kAcceleration100Bits >> (8 * b)) & 0xFF),
                   QStringLiteral("maxKnobAcceleration byte %1").arg(b));
    image.put8(kOffPageCount, pageCountByte, QStringLiteral("pageCount"));
}

// The array references make the compiler reject a list that does not have exactly 12 elements.
void putActions(ExpectedImage &image, const int (&click)[kColumns],
                const int (&longPress)[kColumns], const int (&doubleClick)[kColumns])
{
    for (int c = 0; c < kColumns; ++c) {
        image.put8(kOffClickActions + c, click[c], QStringLiteral("clickActions[%1]").arg(c));
        image.put8(kOffLongPressActions + c, longPress[c],
                   QStringLiteral("longPressActions[%1]").arg(c));
        image.put8(kOffDoubleClickActions + c, doubleClick[c],
                   QStringLiteral("doubleClickActions[%1]").arg(c));
    }
}

// The presets run through the pages in turn: 0 to 15 map to 0 to 15, 16 starts again at 0, and 767
// ends on 15, since 768 is 48 times 16.
void putPresetPageMap(ExpectedImage &image)
{
    for (int i = 0; i < kPresets; ++i)
        image.put8(kOffPresetPageMap + i, i % kPages, QStringLiteral("presetPageMap[%1]").arg(i));
}

void putPageColors(ExpectedImage &image)
{
    for (int p = 0; p < kPages; ++p)
        image.put16(kOffPageColors + 2 * p, kPageColor, QStringLiteral("pageColors[%1]").arg(p));
}

// Pages are put before the spare settings, which replace some of the zeros; the completeness check
// comes last. The other blocks do not overlap and could be put in any order.
ExpectedImage expectedDefault()
{
    ExpectedImage image(kResourceSize);
    image.put32(kOffVersion, 5, QStringLiteral("version"));
    putPages(image, parseDefaultPages(image.problems));
    putSpareSettings(image, 0);
    image.put32(kOffOptions, kGlobalSwitch7to11 | kAutomaticInstance, QStringLiteral("options"));
    putPresetPageMap(image);
    putActions(image, kDefaultClick, kDefaultLongPress, kDefaultDoubleClick);
    putPageColors(image);
    image.checkComplete();
    return image;
}

ExpectedImage expectedEmpty()
{
    ExpectedImage image(kResourceSize);
    image.put32(kOffVersion, 5, QStringLiteral("version"));
    // The blank entries are 255/0, not dashes, and the name is a single space followed by zeros.
    const Page emptyPage{QByteArray(" "), QVector<Function>(kEntries, Function{255, 0})};
    putPages(image, QVector<Page>(kPages, emptyPage));
    // Has to come before the copy loop, which reads page 1's finished spare bytes back from the
    // image. It also fills the two carriers on page 2, but the loop overwrites them, so they are
    // put again afterwards.
    putSpareSettings(image, 7);
    // Later pages repeat page 1's spare bytes, entry by entry ...
    for (int p = 1; p < kPages; ++p)
        for (int e = 0; e < kEntries; ++e)
            image.put8(entryOffset(p, e) + kEntrySpare, image.get8(entryOffset(0, e) + kEntrySpare),
                       entryField(p, e) + QStringLiteral(" spare (copy of page 1)"));
    // ... except the two carriers of page 2, which keep their settings.
    image.put8(kOffAcceleration[3], int(kAcceleration100Bits >> 24),
               QStringLiteral("maxKnobAcceleration byte 3"));
    // The copy left 07 here, the high byte of the timeout 2000 from entry 1 of page 1. The value
    // is the same, but this write gives the byte its proper name in a mismatch report.
    image.put8(kOffPageCount, 7, QStringLiteral("pageCount"));
    image.put32(kOffOptions, kAutomaticInstance, QStringLiteral("options"));
    putPresetPageMap(image);
    putActions(image, kEmptyClick, kZeroActions, kZeroActions);
    putPageColors(image);
    image.checkComplete();
    return image;
}

// This image has version 0 and no page colours, as it ends at 2540; putting colours would record
// out-of-range problems.
ExpectedImage expectedFallback()
{
    ExpectedImage image(kFallbackSize);
    image.put32(kOffVersion, 0, QStringLiteral("version"));
    putPages(image, fallbackPages(image.problems)); // no packed settings: spare bytes 0
    // Bit 28 is not set here, unlike in the other two images.
    image.put32(kOffOptions, kGlobalSwitch7to11, QStringLiteral("options"));
    putPresetPageMap(image);
    putActions(image, kDefaultClick, kDefaultLongPress, kFallbackDoubleClick);
    image.checkComplete();
    return image;
}

// Loads an image the way the editor does: over a blank record with a
// screen saver delay that differs from the default.
ConfigRecord loadedRecord(const QByteArray &image, bool *ok)
{
    // The record starts with known contents, and 1234 is there so that a delay of 600000 found
    // later must have come from loading, the image itself having no such field.
    ConfigRecord record;
    record.makeBlank();
    record.screenSaverTimeout = 1234;
    *ok = record.loadImage(image);
    return record;
}

enum class Builtin { Default, Empty, Fallback };

ExpectedImage expectedImage(Builtin which)
{
    // There is no default label, so compilers that check enum switches can point out an enumerator
    // added later. The last case leaves the switch so that the function ends in a return.
    switch (which) {
    case Builtin::Default:
        return expectedDefault();
    case Builtin::Empty:
        return expectedEmpty();
    case Builtin::Fallback:
        break;
    }
    return expectedFallback();
}

QString makeconfigsPath()
{
    return TestPaths::binaryDir() + QStringLiteral("/tools/makeconfigs");
}

} // namespace

// Lets the enum be stored as a test data column and fetched by type. The macro specialises a Qt
// template and so must stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Builtin)

class TestBuiltinConfigs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot with the same name plus "_data"; renaming
    // one of the pair without the other breaks the link.
    void imageMatchesTables_data();
    void imageMatchesTables();
    void resourceLoadsAsCurrentVersion_data();
    void resourceLoadsAsCurrentVersion();
    void fallbackDefaultGivesEarlierEdition();
    void generatedFileMatchesImage_data();
    void generatedFileMatchesImage();
    void makeconfigsWritesImages();
    void makeconfigsRefusesBadArguments_data();
    void makeconfigsRefusesBadArguments();
};

void TestBuiltinConfigs::imageMatchesTables_data()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<Builtin>("which");
    QTest::newRow("default") << BuiltinConfigs::defaultImage() << Builtin::Default;
    QTest::newRow("empty") << BuiltinConfigs::emptyImage() << Builtin::Empty;
    QTest::newRow("fallback") << BuiltinConfigs::fallbackImage() << Builtin::Fallback;
}

void TestBuiltinConfigs::imageMatchesTables()
{
    QFETCH(QByteArray, actual);
    QFETCH(Builtin, which);
    const ExpectedImage expected = expectedImage(which);
    // Errors in the tables are reported first, since the expected bytes mean nothing if a row
    // failed to parse.
    QVERIFY2(expected.problems.isEmpty(), qPrintable(expected.problems.join(QLatin1Char('\n'))));

    // Equal sizes are required before the loop, which uses the same index for both arrays.
    QCOMPARE(actual.size(), expected.bytes().size());
    QStringList mismatches;
    for (int i = 0; i < actual.size(); ++i) {
        // Converted to unsigned so that a byte such as 0xFF is reported as 255 and not as -1.
        const int got = quint8(actual[i]);
        const int want = quint8(expected.bytes()[i]);
        if (got != want)
            mismatches << QStringLiteral("offset %1 (%2): %3, expected %4")
                              .arg(i)
                              .arg(expected.field(i))
                              .arg(got)
                              .arg(want);
    }
    // Collects all differences but prints at most 20, as one shifted field could otherwise flood
    // the output.
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.mid(0, 20).join(QLatin1Char('\n'))));
}

void TestBuiltinConfigs::resourceLoadsAsCurrentVersion_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<quint32>("options");
    QTest::addColumn<QByteArray>("firstPageName");
    QTest::newRow("default") << BuiltinConfigs::defaultImage()
                             << (kGlobalSwitch7to11 | kAutomaticInstance) << QByteArray("AMP");
    QTest::newRow("empty") << BuiltinConfigs::emptyImage() << kAutomaticInstance << QByteArray(" ");
}

void TestBuiltinConfigs::resourceLoadsAsCurrentVersion()
{
    QFETCH(QByteArray, image);
    QFETCH(quint32, options);
    QFETCH(QByteArray, firstPageName);

    bool ok = false;
    const ConfigRecord record = loadedRecord(image, &ok);
    QVERIFY(ok);
    // The images carry version 5, so this shows that loading raises the record to version 8.
    QCOMPARE(quint32(record.version), quint32(8));
    QCOMPARE(int(record.screenSaverTimeout), 600000);
    // The stored page count bytes are 0 in the default and 7 in the empty image, yet both must
    // load as 16 pages.
    QCOMPARE(int(record.pageCount()), 16);
    QCOMPARE(quint32(record.options), options);
    QCOMPARE(record.pageName(0), firstPageName);
    QCOMPARE(int(record.knobScreenTimeout()), kTimeoutDefault);
    QCOMPARE(int(record.popupTimeout()), kTimeoutDefault);
    QCOMPARE(record.ccChannel(), 1);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(record.displayColor(i), kDisplayColorDefaults[i]);
    QCOMPARE(record.maxKnobAcceleration(), 100.0f);
    for (int p = 0; p < kPages; ++p)
        QCOMPARE(quint16(record.pageColors[p]), kPageColor);
}

void TestBuiltinConfigs::fallbackDefaultGivesEarlierEdition()
{
    bool ok = false;
    // Serves as the reference for what the fallback shares with the default. It is loaded through
    // the same code, so values that loading fills in are present on both sides.
    const ConfigRecord defaults = loadedRecord(BuiltinConfigs::defaultImage(), &ok);
    QVERIFY(ok);

    // Start from a record whose tail (page colours, screen saver) and
    // packed settings differ from what the fallback must give.
    ConfigRecord record;
    record.makeBlank();
    record.screenSaverTimeout = 1234;
    record.setAllPageColors(0x1234);
    record.setPageCount(3);
    record.setCcChannel(9);
    record.setMaxKnobAcceleration(7.0f);
    record.loadFallbackDefault();

    QCOMPARE(quint32(record.version), quint32(8));
    // The fallback image lacks bit 28 while the loaded default has it, so equality here means that
    // loading the fallback sets this bit.
    QCOMPARE(quint32(record.options), quint32(defaults.options));
    QCOMPARE(int(record.screenSaverTimeout), 600000);
    QCOMPARE(int(record.pageCount()), 16);
    QCOMPARE(record.ccChannel(), 1);
    QCOMPARE(int(record.knobScreenTimeout()), kTimeoutDefault);
    QCOMPARE(int(record.popupTimeout()), kTimeoutDefault);
    for (int i = 0; i < 8; ++i)
        QCOMPARE(record.displayColor(i), kDisplayColorDefaults[i]);
    QCOMPARE(record.maxKnobAcceleration(), 100.0f);
    for (int p = 0; p < kPages; ++p)
        QCOMPARE(quint16(record.pageColors[p]), kPageColor);

    for (int i = 0; i < kPresets; ++i)
        QCOMPARE(int(record.presetPageMap[i]), int(defaults.presetPageMap[i]));
    for (int c = 0; c < kColumns; ++c) {
        QCOMPARE(int(record.clickActions[c]), int(defaults.clickActions[c]));
        QCOMPARE(int(record.longPressActions[c]), int(defaults.longPressActions[c]));
        // The double-click list is the one action list that is not the default's, so it is
        // compared with the table instead.
        QCOMPARE(int(record.doubleClickActions[c]), kFallbackDoubleClick[c]);
    }

    // Pages: the default's, with the listed differences.
    QStringList problems;
    const QVector<Page> expected = fallbackPages(problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QCOMPARE(record.pageName(kFallbackRenamedPage - 1), QByteArray(kFallbackRenamedName));
    int differences = 0;
    for (int p = 0; p < kPages; ++p) {
        if (p != kFallbackRenamedPage - 1)
            QCOMPARE(record.pageName(p), defaults.pageName(p));
        for (int e = 0; e < kEntries; ++e) {
            const ControlAssignment &got = record.pages[p].controls[e];
            const ControlAssignment &def = defaults.pages[p].controls[e];
            // A combined condition does not print the values, so the message names the page and
            // entry. The spare bytes are left out, as they carry settings on the first pages.
            QVERIFY2(got.block == expected[p].entries[e].block
                         && got.param == expected[p].entries[e].param,
                     qPrintable(entryField(p, e)));
            if (got.block != def.block || got.param != def.param)
                ++differences;
        }
    }
    // Every listed difference really differs from the default pages.
    int listed = 0;
    // Each item has exactly one colon, after its entry number, while functions use a slash; row 7
    // therefore counts as nine.
    for (const char *row : kFallbackDifferenceRows)
        listed += QString::fromLatin1(row).count(QLatin1Char(':'));
    // The counts differ if a listed item merely repeats the default function or names the same
    // entry twice.
    QCOMPARE(differences, listed);
}

void TestBuiltinConfigs::generatedFileMatchesImage_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("image");
    QTest::newRow("default") << QStringLiteral("default.talox") << BuiltinConfigs::defaultImage();
    QTest::newRow("empty") << QStringLiteral("empty.talox") << BuiltinConfigs::emptyImage();
}

void TestBuiltinConfigs::generatedFileMatchesImage()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, image);
    QFile file(TestPaths::generatedFile(fileName));
    // A missing file skips the test, whereas one that exists but cannot be opened fails it.
    if (!file.exists())
        QSKIP("the built-in configurations have not been generated in this build");
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    QCOMPARE(file.readAll(), image);
}

void TestBuiltinConfigs::makeconfigsWritesImages()
{
    if (!QFile::exists(makeconfigsPath()))
        QSKIP("makeconfigs has not been built");
    // The directory is removed with its contents when this object goes out of scope. The files
    // below are declared later and so are closed first, which matters on systems that cannot
    // delete open files.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QProcess tool;
    tool.start(makeconfigsPath(), {dir.path()});
    // Also returns false if the program could not be started or exceeds the default time limit of
    // 30 seconds.
    QVERIFY(tool.waitForFinished());
    // Checked before the exit code, which is meaningful only after a normal exit.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 0);

    QFile defaultFile(dir.filePath(QStringLiteral("default.talox")));
    QVERIFY(defaultFile.open(QIODevice::ReadOnly));
    QCOMPARE(defaultFile.readAll(), BuiltinConfigs::defaultImage());
    QFile emptyFile(dir.filePath(QStringLiteral("empty.talox")));
    QVERIFY(emptyFile.open(QIODevice::ReadOnly));
    QCOMPARE(emptyFile.readAll(), BuiltinConfigs::emptyImage());
}

void TestBuiltinConfigs::makeconfigsRefusesBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no directory") << QStringList();
    QTest::newRow("missing directory")
        << QStringList{QDir::temp().filePath(QStringLiteral("no-such-dir-for-makeconfigs/sub"))};
    // Both paths exist, so the number of arguments is the only ground for refusing them.
    QTest::newRow("two arguments") << QStringList{QDir::tempPath(), QDir::tempPath()};
}

void TestBuiltinConfigs::makeconfigsRefusesBadArguments()
{
    QFETCH(QStringList, arguments);
    if (!QFile::exists(makeconfigsPath()))
        QSKIP("makeconfigs has not been built");
    QProcess tool;
    tool.start(makeconfigsPath(), arguments);
    QVERIFY(tool.waitForFinished());
    // A crash must not pass for a refusal: the tool has to end normally, return a nonzero code and
    // write a message to standard error.
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QVERIFY(tool.exitCode() != 0);
    QVERIFY(!tool.readAllStandardError().isEmpty());
}

// Creates a main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestBuiltinConfigs)
#include "tst_builtinconfigs.moc"

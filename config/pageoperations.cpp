/*
 * Moves, copies and renames pages inside a ConfigRecord and reads their names back. Both
 * whole-page operations take the spare settings out of the record, change the pages and then put
 * the settings back, since the page bytes carry them. The changing functions leave the record
 * alone when a page index is out of range; pageName() and pageTitle() make no such check
 * themselves.
 */
#include "pageoperations.h"

#include "configrecord.h"

#include <QVector>

#include <algorithm>
#include <array>
#include <cstring>

namespace PageOperations {

namespace {
bool validPage(int page)
{
    return page >= 0 && page < ConfigLayout::kPageCount;
}

// UTF-8 continuation bytes are 10xxxxxx.
bool isContinuationByte(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}
} // namespace

void movePage(ConfigRecord &record, int from, int to)
{
    if (!validPage(from) || !validPage(to) || from == to)
        return;
    const ConfigRecord::SpareSettings settings = record.spareSettings();
    std::array<PageRecord, ConfigLayout::kPageCount> pages;
    std::copy(std::begin(record.pages), std::end(record.pages), pages.begin());
    // Rotates only the stretch between the two positions. Moving 1 to 3 turns A B C D into A C D
    // B; moving 3 to 1 turns it into A D B C.
    if (from < to)
        std::rotate(pages.begin() + from, pages.begin() + from + 1, pages.begin() + to + 1);
    else
        std::rotate(pages.begin() + to, pages.begin() + from, pages.begin() + from + 1);
    std::copy(pages.begin(), pages.end(), std::begin(record.pages));
    record.setSpareSettings(settings);
}

void copyPage(ConfigRecord &record, int source, int target)
{
    if (!validPage(source) || !validPage(target) || source == target)
        return;
    const ConfigRecord::SpareSettings settings = record.spareSettings();
    record.pages[target] = record.pages[source];
    record.setSpareSettings(settings);
}

QString setPageName(ConfigRecord &record, int page, const QString &name)
{
    if (!validPage(page))
        return QString();
    // Whole characters, not UTF-16 units: a character outside the basic
    // plane is never split in two.
    const QVector<uint> characters = name.toUcs4();
    QByteArray utf8 = QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()),
                                        std::min(int(characters.size()), kMaxNameCharacters))
                          .toUtf8();
    if (utf8.size() > ConfigLayout::kPageNameWritable) {
        // Cut before a character that would not fit whole.
        int cut = ConfigLayout::kPageNameWritable;
        // The byte at `cut` is the first one dropped. Six two-byte characters fill 12 bytes: byte
        // 11 continues the sixth, so the cut steps back to 10 and five characters stay.
        while (cut > 0 && isContinuationByte(utf8.at(cut)))
            --cut;
        utf8.truncate(cut);
    }
    char *stored = record.pages[page].name;
    // Cleared first, so that a shorter name leaves no tail of the old one.
    std::memset(stored, 0, ConfigLayout::kPageNameWritable);
    std::memcpy(stored, utf8.constData(), std::size_t(utf8.size()));
    return QString::fromUtf8(utf8);
}

QString pageName(const ConfigRecord &record, int page)
{
    return QString::fromUtf8(record.pageName(page));
}

QString pageTitle(const ConfigRecord &record, int page)
{
    const QString name = pageName(record, page);
    if (record.numberPages())
        return QStringLiteral("%1-%2").arg(page + 1).arg(name);
    return name;
}

} // namespace PageOperations

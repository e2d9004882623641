/*
 * Turns a configuration record into indented JSON text and reads such text back into a record.
 * Export builds one object tree from the record's fields. Import parses the text, lets an
 * `Importer` check and store the values in a scratch copy of the record, and copies that over the
 * caller's record only when the whole document passes. Both directions share the option table, the
 * catalogue name lookups and the name padding, so a change to the format has to be made on both
 * sides. A refusal carries a field path, which is turned into a line number of the text.
 */
#include "configjson.h"

#include "catalogue.h"
#include "configrecord.h"
#include "jsonlines.h"
#include "rgb565.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

using namespace ConfigLayout;

const char ConfigJson::kFormatName[] = "TALOXEdit configuration";

namespace {
// Option bits with a meaning of their own (the per-column global flags aside).
struct NamedOption
{
    const char *key;
    int bit;
};
// Export and import both walk this table, so a new row is written and required at once. Its key
// must also be added to the allowed keys in settings(), or the import refuses it as an unknown
// field.
constexpr NamedOption kNamedOptions[] = {
    {"exitAltKnobWithClick", OptionBits::kExitAltKnobWithClick},
    {"pageMapping", OptionBits::kPageMappingEnabled},
    {"numberPages", OptionBits::kNumberPages},
    {"offlineAtStartup", OptionBits::kOfflineAtStartup},
    {"automaticInstance", OptionBits::kAutomaticInstance},
    {"screenSaverWhenOffline", OptionBits::kScreenSaverWhenOffline},
};

// The bits that have a field of their own: the two global flags of each column, written under
// "columns", and the named options, written under "settings". Export puts what is left in
// "unusedOptionBits", and import refuses that field when it overlaps this mask, so no bit can be
// given twice with different values.
uint32_t meaningfulOptionBits()
{
    uint32_t bits = 0;
    for (int c = 0; c < kColumnCount; ++c)
        bits |= OptionBits::globalKnob(c) | OptionBits::globalSwitch(c);
    for (const NamedOption &option : kNamedOptions)
        bits |= OptionBits::mask(option.bit);
    return bits;
}

constexpr int kLastMidiCc = 127;
constexpr int kColorTextLength = 7; // "#rrggbb"
constexpr uint32_t kMaxUint32 = std::numeric_limits<uint32_t>::max();

// Entries are numbered through all pages in a row, and the first kCarrierCount of them have a
// spare byte that holds part of a setting. Page 1, entry 0 has the number kEntriesPerPage, so it
// is a carrier only if kCarrierCount is larger than that.
bool isCarrier(int page, int entry)
{
    return page * kEntriesPerPage + entry < kCarrierCount;
}

// The ids outside the catalogue's range that are accepted too are the three special ones: no
// block, tempo and MIDI CC. Other ids fail the import even though they fit in the byte.
bool isKnownBlock(int id)
{
    return id == Catalogue::kNoBlock || id == Catalogue::kTempoBlock
        || id == Catalogue::kMidiCcBlock
        || (id >= Catalogue::kFirstBlockId && id <= Catalogue::kLastBlockId);
}

// The parameter's name in the catalogue; empty when it has none.
QString paramName(int block, int param)
{
    // A MIDI CC has its own number as its name, so 74 gives "74". Anything above 127 has no name.
    if (block == Catalogue::kMidiCcBlock)
        return param <= kLastMidiCc ? QString::number(param) : QString();
    const ParamName *table = nullptr;
    int bytes = 0;
    if (!paramNameTable(uint8_t(block), &table, &bytes))
        return QString();
    // `bytes` is the size of the whole table, so the division gives its number of rows. Parameter
    // ids reach 65535 and may lie past the end, which must be caught before the table is indexed.
    if (param >= bytes / int(sizeof(ParamName)))
        return QString();
    const char *text = table[param].text;
    // The length is bounded by the field's size, because a name that fills the field has no
    // terminating zero to stop at.
    return QString::fromLatin1(text, int(qstrnlen(text, sizeof(ParamName::text))));
}

// A parameter id the record may hold for `block`: MIDI CC numbers 0..127
// (or kNoParam); for any other block every id, since the AxeFx knows more
// parameters than the catalogue names (they are kept, and shown as nothing).
bool isValidParam(int block, int param)
{
    if (block == Catalogue::kMidiCcBlock)
        return param == kNoParam || param <= kLastMidiCc;
    return true;
}

QString colorText(uint16_t rgb565)
{
    return Rgb565::toColor(rgb565).name(QColor::HexRgb);
}

// Builds the paths used in error messages: "settings" and "ccChannel" give "settings.ccChannel",
// and an empty path, the root, gives the key alone. JsonLines looks up the line by this same path,
// so the notation must stay one it understands.
QString join(const QString &path, const char *key)
{
    return path.isEmpty() ? QString::fromLatin1(key) : path + QLatin1Char('.') + QLatin1String(key);
}

// An id without a name gets no "name" at all, which the import accepts, since there the name is
// optional.
QJsonObject namedId(int id, const QString &name)
{
    QJsonObject object{{QStringLiteral("id"), id}};
    if (!name.isEmpty())
        object.insert(QStringLiteral("name"), name);
    return object;
}

QJsonObject assignmentObject(const ControlAssignment &entry, bool carrier)
{
    QJsonObject object{
        {QStringLiteral("block"), namedId(entry.block, blockName(entry.block))},
        {QStringLiteral("param"), namedId(entry.param, paramName(entry.block, entry.param))},
    };
    // A carrier's spare byte is left out because its content already appears as a setting; writing
    // it twice would let the two disagree. For other entries a missing "spare" is read back as 0.
    if (!carrier && entry.spare != 0)
        object.insert(QStringLiteral("spare"), entry.spare);
    return object;
}

// The 12 name bytes as a name alone gives them back: its UTF-8 form, zero-padded.
QByteArray nameBytesOf(const QString &name)
{
    QByteArray bytes = name.toUtf8();
    // A name longer than the field gets no padding and comes back longer than kPageNameBytes. It
    // then differs from the stored bytes in toJson(), while pageName() rules that length out
    // before it copies.
    bytes.append(QByteArray(kPageNameBytes - bytes.size(), '\0'));
    return bytes;
}

// Reads the document's values, stopping at the first bad one.
class Importer
{
    // Puts the messages of this helper in the translation context of ConfigJson, the same one its
    // own tr() calls use.
    Q_DECLARE_TR_FUNCTIONS(ConfigJson)

public:
    QString badField;
    QString reason;

    // Returns false so that a check can end with `return fail(...)`. Each call overwrites the last
    // one, so a caller has to stop at the first false; the chains of || and && do this, which
    // keeps the first bad field as the one reported.
    bool fail(const QString &path, const QString &why)
    {
        badField = path;
        reason = why;
        return false;
    }

    bool member(const QJsonObject &object, const QString &path, const char *key, QJsonValue *out)
    {
        const auto it = object.constFind(QLatin1String(key));
        if (it == object.constEnd())
            return fail(join(path, key), tr("missing field"));
        *out = it.value();
        return true;
    }

    // Unknown keys are refused rather than skipped, so a misspelt optional field such as "spares"
    // is reported instead of silently losing its value.
    bool onlyKeys(const QJsonObject &object, const QString &path,
                  std::initializer_list<const char *> allowed)
    {
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            bool known = false;
            for (const char *key : allowed)
                known = known || it.key() == QLatin1String(key);
            if (!known)
                return fail(path.isEmpty() ? it.key() : path + QLatin1Char('.') + it.key(),
                            tr("unknown field"));
        }
        return true;
    }

    bool object(const QJsonValue &value, const QString &path, QJsonObject *out)
    {
        if (!value.isObject())
            return fail(path, tr("not an object"));
        *out = value.toObject();
        return true;
    }

    // A negative `size` accepts a list of any length, as the preset map needs; the other lists
    // must have exactly the given number of entries.
    bool array(const QJsonValue &value, const QString &path, int size, QJsonArray *out)
    {
        if (!value.isArray())
            return fail(path, tr("not a list"));
        *out = value.toArray();
        if (size >= 0 && out->size() != size)
            return fail(path, tr("must hold %1 entries, not %2").arg(size).arg(out->size()));
        return true;
    }

    // JSON numbers arrive as doubles, so 5.0 and 5e0 pass as 5 while 5.5 is refused. The range is
    // compared before the conversion to qint64, because converting a double that does not fit is
    // undefined. The limits used here are at most 32 bits wide, which a double holds exactly.
    bool integer(const QJsonValue &value, const QString &path, qint64 min, qint64 max, qint64 *out)
    {
        const double number = value.toDouble();
        if (!value.isDouble() || !std::isfinite(number) || std::floor(number) != number)
            return fail(path, tr("not a whole number"));
        if (number < double(min) || number > double(max))
            return fail(path, tr("must be between %1 and %2").arg(min).arg(max));
        *out = qint64(number);
        return true;
    }

    bool integerMember(const QJsonObject &object, const QString &path, const char *key, qint64 min,
                       qint64 max, qint64 *out)
    {
        QJsonValue value;
        return member(object, path, key, &value) && integer(value, join(path, key), min, max, out);
    }

    // An optional number that must equal `expected` (a position shown for
    // the reader).
    bool position(const QJsonObject &object, const QString &path, const char *key, int expected)
    {
        // Leaving the position out is fine, but a wrong one is an error: the place in the list
        // decides which page or column is meant, so a reordered list would otherwise be stored
        // under other numbers than it shows.
        if (!object.contains(QLatin1String(key)))
            return true;
        qint64 value = 0;
        if (!integer(object.value(QLatin1String(key)), join(path, key), 0, kMaxUint32, &value))
            return false;
        if (value != expected)
            return fail(join(path, key), tr("must be %1 at this place").arg(expected));
        return true;
    }

    bool boolean(const QJsonObject &object, const QString &path, const char *key, bool *out)
    {
        QJsonValue value;
        if (!member(object, path, key, &value))
            return false;
        if (!value.isBool())
            return fail(join(path, key), tr("not true or false"));
        *out = value.toBool();
        return true;
    }

    bool text(const QJsonValue &value, const QString &path, QString *out)
    {
        if (!value.isString())
            return fail(path, tr("not a text"));
        *out = value.toString();
        return true;
    }

    bool color(const QJsonValue &value, const QString &path, uint16_t *out)
    {
        QString name;
        if (!text(value, path, &name))
            return false;
        const QColor parsed(name);
        // QColor alone accepts more than this format does, such as "#rgb" or colour names. The
        // length does not rule out every name, since "magenta" also has 7 characters, hence the
        // test for '#'.
        if (name.size() != kColorTextLength || !name.startsWith(QLatin1Char('#'))
            || !parsed.isValid())
            return fail(path, tr("not a colour #rrggbb: \"%1\"").arg(name));
        *out = Rgb565::fromColor(parsed);
        return true;
    }

    // {"id": n, "name": "..."}: the id within 0..max and accepted by
    // `valid`; the name, when given, must be the catalogue's name of the id.
    template<typename Valid, typename Name>
    bool namedIdMember(const QJsonObject &parent, const QString &path, const char *key, qint64 max,
                       Valid valid, Name nameOf, int *out)
    {
        // Works in steps, each needing the one before: fetch the object, refuse foreign keys,
        // check the id's range, ask `valid`, then compare the name. `out` is written only when all
        // of them pass.
        QJsonValue value;
        QJsonObject named;
        const QString here = join(path, key);
        qint64 id = 0;
        if (!member(parent, path, key, &value) || !object(value, here, &named)
            || !onlyKeys(named, here, {"id", "name"})
            || !integerMember(named, here, "id", 0, max, &id))
            return false;
        if (!valid(int(id)))
            return fail(join(here, "id"), tr("%1 is not allowed here").arg(id));
        // The number decides and the name only confirms it. Someone who edits the id by hand must
        // change the name too or remove it; a mismatch is refused because it cannot be told which
        // of the two was meant. For an id without a catalogue name, only an empty text matches.
        if (named.contains(QStringLiteral("name"))) {
            QString name;
            if (!text(named.value(QStringLiteral("name")), join(here, "name"), &name))
                return false;
            if (name != nameOf(int(id)))
                return fail(join(here, "name"),
                            tr("\"%1\" is not the name of %2 (\"%3\")")
                                .arg(name)
                                .arg(id)
                                .arg(nameOf(int(id))));
        }
        *out = int(id);
        return true;
    }

    bool action(const QJsonObject &object, const QString &path, const char *key, uint8_t *out)
    {
        int id = 0;
        // The range 0 to kActionCount - 1 is the whole rule for actions, so the extra check
        // accepts everything. The same bound makes the cast to a byte below lossless.
        if (!namedIdMember(
                object, path, key, Catalogue::kActionCount - 1, [](int) { return true; },
                [](int id) { return actionName(id); }, &id))
            return false;
        *out = uint8_t(id);
        return true;
    }

    bool assignment(const QJsonValue &value, const QString &path, bool carrier,
                    ControlAssignment *out)
    {
        // The local `object` hides the method of that name, which is why the call needs `this->`.
        QJsonObject object;
        if (!this->object(value, path, &object))
            return false;
        // A "spare" on a carrier is an unknown field: the byte belongs to a setting, and a value
        // given here would compete with it.
        if (carrier ? !onlyKeys(object, path, {"block", "param"})
                    : !onlyKeys(object, path, {"block", "param", "spare"}))
            return false;
        int block = 0;
        int param = 0;
        if (!namedIdMember(
                object, path, "block", std::numeric_limits<uint8_t>::max(), isKnownBlock,
                [](int id) { return blockName(uint8_t(id)); }, &block))
            return false;
        // The block has to be known first, since both the allowed ids and the names depend on it.
        // Parameter 200 is refused for the MIDI CC block unless it is kNoParam, but accepted for
        // any other block.
        if (!namedIdMember(
                object, path, "param", std::numeric_limits<uint16_t>::max(),
                [block](int id) { return isValidParam(block, id); },
                [block](int id) { return paramName(block, id); }, &param))
            return false;
        out->block = uint8_t(block);
        out->param = uint16_t(param);
        // An absent "spare" stores 0 instead of keeping the old byte, to match the export, which
        // leaves out zeros. A carrier's byte is not touched here; settings() fills in what it
        // carries.
        if (!carrier) {
            qint64 spare = 0;
            if (object.contains(QStringLiteral("spare"))
                && !integer(object.value(QStringLiteral("spare")), join(path, "spare"), 0,
                            std::numeric_limits<uint8_t>::max(), &spare))
                return false;
            out->spare = uint8_t(spare);
        }
        return true;
    }

    bool settings(const QJsonObject &root, ConfigRecord &record)
    {
        QJsonValue value;
        QJsonObject s;
        const QString path = QStringLiteral("settings");
        if (!member(root, QString(), "settings", &value) || !object(value, path, &s))
            return false;
        // Lists the keys of kNamedOptions by hand, together with the plain settings and the
        // optional "unusedOptionBits".
        if (!onlyKeys(s, path,
                      {"knobScreenTimeoutMs", "popupTimeoutMs", "ccChannel", "maxKnobAcceleration",
                       "pageCount", "screenSaverTimeoutMs", "displayColors", "exitAltKnobWithClick",
                       "pageMapping", "numberPages", "offlineAtStartup", "automaticInstance",
                       "screenSaverWhenOffline", "unusedOptionBits"}))
            return false;
        const qint64 maxUint16 = std::numeric_limits<uint16_t>::max();
        qint64 knob = 0, popup = 0, channel = 0, pages = 0, saver = 0;
        // All whole numbers are checked before any is stored. The limits match the types they are
        // cast to below, so none of those casts can cut a value off.
        if (!integerMember(s, path, "knobScreenTimeoutMs", 0, maxUint16, &knob)
            || !integerMember(s, path, "popupTimeoutMs", 0, maxUint16, &popup)
            || !integerMember(s, path, "ccChannel", 1, kCcChannelCount, &channel)
            || !integerMember(s, path, "pageCount", 1, kPageCount, &pages)
            || !integerMember(s, path, "screenSaverTimeoutMs", kScreenSaverOff,
                              std::numeric_limits<int32_t>::max(), &saver))
            return false;
        record.setKnobScreenTimeout(uint16_t(knob));
        record.setPopupTimeout(uint16_t(popup));
        record.setCcChannel(int(channel));
        record.setPageCount(uint8_t(pages));
        record.screenSaverTimeout = int32_t(saver);

        if (!member(s, path, "maxKnobAcceleration", &value))
            return false;
        const double acceleration = value.toDouble();
        if (!value.isDouble() || !std::isfinite(acceleration) || acceleration < 0
            || acceleration > double(std::numeric_limits<float>::max()))
            return fail(join(path, "maxKnobAcceleration"), tr("not a number of 0 or more"));
        record.setMaxKnobAcceleration(float(acceleration));

        QJsonArray colors;
        const QString colorsPath = join(path, "displayColors");
        if (!member(s, path, "displayColors", &value)
            || !array(value, colorsPath, kDisplayColorCount, &colors))
            return false;
        for (int i = 0; i < kDisplayColorCount; ++i) {
            uint16_t rgb565 = 0;
            if (!color(colors.at(i), ConfigJson::indexedPath(colorsPath, i), &rgb565))
                return false;
            record.setDisplayColor(i, rgb565);
        }

        // Each named option is required, and is set or cleared explicitly.
        for (const NamedOption &option : kNamedOptions) {
            bool on = false;
            if (!boolean(s, path, option.key, &on))
                return false;
            record.setOption(option.bit, on);
        }
        if (s.contains(QStringLiteral("unusedOptionBits"))) {
            qint64 bits = 0;
            const QString bitsPath = join(path, "unusedOptionBits");
            if (!integer(s.value(QStringLiteral("unusedOptionBits")), bitsPath, 0, kMaxUint32,
                         &bits))
                return false;
            // A bit with a field of its own must be given there. Accepting it here would let it be
            // turned on although its own field says false.
            if ((uint32_t(bits) & meaningfulOptionBits()) != 0)
                return fail(bitsPath, tr("holds bits that have a name"));
            // Or-ed in so that the named options set just above survive. This can only add bits,
            // so it relies on document() having cleared `options` beforehand.
            record.options |= uint32_t(bits);
        }
        return true;
    }

    bool columns(const QJsonObject &root, ConfigRecord &record)
    {
        QJsonValue value;
        QJsonArray list;
        const QString path = QStringLiteral("columns");
        if (!member(root, QString(), "columns", &value) || !array(value, path, kColumnCount, &list))
            return false;
        for (int c = 0; c < kColumnCount; ++c) {
            const QString here = ConfigJson::indexedPath(path, c);
            QJsonObject column;
            bool knobGlobal = false, switchGlobal = false;
            // The actions are written straight into the record while the checks are still running,
            // so a failure can leave it partly changed. That is harmless only because fromJson()
            // passes a scratch copy.
            if (!object(list.at(c), here, &column)
                || !onlyKeys(
                    column, here,
                    {"column", "knobGlobal", "switchGlobal", "click", "longPress", "doubleClick"})
                || !position(column, here, "column", c + 1)
                || !boolean(column, here, "knobGlobal", &knobGlobal)
                || !boolean(column, here, "switchGlobal", &switchGlobal)
                || !action(column, here, "click", &record.clickActions[c])
                || !action(column, here, "longPress", &record.longPressActions[c])
                || !action(column, here, "doubleClick", &record.doubleClickActions[c]))
                return false;
            record.setOption(OptionBits::kGlobalKnobBase + c, knobGlobal);
            record.setOption(OptionBits::kGlobalSwitchBase + c, switchGlobal);
        }
        return true;
    }

    // Fills the fixed field of kPageNameBytes bytes either from "nameBytes", when given, or from
    // the name padded with zeros. "name" is required in both cases.
    bool pageName(const QJsonObject &page, const QString &path, char *name)
    {
        QJsonValue value;
        QString text;
        if (!member(page, path, "name", &value) || !this->text(value, join(path, "name"), &text))
            return false;
        if (page.contains(QStringLiteral("nameBytes"))) {
            QString hex;
            const QString bytesPath = join(path, "nameBytes");
            if (!this->text(page.value(QStringLiteral("nameBytes")), bytesPath, &hex))
                return false;
            const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
            // fromHex() skips characters that are not hex digits, so its result alone proves
            // nothing. The text must have exactly two digits per byte, 24 for 12 bytes, and give
            // the same digits when written back; upper case is accepted.
            if (hex.size() != 2 * kPageNameBytes || bytes.size() != kPageNameBytes
                || bytes.toHex() != hex.toLatin1().toLower())
                return fail(bytesPath, tr("not %1 bytes in hex").arg(kPageNameBytes));
            const QByteArray stored(bytes.constData(),
                                    int(qstrnlen(bytes.constData(), kPageNameBytes)));
            // Only the bytes before the first zero form the name, and decoded they must equal
            // "name". A name edited by hand therefore needs "nameBytes" changed or removed as
            // well.
            if (QString::fromUtf8(stored) != text)
                return fail(join(path, "name"), tr("does not match nameBytes"));
            std::memcpy(name, bytes.constData(), kPageNameBytes);
            return true;
        }
        // A zero ends the stored name, so the part after it would be lost when the record is read.
        if (text.contains(QChar(0)))
            return fail(join(path, "name"), tr("holds a zero character"));
        // The limit counts bytes, not characters: six "é" already take 12 bytes. A name that fills
        // the field exactly is allowed and then has no terminating zero.
        if (text.toUtf8().size() > kPageNameBytes)
            return fail(join(path, "name"),
                        tr("longer than %1 bytes in UTF-8").arg(kPageNameBytes));
        std::memcpy(name, nameBytesOf(text).constData(), kPageNameBytes);
        return true;
    }

    bool pages(const QJsonObject &root, ConfigRecord &record)
    {
        QJsonValue value;
        QJsonArray list;
        const QString path = QStringLiteral("pages");
        if (!member(root, QString(), "pages", &value) || !array(value, path, kPageCount, &list))
            return false;
        // The list holds all kPageCount pages, even those beyond the "pageCount" setting.
        for (int p = 0; p < kPageCount; ++p) {
            const QString here = ConfigJson::indexedPath(path, p);
            QJsonObject page;
            QJsonValue colorValue;
            uint16_t rgb565 = 0;
            if (!object(list.at(p), here, &page)
                || !onlyKeys(page, here,
                             {"page", "name", "nameBytes", "color", "knobs", "switches"})
                || !position(page, here, "page", p + 1)
                || !pageName(page, here, record.pages[p].name)
                || !member(page, here, "color", &colorValue)
                || !color(colorValue, join(here, "color"), &rgb565))
                return false;
            record.setPageColor(p, rgb565);
            const char *groups[] = {"knobs", "switches"};
            for (int g = 0; g < 2; ++g) {
                QJsonArray entries;
                const QString groupPath = join(here, groups[g]);
                if (!member(page, here, groups[g], &value)
                    || !array(value, groupPath, kColumnCount, &entries))
                    return false;
                for (int c = 0; c < kColumnCount; ++c) {
                    // Knobs take the entries from 0 and switches those from kSwitchEntryBase, so
                    // with g = 1 and c = 2 the entry is kSwitchEntryBase + 2. toJson() uses the
                    // same layout.
                    const int entry = g * kSwitchEntryBase + c;
                    ControlAssignment &target = record.pages[p].controls[entry];
                    if (!assignment(entries.at(c), ConfigJson::indexedPath(groupPath, c),
                                    isCarrier(p, entry), &target))
                        return false;
                }
            }
        }
        return true;
    }

    bool presetMap(const QJsonObject &root, ConfigRecord &record)
    {
        QJsonValue value;
        QJsonArray list;
        const QString path = QStringLiteral("presetPageMap");
        if (!member(root, QString(), "presetPageMap", &value) || !array(value, path, -1, &list))
            return false;
        // Presets missing from the list must end up without a page change, so the mappings of the
        // previous record are wiped first. memset works because the map has one byte per preset.
        std::memset(record.presetPageMap, kNoPageChange, sizeof(record.presetPageMap));
        QSet<int> seen;
        for (int i = 0; i < list.size(); ++i) {
            const QString here = ConfigJson::indexedPath(path, i);
            QJsonObject entry;
            qint64 preset = 0, page = 0;
            if (!object(list.at(i), here, &entry) || !onlyKeys(entry, here, {"preset", "page"})
                || !integerMember(entry, here, "preset", 0, kPresetCount - 1, &preset)
                || !integerMember(entry, here, "page", 1, kPageCount, &page))
                return false;
            // Without this check the later of two entries would win silently.
            if (seen.contains(int(preset)))
                return fail(join(here, "preset"), tr("preset %1 is mapped twice").arg(preset));
            seen.insert(int(preset));
            // Pages count from 1 in the text and from 0 in the record: "page": 3 is stored as 2.
            record.presetPageMap[preset] = uint8_t(page - 1);
        }
        return true;
    }

    // Checks the frame first, so a JSON document of another kind is reported by its keys or its
    // "format" and not by some missing detail deeper down.
    bool document(const QJsonObject &root, ConfigRecord &record)
    {
        QJsonValue value;
        QString format;
        qint64 formatVersion = 0, version = 0;
        if (!onlyKeys(root, QString(),
                      {"format", "formatVersion", "version", "settings", "columns", "pages",
                       "presetPageMap"})
            || !member(root, QString(), "format", &value)
            || !text(value, QStringLiteral("format"), &format))
            return false;
        if (format != QLatin1String(ConfigJson::kFormatName))
            return fail(QStringLiteral("format"),
                        tr("must be \"%1\"").arg(QLatin1String(ConfigJson::kFormatName)));
        // Equal lower and upper limits turn the range check into a test for one exact value. Only
        // the current record version is accepted; nothing is upgraded here.
        if (!integerMember(root, QString(), "formatVersion", ConfigJson::kFormatVersion,
                           ConfigJson::kFormatVersion, &formatVersion)
            || !integerMember(root, QString(), "version", kCurrentVersion, kCurrentVersion,
                              &version))
            return false;
        record.version = uint32_t(version);
        // The record starts as a copy of the caller's, and the unused bits are only ever added, so
        // old ones would stay set without this.
        record.options = 0;
        // The pages first: their assignments hold the spare bytes that
        // carry the settings.
        return pages(root, record) && settings(root, record) && columns(root, record)
            && presetMap(root, record);
    }

    // MIDI has 16 channels, numbered 1 to 16 in the text.
    static constexpr int kCcChannelCount = 16;
};
} // namespace

QByteArray ConfigJson::toJson(const ConfigRecord &record)
{
    QJsonObject settings{
        {QStringLiteral("knobScreenTimeoutMs"), record.knobScreenTimeout()},
        {QStringLiteral("popupTimeoutMs"), record.popupTimeout()},
        {QStringLiteral("ccChannel"), record.ccChannel()},
        {QStringLiteral("maxKnobAcceleration"), double(record.maxKnobAcceleration())},
        {QStringLiteral("pageCount"), record.pageCount()},
        {QStringLiteral("screenSaverTimeoutMs"), record.screenSaverTimeout},
    };
    QJsonArray displayColors;
    for (int i = 0; i < kDisplayColorCount; ++i)
        displayColors.append(colorText(record.displayColor(i)));
    settings.insert(QStringLiteral("displayColors"), displayColors);
    for (const NamedOption &option : kNamedOptions)
        settings.insert(QLatin1String(option.key), record.option(option.bit));
    // Bits without a name are kept as one number so that importing the text restores them; the
    // field is left out when there are none.
    const uint32_t unused = record.options & ~meaningfulOptionBits();
    if (unused != 0)
        settings.insert(QStringLiteral("unusedOptionBits"), qint64(unused));

    QJsonArray columns;
    for (int c = 0; c < kColumnCount; ++c) {
        columns.append(QJsonObject{
            {QStringLiteral("column"), c + 1},
            {QStringLiteral("knobGlobal"), record.option(OptionBits::kGlobalKnobBase + c)},
            {QStringLiteral("switchGlobal"), record.option(OptionBits::kGlobalSwitchBase + c)},
            {QStringLiteral("click"),
             namedId(record.clickActions[c], actionName(record.clickActions[c]))},
            {QStringLiteral("longPress"),
             namedId(record.longPressActions[c], actionName(record.longPressActions[c]))},
            {QStringLiteral("doubleClick"),
             namedId(record.doubleClickActions[c], actionName(record.doubleClickActions[c]))},
        });
    }

    QJsonArray pages;
    for (int p = 0; p < kPageCount; ++p) {
        const QString name = QString::fromUtf8(record.pageName(p));
        QJsonObject page{
            {QStringLiteral("page"), p + 1},
            {QStringLiteral("name"), name},
            {QStringLiteral("color"), colorText(record.pageColor(p))},
        };
        const QByteArray stored(record.pages[p].name, kPageNameBytes);
        // The name is written back to bytes as the import would do it. Invalid UTF-8 turns into
        // replacement characters, and bytes behind the first zero are dropped, so in both cases
        // the result differs from the stored bytes and these are added in hex.
        if (nameBytesOf(name) != stored)
            page.insert(QStringLiteral("nameBytes"), QString::fromLatin1(stored.toHex()));
        QJsonArray knobs, switches;
        for (int c = 0; c < kColumnCount; ++c) {
            knobs.append(assignmentObject(record.pages[p].controls[c], isCarrier(p, c)));
            const int entry = kSwitchEntryBase + c;
            switches.append(assignmentObject(record.pages[p].controls[entry], isCarrier(p, entry)));
        }
        page.insert(QStringLiteral("knobs"), knobs);
        page.insert(QStringLiteral("switches"), switches);
        pages.append(page);
    }

    QJsonArray presetMap;
    // Only presets that change the page are listed, which is why this list has no fixed length and
    // each entry states its preset number.
    for (int preset = 0; preset < kPresetCount; ++preset) {
        const int stored = record.presetPageMap[preset];
        if (stored != kNoPageChange)
            presetMap.append(QJsonObject{{QStringLiteral("preset"), preset},
                                         {QStringLiteral("page"), stored + 1}});
    }

    const QJsonObject root{
        {QStringLiteral("format"), QLatin1String(kFormatName)},
        {QStringLiteral("formatVersion"), kFormatVersion},
        {QStringLiteral("version"), qint64(record.version)},
        {QStringLiteral("settings"), settings},
        {QStringLiteral("columns"), columns},
        {QStringLiteral("pages"), pages},
        {QStringLiteral("presetPageMap"), presetMap},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool ConfigJson::fromJson(const QByteArray &text, ConfigRecord &record, Error *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    Error found;
    if (parseError.error != QJsonParseError::NoError) {
        // The parser reports a byte offset, which is converted to a line for the reader. `field`
        // stays empty, since text that does not parse has no field paths.
        found.line = JsonLines::lineAtOffset(text, parseError.offset);
        found.message = tr("Line %1: %2").arg(found.line).arg(parseError.errorString());
    } else if (!document.isObject()) {
        found.line = 1;
        found.message = tr("Line %1: the document is not a JSON object").arg(found.line);
    } else {
        ConfigRecord candidate;
        // Starts from the caller's bytes, so whatever the import does not set keeps its present
        // value. The byte-wise copy relies on ConfigRecord being plain data without pointers it
        // owns.
        std::memcpy(static_cast<void *>(&candidate), static_cast<const void *>(&record),
                    sizeof(candidate));
        Importer importer;
        if (importer.document(document.object(), candidate)) {
            std::memcpy(static_cast<void *>(&record), static_cast<const void *>(&candidate),
                        sizeof(record));
            return true;
        }
        found.field = importer.badField;
        // The parsed document keeps no positions, so the text is searched again for the field, and
        // only when an error has to be reported.
        found.line = JsonLines(text).lineOf(importer.badField);
        // Field and reason go into one arg() call on purpose: an unknown key comes from the text
        // and may contain something like "%3", which a second arg() call would replace.
        found.message
            = tr("Line %1: field \"%2\": %3").arg(found.line).arg(found.field, importer.reason);
    }
    if (error)
        *error = found;
    return false;
}

bool ConfigJson::readFile(const QString &path, ConfigRecord &record, Error *error)
{
    Error found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        found.kind = Error::Kind::Unreadable;
        // Nothing was parsed, so `line` stays 0 and `field` empty. Callers can tell this case by
        // `kind`.
        found.message = file.errorString();
    } else if (file.size() > kMaxTextBytes) {
        found.kind = Error::Kind::TooLarge;
        found.message
            = tr("The file is larger than any configuration text (%1 bytes).").arg(file.size());
    } else {
        // Returns directly because fromJson() fills in `error` itself; going on to the code below
        // would overwrite it with the empty `found`.
        return fromJson(file.readAll(), record, error);
    }
    if (error)
        *error = found;
    return false;
}

// The index counts from 0 while the "page" and "column" fields count from 1, so "pages[2]" is the
// element whose "page" is 3.
QString ConfigJson::indexedPath(const QString &path, int index)
{
    return path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
}

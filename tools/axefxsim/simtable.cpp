/*
 * Answers what the simulator knows about a parameter slot: five 32-bit words and a list of value
 * names, held in hashes under one integer key made from block and parameter id. Words come from
 * the hash when the slot was listed and are otherwise computed on the spot from slot and seed, so
 * a lookup stores nothing. load() feeds a text file line by line to parseLine(), which fills the
 * hashes through setWords() and addName(). save() writes a range of slots back in the same format,
 * so tables must be loaded first to appear in it.
 */
#include "simtable.h"

#include <QFile>
#include <QRegularExpression>
#include "config/qtcompat.h"

#include <QTextStream>

#include <cstring>

namespace {

// Slots are keyed by block and parameter id, each well below this.
constexpr int kKeyStride = 1 << 14;
// The amp blocks, whose slot 0 (the amp type) has value names by default.
constexpr int kAmpBlocks[] = {106, 107};
constexpr int kAmpTypeParam = 0;
const char *const kDefaultAmpNames[]
    = {"USA Clean", "Plexi 50W", "Brit 800", "Recto Red", "Class-A 30W", "boutique OD", "Bass Ace"};

// Low bits of the first word that carry the two small fields of a slot.
constexpr uint32_t kFieldBitsMask = 0x7FF;
constexpr uint32_t kHashMultiplier = 2654435761u;
constexpr int kHashFoldShift = 16;
constexpr int kValueSteps = 64;
constexpr float kStepScale = 0.25f;

// Copies the bytes, because reading a float through a uint32_t pointer would break the aliasing
// rules; 0.25f gives 0x3E800000.
uint32_t floatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Leaves *word untouched when the text is no number or needs more than 32 bits. A bare "0x" fails
// too, as nothing is left to convert.
bool parseWord(const QString &text, uint32_t *word)
{
    bool ok = false;
    const qulonglong value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        ? text.mid(2).toULongLong(&ok, 16)
        : text.toULongLong(&ok, 10);
    if (!ok || value > 0xFFFFFFFFull)
        return false;
    *word = uint32_t(value);
    return true;
}

} // namespace

SimTable::SimTable(uint32_t seed)
    : m_seed(seed)
{
    // The defaults bypass addName(), so their slots are not in m_namesGiven and the first name
    // given later still replaces them.
    for (int block : kAmpBlocks)
        for (const char *name : kDefaultAmpNames)
            m_names[key(block, kAmpTypeParam)] << QString::fromUtf8(name);
}

// With both ids in 0..16383 no two slots share a key, and the largest, 268435455, fits an int.
// Block 106 with parameter 0 gives 1736704.
int SimTable::key(int block, int param)
{
    return block * kKeyStride + param;
}

SimTable::Words SimTable::madeUpWords(int block, int param) const
{
    uint32_t hash = (uint32_t(key(block, param)) ^ m_seed) * kHashMultiplier;
    hash ^= hash >> kHashFoldShift; // bring the high bits down to the field bits
    // Block 106 with parameter 3 gets a maximum of 106.75 and a step of 0.0625. The divisor runs
    // from 1 to 64, so the fallback stays between the minimum and the maximum.
    const float minimum = 0.0f;
    const float maximum = float(block) + float(param) * kStepScale;
    const float fallback = maximum / float(1 + int(hash % kValueSteps));
    const float step = kStepScale / float(1 + param);
    return {hash & kFieldBitsMask, floatBits(minimum), floatBits(maximum), floatBits(fallback),
            floatBits(step)};
}

SimTable::Words SimTable::words(int block, int param) const
{
    const auto found = m_words.constFind(key(block, param));
    return found != m_words.constEnd() ? *found : madeUpWords(block, param);
}

QStringList SimTable::valueNames(int block, int param) const
{
    return m_names.value(key(block, param));
}

void SimTable::setWords(int block, int param, const Words &words)
{
    m_words.insert(key(block, param), words);
}

void SimTable::addName(int block, int param, const QString &name)
{
    // The first name given for a slot replaces its default list.
    const int slot = key(block, param);
    if (!m_namesGiven.contains(slot)) {
        m_namesGiven.insert(slot);
        m_names.remove(slot);
    }
    m_names[slot] << name;
}

bool SimTable::parseLine(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return true;
    const QStringList parts = trimmed.split(QRegularExpression(QStringLiteral("\\s+")));
    bool blockOk = false;
    bool paramOk = false;
    // value() yields an empty string for a missing field, so a short line fails the conversion
    // instead of reading past the list.
    const int block = parts.value(1).toInt(&blockOk);
    const int param = parts.value(2).toInt(&paramOk);
    if (!blockOk || !paramOk || block < 0 || param < 0 || block >= kKeyStride
        || param >= kKeyStride)
        return false;

    if (parts.first() == QLatin1String("info")) {
        if (parts.size() != 3 + kWordCount)
            return false;
        // The words are collected first and stored together, so a bad word leaves the slot as it
        // was.
        Words words{};
        for (int i = 0; i < kWordCount; ++i)
            if (!parseWord(parts.at(3 + i), &words[std::size_t(i)]))
                return false;
        setWords(block, param, words);
        return true;
    }
    if (parts.first() == QLatin1String("name") && parts.size() > 3) {
        // The text is everything after the third field, spaces included.
        static const QRegularExpression prefix(QStringLiteral("^\\s*\\S+\\s+\\S+\\s+\\S+\\s"));
        // Taken from the untrimmed line, and the prefix ends after one blank: further leading
        // blanks and trailing ones belong to the name.
        const QString text = line.mid(prefix.match(line).capturedLength());
        addName(block, param, text);
        return true;
    }
    return false;
}

bool SimTable::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_error = QStringLiteral("cannot read ") + path;
        return false;
    }
    QTextStream stream(&file);
    QtCompat::setUtf8(stream);
    int lineNumber = 0;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        ++lineNumber;
        // Loading stops at the first bad line, but the entries before it stay in the table.
        if (!parseLine(line)) {
            m_error = QStringLiteral("%1:%2: bad line: %3").arg(path).arg(lineNumber).arg(line);
            return false;
        }
    }
    return true;
}

bool SimTable::save(const QString &path, int firstBlock, int lastBlock, int lastParam) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        return false;
    }
    QTextStream stream(&file);
    QtCompat::setUtf8(stream);
    stream << "# AxeFx simulator table\n";
    for (int block = firstBlock; block <= lastBlock; ++block) {
        for (int param = 0; param <= lastParam; ++param) {
            const Words w = words(block, param);
            stream << "info " << block << ' ' << param;
            for (uint32_t word : w)
                stream << " 0x" << QString::number(word, 16).toUpper();
            stream << '\n';
            for (const QString &name : valueNames(block, param))
                stream << "name " << block << ' ' << param << ' ' << name << '\n';
        }
    }
    // Text still buffered in the stream could fail later, so it is pushed out before the file's
    // error is read.
    stream.flush();
    return file.error() == QFile::NoError;
}

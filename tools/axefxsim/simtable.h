#pragma once

// What the simulated AxeFx knows: for each parameter slot the five 32-bit
// words of its parameter-information reply, and for some slots the list of
// its value names. Slots that are not listed get words made up from the slot
// and the seed, so every request has an answer.
//
// Table file, one entry a line ('#' starts a comment line):
//   info <block> <param> <w0> <w1> <w2> <w3> <w4>    words in decimal or 0x hex
//   name <block> <param> <text>                       one value name; the text
//                                                     runs to the end of the line
// The names of one slot are kept in the order of their lines.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class SimTable
{
public:
    static constexpr int kWordCount = 5;
    using Words = std::array<uint32_t, kWordCount>;

    explicit SimTable(uint32_t seed = 0);

    // Adds the entries of a table file; false with errorText() on a bad line
    // or an unreadable file.
    bool load(const QString &path);
    // Writes every listed entry plus the made-up words of the slots
    // firstBlock..lastBlock x 0..lastParam in the file format above.
    bool save(const QString &path, int firstBlock, int lastBlock, int lastParam) const;

    Words words(int block, int param) const;
    // The value names of the slot; a default list for slot 0 of the amp
    // blocks unless the table names them.
    QStringList valueNames(int block, int param) const;

    void setWords(int block, int param, const Words &words);
    // Appends a value name; the first one given for a slot replaces the
    // slot's default list.
    void addName(int block, int param, const QString &name);

    QString errorText() const { return m_error; }

private:
    static int key(int block, int param);
    Words madeUpWords(int block, int param) const;
    bool parseLine(const QString &line);

    uint32_t m_seed;
    QHash<int, Words> m_words;
    QHash<int, QStringList> m_names;
    // Slots whose names were given (they no longer have the defaults).
    QSet<int> m_namesGiven;
    QString m_error;
};

/*
 * Finds the line on which each key or array element of a JSON text starts. The constructor makes a
 * single pass in which value() recurses through objects and arrays, sharing the cursor pos and the
 * counter line with skipSpace() and string(), and fills a map keyed by paths such as "a.b[2].c".
 * Lookups by path then need only that map.
 */
#include "jsonlines.h"

#include <algorithm>

namespace {
constexpr int kHexDigits = 4; // \uXXXX
constexpr int kHexBase = 16;

// The enclosing path: "a.b[2].c" -> "a.b[2]" -> "a.b" -> "a" -> "".
QString parentOf(const QString &path)
{
    const int cut
        = std::max(path.lastIndexOf(QLatin1Char('.')), path.lastIndexOf(QLatin1Char('[')));
    return cut < 0 ? QString() : path.left(cut);
}
} // namespace

JsonLines::JsonLines(const QByteArray &text)
    : text(text)
{
    skipSpace();
    value(QString());
}

int JsonLines::lineOf(const QString &path) const
{
    // A path that was not recorded gets the line of its nearest recorded parent: without
    // "a.b[2].c", the line of "a.b[2]" is returned.
    for (QString p = path; !p.isEmpty(); p = parentOf(p)) {
        const auto it = lines.constFind(p);
        if (it != lines.constEnd())
            return it.value();
    }
    return 1;
}

int JsonLines::lineAtOffset(const QByteArray &text, int offset)
{
    return 1 + int(text.left(std::max(0, offset)).count('\n'));
}

void JsonLines::skipSpace()
{
    while (pos < text.size()) {
        const char c = text.at(pos);
        // Lines are counted only here, so every gap between tokens has to pass through this
        // method.
        if (c == '\n')
            ++line;
        else if (c != ' ' && c != '\t' && c != '\r')
            return;
        ++pos;
    }
}

QString JsonLines::string()
{
    QString result;
    ++pos; // the opening quote
    // Unescaped bytes are decoded as whole runs, so a multi-byte UTF-8 character is not split.
    int runStart = pos;
    while (pos < text.size() && text.at(pos) != '"') {
        if (text.at(pos) != '\\') {
            ++pos;
            continue;
        }
        result += QString::fromUtf8(text.mid(runStart, pos - runStart));
        const char escaped = pos + 1 < text.size() ? text.at(pos + 1) : '\0';
        pos += 2;
        switch (escaped) {
        case 'b':
            result += QLatin1Char('\b');
            break;
        case 'f':
            result += QLatin1Char('\f');
            break;
        case 'n':
            result += QLatin1Char('\n');
            break;
        case 'r':
            result += QLatin1Char('\r');
            break;
        case 't':
            result += QLatin1Char('\t');
            break;
        case 'u':
            // Each escape adds one UTF-16 unit; a surrogate pair is completed by the next escape.
            result += QChar(ushort(text.mid(pos, kHexDigits).toUInt(nullptr, kHexBase)));
            pos += kHexDigits;
            break;
        default:
            result += QLatin1Char(escaped);
            break;
        }
        runStart = pos;
    }
    result += QString::fromUtf8(text.mid(runStart, pos - runStart));
    ++pos; // the closing quote
    return result;
}

void JsonLines::value(const QString &path)
{
    if (pos >= text.size())
        return;
    const char c = text.at(pos);
    if (c == '"') {
        // Called only to move pos past the string; the text is not needed.
        string();
        return;
    }
    if (c != '{' && c != '[') {
        while (pos < text.size() && !QByteArray(",]} \t\r\n").contains(text.at(pos)))
            ++pos;
        return;
    }
    const bool isObject = c == '{';
    const char close = isObject ? '}' : ']';
    ++pos;
    for (int index = 0;; ++index) {
        skipSpace();
        if (pos >= text.size() || text.at(pos) == close) {
            ++pos;
            return;
        }
        QString child;
        if (isObject) {
            const int keyLine = line;
            const QString key = string();
            child = path.isEmpty() ? key : path + QLatin1Char('.') + key;
            lines.insert(child, keyLine);
            skipSpace();
            ++pos; // the colon
            skipSpace();
        } else {
            child = path + QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
            lines.insert(child, line);
        }
        value(child);
        skipSpace();
        if (pos < text.size() && text.at(pos) == ',')
            ++pos;
    }
}

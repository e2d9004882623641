#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QRegExp>
#include <QString>

#include <cstdarg>
#include <vector>

// One MIDI message, or any byte string that goes to or comes from a MIDI
// port: the bytes in transmission order plus the time an input port received
// them. Converts between RtMidi's message vector, Qt byte arrays, hexadecimal
// text and plain numbers, builds messages from a small format language and
// tests messages against hexadecimal patterns.
//
// The signal and slot system knows the type as "QRtMidiData" (see the typedef
// below and registerMetaType()).
class DcMidiData
{
public:
    DcMidiData() = default;
    DcMidiData(const QByteArray &data);
    DcMidiData(const std::vector<unsigned char> &message);
    // The bytes of the number, most significant first (numHexToByteArray).
    explicit DcMidiData(quint32 number);
    // Hexadecimal text: "F0 00 01 74", "F0,00,01,74", "F0000174", "0x0174".
    DcMidiData(const char *hexText);
    // As the C-string form, after every line feed has been removed.
    DcMidiData(const QString &hexText);

    // The bytes from start onwards, at most length of them (-1: to the end).
    std::vector<unsigned char> toStdVector(int start = 0, int length = -1) const;
    // Two upper-case hex digits per byte, without or with a separator.
    QString toHexString() const;
    QString toHexString(char separator) const;

    // Pattern test on the hex text. Spaces in the pattern are ignored and an
    // upper-case "XX" stands for any one byte; the rest is QRegExp syntax.
    // Anchored: the pattern must be found at the first character.
    bool match(const char *pattern, bool anchored = false) const;
    bool match(const QByteArray &pattern) const; // always anchored
    bool match(const QRegExp &pattern, bool anchored = false) const;

    bool contains(const QByteArray &sequence) const;
    // Sum of the low seven bits of the bytes of the range, modulo 128.
    int checksum(int start, int length) const;
    DcMidiData mid(int start, int length = -1) const;
    DcMidiData &replace(int start, int length, const DcMidiData &with);

    // 14-bit MIDI value: high septet at index, low septet at index + 1.
    int value14(int index, int defaultValue = 0) const;
    bool setValue14(int index, int value);
    // Big-endian value of 1 to 4 bytes (width 2 uses 7-bit weighting).
    int value(int index, int width, int defaultValue = 0) const;
    // One character per byte.
    QString text(int start, int length) const;

    bool appendNumber(quint32 value);
    static QByteArray numHexToByteArray(quint32 value);

    // Clears the bytes, then appends what the format text describes:
    // "VV" (int), "P14" (int, 14-bit value), "MSTR" (const char*, hex text),
    // "CSTR" (const char*, characters) and hexadecimal literals, separated by
    // single spaces.
    DcMidiData &format(const char *fmt, ...);
    // Appends what the format text describes, without clearing. The list is
    // taken by reference so that a stray 0 argument of the variadic form can
    // never be taken for a va_list.
    DcMidiData &format(const char *fmt, va_list &args);

    // Pieces of maxLength bytes; empty when maxLength is 0 or not smaller
    // than the length.
    QList<DcMidiData> split(int maxLength) const;

    int size() const { return bytes.size(); }
    bool isEmpty() const { return bytes.isEmpty(); }

    bool operator==(const DcMidiData &other) const { return bytes == other.bytes; }
    bool operator!=(const DcMidiData &other) const { return bytes != other.bytes; }

    // Registers the type under its own name and as "QRtMidiData"; safe to
    // call more than once.
    static void registerMetaType();

    QByteArray bytes;
    // Receipt time in milliseconds since the Unix epoch; 0 for local data.
    qint64 timestamp = 0;

private:
    void parseHexText(const char *hexText);
    void appendFormatted(int value);
};

// The name under which messages travel through signals and slots.
typedef DcMidiData QRtMidiData;

Q_DECLARE_METATYPE(DcMidiData)

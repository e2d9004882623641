/*
 * Turns the record's image into C header text, writing each byte as a decimal number.
 */
#include "headerexport.h"

#include "configrecord.h"

namespace {
const char *const kHeaderStart
    = "#pragma once\n\n#ifndef default_config_h\n#define default_config_h\n\n";
const char *const kArrayStart = "const byte raw_default_config[] PROGMEM = {";
const char *const kArrayEnd = "};\n\n";
const char *const kHeaderEnd = "#endif\n";
constexpr int kBytesPerLine = 20; // a line break after every 20th byte's comma
} // namespace

QByteArray configurationHeaderText(const ConfigRecord &record)
{
    const QByteArray image = record.image();
    QByteArray text(kHeaderStart);
    text += kArrayStart;
    for (int i = 0; i < image.size(); ++i) {
        // The cast keeps bytes above 127 from being written as negative numbers.
        text += QByteArray::number(uchar(image.at(i)));
        if (i == image.size() - 1)
            break;
        text += ',';
        if (i > 0 && i % kBytesPerLine == 0)
            text += "\\\n";
    }
    text += kArrayEnd;
    text += kHeaderEnd;
    return text;
}

// The AxeFx's SysEx replies: finding a reply in a message, decoding a
// parameter-information reply into the header text, reading value names, and
// the byte accessors of the MIDI data with any arguments.

#include "fuzzcheck.h"
#include "midi/axefxlink.h"
#include "midi/dcmididata.h"
#include "midi/paraminfos.h"

#include <QByteArray>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {
int intAt(const QByteArray &bytes, int at)
{
    int32_t value = 0;
    if (at >= 0 && at + int(sizeof value) <= bytes.size())
        std::memcpy(&value, bytes.constData() + at, sizeof value);
    return value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // First byte: the model id; second: the function; the rest: the message.
    const uint8_t modelId = data[0];
    const uint8_t function = data[1];
    const QByteArray message(reinterpret_cast<const char *>(data + 2), int(size - 2));

    const int header = AxeFxLink::headerPosition(message, modelId, function);
    FUZZ_CHECK(header >= -1 && header < message.size());
    for (int length : {AxeFxLink::kIdentifyReplyLength, AxeFxLink::kParamInfoReplyLength}) {
        const int position = AxeFxLink::replyPosition(message, modelId, function, length);
        if (position < 0)
            continue;
        // The whole reply lies inside the message.
        FUZZ_CHECK(position + length <= message.size());
        if (length != AxeFxLink::kParamInfoReplyLength)
            continue;
        const param_infos record = AxeFxLink::decodeParamInfo(
            reinterpret_cast<const unsigned char *>(message.constData()) + position);
        // Every value is written as C: a number that reads back, or one of
        // the constant expressions of the non-finite values.
        for (float value : {record.value1, record.value2, record.value3, record.value4}) {
            const QString text = ParamInfoTables::formatValue(value);
            bool number = false;
            text.toDouble(&number);
            FUZZ_CHECK(number == std::isfinite(value));
            if (!number)
                FUZZ_CHECK(text == QLatin1String(ParamInfoTables::kNotANumberText)
                           || text == QLatin1String(ParamInfoTables::kInfinityText)
                           || text == QLatin1String(ParamInfoTables::kMinusInfinityText));
        }
        ParamInfoTables tables;
        tables.tabIndexDeBloc = {0};
        tables.tabParamsInfos = {record};
        FUZZ_CHECK(tables.nonFiniteValues().size()
                   == 4 - std::isfinite(record.value1) - std::isfinite(record.value2)
                       - std::isfinite(record.value3) - std::isfinite(record.value4));
        (void)tables.headerText();
    }
    for (int start : {0, header < 0 ? 0 : header})
        (void)AxeFxLink::parseValueNames(message, start);

    // The accessors of the MIDI data with arguments taken from the message.
    const DcMidiData midi(message);
    const int a = intAt(message, 0);
    const int b = intAt(message, 4);
    const int sum = midi.checksum(a, b);
    FUZZ_CHECK(sum >= 0 && sum < 128);
    (void)midi.value14(a, -1);
    for (int width = 0; width <= 5; ++width)
        (void)midi.value(a, width, -1);
    (void)midi.value(a, b, -1);
    (void)midi.text(a, b);
    (void)midi.toStdVector(a, b);
    return 0;
}

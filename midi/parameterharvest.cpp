#include "parameterharvest.h"

#include "config/catalogue.h"
#include "midi/axefxlink.h"

#include <cstring>

namespace {

const char kLabelSeparator[] = " / ";

// The block's parameter-name table and its slot count, or null (count 0).
const ParamName *tableOf(int block, int *count)
{
    const ParamName *table = nullptr;
    int byteLength = 0;
    *count = 0;
    if (!paramNameTable(uint8_t(block), &table, &byteLength))
        return nullptr;
    *count = byteLength / int(sizeof(ParamName));
    return table;
}

QString slotName(const ParamName &slot)
{
    // Single-byte text of at most the slot's size, zero-padded.
    return QString::fromLatin1(slot.text, int(strnlen(slot.text, sizeof slot.text)));
}

bool isGap(const ParamName &slot)
{
    return slot.text[0] == '\0';
}

} // namespace

ParameterHarvest::ParameterHarvest(ParamInfoQuery paramInfo, ValueNamesQuery valueNames,
                                   QObject *parent)
    : QObject(parent)
    , m_paramInfo(std::move(paramInfo))
    , m_valueNames(std::move(valueNames))
{ }

ParameterHarvest::ParameterHarvest(AxeFxLink &link, QObject *parent)
    : ParameterHarvest(
        [&link](int block, int param, param_infos &record) {
            return link.queryParamInfo(block, param, record);
        },
        [&link](int block, int param, QStringList &names) {
            return link.queryValueNames(block, param, names);
        },
        parent)
{ }

int ParameterHarvest::slotTotal()
{
    int total = 0;
    for (int block = Catalogue::kFirstBlockId; block <= Catalogue::kLastBlockId; ++block) {
        int count = 0;
        tableOf(block, &count);
        total += count;
    }
    return total;
}

QString ParameterHarvest::slotLabel(int block, int param)
{
    int count = 0;
    const ParamName *table = tableOf(block, &count);
    const QString name
        = (table && param >= 0 && param < count) ? slotName(table[param]) : QString();
    return blockName(uint8_t(block)) + QLatin1String(kLabelSeparator) + name;
}

ParamInfoTables ParameterHarvest::run()
{
    ParamInfoTables tables;
    const int total = slotTotal();
    tables.tabIndexDeBloc.reserve(Catalogue::kBlockCount);
    tables.tabParamsInfos.reserve(total);
    emit rangeChanged(0, total - 1);

    // One working record, carried from slot to slot.
    param_infos record;
    int handled = 0;
    for (int block = Catalogue::kFirstBlockId; block <= Catalogue::kLastBlockId; ++block) {
        tables.tabIndexDeBloc << tables.tabParamsInfos.size();
        int count = 0;
        const ParamName *table = tableOf(block, &count);
        for (int param = 0; param < count; ++param) {
            emit slotStarted(slotLabel(block, param), handled);
            if (!isGap(table[param])) {
                m_paramInfo(block, param, record);
                if (block == kAmpBlock && param == kAmpTypeParam)
                    m_valueNames(block, param, tables.ampNames);
            }
            tables.tabParamsInfos << record;
            ++handled;
        }
    }
    tables.sortAmpNames();
    return tables;
}

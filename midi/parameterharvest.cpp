/*
 * Collects one record per catalogue slot in a loop that pauses at each unanswered query. walk()
 * enters the blocks, reports the slot and asks; onParamInfo(), and for the amp type onValueNames()
 * too, take the answer, and slotAnswered() appends the record. `asking` tells whether an answer
 * came inside the query's own call, when the loop already on the stack goes on, or later, when the
 * answer calls walk() again. This keeps immediate answers from nesting one walk() per slot.
 * `walkId` ties each answer to the walk that asked.
 */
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
        [&link](int block, int param, ParamInfoDone done) {
            link.queryParamInfo(block, param, std::move(done));
        },
        [&link](int block, int param, ValueNamesDone done) {
            link.queryValueNames(block, param, std::move(done));
        },
        parent)
{ }

int ParameterHarvest::slotTotal()
{
    int total = 0;
    for (int block = Catalogue::kFirstBlockId; block <= Catalogue::kLastBlockId; ++block) {
        int count = 0;
        // A block without a table leaves the count at 0 and adds nothing.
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

void ParameterHarvest::start()
{
    // Raises walkId, so answers still due from an earlier walk no longer match.
    cancel();
    running = true;
    result = ParamInfoTables();
    const int total = slotTotal();
    result.tabIndexDeBloc.reserve(Catalogue::kBlockCount);
    result.tabParamsInfos.reserve(total);
    // Zeroed, so a gap or failed query before the first good answer stores zeros rather than
    // values of the last walk.
    record = param_infos();
    handled = 0;
    // One before the first block, with no slots: the first pass of walk() then finds param >=
    // slotCount and enters the first block.
    block = Catalogue::kFirstBlockId - 1;
    slotCount = 0;
    param = 0;
    emit rangeChanged(0, total - 1);
    walk();
}

void ParameterHarvest::cancel()
{
    running = false;
    awaiting = false;
    ++walkId;
}

bool ParameterHarvest::enterNextBlock()
{
    if (block >= Catalogue::kLastBlockId)
        return false;
    ++block;
    // Taken before the block's own slots: if the first block has 5 slots, the second gets index 5.
    // A block without slots shares its index with the one after it.
    result.tabIndexDeBloc << result.tabParamsInfos.size();
    table = tableOf(block, &slotCount);
    param = 0;
    return true;
}

void ParameterHarvest::walk()
{
    while (running && !awaiting) {
        if (param >= slotCount) {
            if (!enterNextBlock()) {
                running = false;
                result.sortAmpNames();
                emit finished();
                return;
            }
            continue;
        }
        // Kept from before the signal: a receiver that cancels and starts again leaves `running`
        // true, and only the id differs.
        const int id = walkId;
        emit slotStarted(slotLabel(block, param), handled);
        if (id != walkId || !running)
            return; // cancelled by a receiver of the report
        if (isGap(table[param])) {
            completeSlot();
            continue;
        }
        awaiting = true;
        asking = true;
        m_paramInfo(block, param, [this, id](bool ok, const param_infos &answer) {
            onParamInfo(id, ok, answer);
        });
        asking = false;
    }
}

void ParameterHarvest::onParamInfo(int id, bool ok, const param_infos &answer)
{
    if (id != walkId || !running)
        return;
    if (ok)
        record = answer;
    if (block == kAmpBlock && param == kAmpTypeParam) {
        // Saved, because this runs either inside walk()'s own call (true) or from a later answer
        // (false).
        const bool outer = asking;
        asking = true;
        m_valueNames(block, param, [this, id](bool namesOk, const QStringList &names) {
            onValueNames(id, namesOk, names);
        });
        asking = outer;
        // Names given during their call leave the walk to be taken up here.
        if (!asking && !awaiting)
            walk();
        return;
    }
    slotAnswered();
}

void ParameterHarvest::onValueNames(int id, bool ok, const QStringList &names)
{
    if (id != walkId || !running)
        return;
    if (ok)
        result.ampNames += names;
    slotAnswered();
}

void ParameterHarvest::slotAnswered()
{
    completeSlot();
    // Must be false before walk(), whose loop would otherwise stop at once.
    awaiting = false;
    // An answer given during the query's own call returns to the walk's
    // loop; a later one takes the walk up again from here.
    if (!asking)
        walk();
}

void ParameterHarvest::completeSlot()
{
    result.tabParamsInfos << record;
    ++handled;
    ++param;
}

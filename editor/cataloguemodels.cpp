/*
 * Turns the catalogue's lists into Qt item models, each made at its first request and owned by
 * this object. Selector and action lists sit behind one pointer each, filled through lazy();
 * parameter lists sit in a hash keyed by table address and column. The text and row lookups keep
 * hashes of their own, filled at the first query.
 */
#include "cataloguemodels.h"

#include "config/catalogue.h"

#include <QStandardItemModel>

CatalogueModels::CatalogueModels(QObject *parent)
    : QObject(parent)
{ }

QStandardItemModel *CatalogueModels::makeModel(const CatalogueItems &items, QObject *parent)
{
    auto *model = new QStandardItemModel(items.size(), 1, parent);
    for (int row = 0; row < items.size(); ++row) {
        auto *item = new QStandardItem(items.at(row).text);
        item->setData(items.at(row).id, Qt::UserRole);
        model->setItem(row, 0, item);
    }
    return model;
}

QAbstractItemModel *CatalogueModels::lazy(QAbstractItemModel *&slot, const CatalogueItems &items)
{
    // `slot` refers to the member pointer itself, so the assignment is what later calls find. The
    // caller builds `items` on every call, even when the slot is already filled.
    if (!slot)
        slot = makeModel(items, this);
    return slot;
}

QAbstractItemModel *CatalogueModels::firstBlockModel()
{
    return lazy(firstBlocks, CatalogueLists::firstBlockSelectorItems());
}

QAbstractItemModel *CatalogueModels::blockModel()
{
    return lazy(blocks, CatalogueLists::blockSelectorItems());
}

QAbstractItemModel *CatalogueModels::nextBlockSelectorModel()
{
    if (!firstSelectorFilled) {
        firstSelectorFilled = true;
        return firstBlockModel();
    }
    return blockModel();
}

QAbstractItemModel *CatalogueModels::clickActionModel()
{
    return lazy(clickActions, CatalogueLists::clickActionItems());
}

QAbstractItemModel *CatalogueModels::secondaryActionModel()
{
    return lazy(secondaryActions, CatalogueLists::secondaryActionItems());
}

const void *CatalogueModels::parameterKey(uint8_t blockId)
{
    // MIDI CC has no table of its own: any address that no table has stands
    // for it.
    static const char midiCcTable = 0;
    const ParamName *table = nullptr;
    int byteLength = 0;
    if (blockId == Catalogue::kMidiCcBlock)
        return &midiCcTable;
    if (paramNameTable(blockId, &table, &byteLength))
        return table;
    return nullptr;
}

QString CatalogueModels::parameterText(uint8_t blockId, int id)
{
    const void *key = parameterKey(blockId);
    if (!key)
        return QString();
    auto found = parameterTexts.find(key);
    if (found == parameterTexts.end()) {
        QHash<int, QString> texts;
        const CatalogueItems items = CatalogueLists::parameterItems(blockId);
        // Walked backwards because insert() overwrites: with one id at positions 2 and 7, 7 goes
        // in first and 2 replaces it, so the first item wins.
        for (auto item = items.crbegin(); item != items.crend(); ++item)
            texts.insert(item->id, item->text);
        found = parameterTexts.insert(key, texts);
    }
    return found.value().value(id);
}

QAbstractItemModel *CatalogueModels::parameterModel(uint8_t blockId, int column)
{
    const void *key = parameterKey(blockId);
    // operator[] adds a null entry for a new pair, and the reference lets the new model be stored
    // in it.
    QAbstractItemModel *&model = parameters[qMakePair(key, column)];
    if (!model)
        model = makeModel(key ? CatalogueLists::parameterItems(blockId) : CatalogueItems(), this);
    return model;
}

int CatalogueModels::rowOfId(const QAbstractItemModel *model, int id)
{
    if (!model)
        return -1;
    // Keyed by the model's address and never refreshed, so a model changed after its first lookup
    // would give stale rows.
    auto found = rowsById.find(model);
    if (found == rowsById.end()) {
        QHash<int, int> rows;
        for (int row = model->rowCount() - 1; row >= 0; --row)
            rows.insert(model->index(row, 0).data(Qt::UserRole).toInt(), row);
        found = rowsById.insert(model, rows);
    }
    return found.value().value(id, -1);
}

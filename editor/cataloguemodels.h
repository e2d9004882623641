#pragma once

#include "config/cataloguelists.h"

#include <QHash>
#include <QObject>
#include <QPair>

class QAbstractItemModel;
class QStandardItemModel;

// Item models of the catalogue's lists, built once and shared by every list
// of the page grid (hundreds of combo boxes show the same few lists). Each
// item carries its id in Qt::UserRole.
class CatalogueModels : public QObject
{
    Q_OBJECT
public:
    explicit CatalogueModels(QObject *parent = nullptr);

    // The first block selector filled has its own order; every later one
    // shares the other.
    QAbstractItemModel *firstBlockModel();
    QAbstractItemModel *blockModel();
    // The model for the next block selector to be filled: the first call
    // gives the first selector's order, every later call the shared one.
    QAbstractItemModel *nextBlockSelectorModel();
    // The parameters of a block for the lists of grid column `column`: shared
    // by the lists of that column on every page, and by blocks with the same
    // table; an empty model for blocks without parameters. One model per
    // column, not one for the whole grid: a list leaving a model walks all
    // the connections of that model, which grow with the lists sharing it.
    QAbstractItemModel *parameterModel(uint8_t blockId, int column);
    // The text of parameter `id` of a block (the first item carrying it),
    // without making a model: a null string when the block has no such
    // parameter. What a grid shows of a cell it does not edit.
    QString parameterText(uint8_t blockId, int id);
    QAbstractItemModel *clickActionModel();
    QAbstractItemModel *secondaryActionModel();

    static QStandardItemModel *makeModel(const CatalogueItems &items, QObject *parent);

    // The row of one of these models whose item carries `id` (the first
    // one), or -1 when none does. The models never change: the rows are
    // looked up once per model.
    int rowOfId(const QAbstractItemModel *model, int id);

private:
    QAbstractItemModel *lazy(QAbstractItemModel *&slot, const CatalogueItems &items);
    // The parameter table a block's lists show (null: no parameters).
    static const void *parameterKey(uint8_t blockId);

    bool firstSelectorFilled = false;
    QAbstractItemModel *firstBlocks = nullptr;
    QAbstractItemModel *blocks = nullptr;
    QAbstractItemModel *clickActions = nullptr;
    QAbstractItemModel *secondaryActions = nullptr;
    // By parameter table (null: no parameters, a private address: MIDI CC) and
    // column.
    QHash<QPair<const void *, int>, QAbstractItemModel *> parameters;
    QHash<const QAbstractItemModel *, QHash<int, int>> rowsById;
    QHash<const void *, QHash<int, QString>> parameterTexts;
};

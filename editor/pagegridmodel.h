#pragma once

#include "config/configchange.h"
#include "config/configrecord.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QStringList>

class CatalogueModels;
class ConfigDocument;

// One page's grid as a table model over the document: 11 rows (the
// properties of a control) by 12 columns (the controls). Every cell is read
// from the record when asked for, so a refresh is only a notification
// (refresh()); nothing is copied into widgets. An edit made in a cell is
// written through the document's setters, one undo step each; the model
// follows what the document says has changed (ConfigDocument::changed), its
// own edits included, and tells its views only the cells that may show
// something else.
class PageGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // What a cell is.
    enum class CellKind { List, Check, Separator };
    enum Role {
        // The id the cell holds (block, parameter or action id; for a
        // check cell 1 or 0); -1 when its list offers no item for it.
        IdRole = Qt::UserRole,
        // CellKind as an int.
        KindRole,
        // The item model of the list the cell offers (QAbstractItemModel *).
        ListModelRole,
        // Whether the cell can be changed: false shows it black on black.
        UsableRole,
        // The row of ListModelRole's model that IdRole stands at; -1 when none.
        ListRowRole,
    };

    PageGridModel(ConfigDocument &document, CatalogueModels &lists, int page,
                  bool firstBlockSelector, QObject *parent = nullptr);

    // The page shown, as the tab position it has.
    int page() const { return pageIndex; }
    void setPage(int page);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes a new id (IdRole or EditRole) or check state (CheckStateRole) of
    // a usable cell through the document.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // The record changed: every cell of `column` (all columns when -1) and
    // the headers are told to be read again.
    void refresh(int column = -1);
    void refreshHeaders();
    // Reads the headers, tips and spoken names again in the language now
    // shown.
    void retranslate();

    // Where a cell sits, for those that speak about it: "Page 3 AMP, Drive
    // knob".
    QString placeText(int row, int column) const;

    // How a screen reader names a page: "Page 3 AMP" ("Page 3" unnamed).
    static QString accessiblePageName(const ConfigRecord &record, int page);
    static CellKind kindOfRow(int row);
    static bool isKnobRow(int row);

private:
    struct Cell
    {
        CellKind kind = CellKind::Separator;
        QAbstractItemModel *list = nullptr;
        // A parameter cell's block: its list is made only for an editor.
        bool parameter = false;
        uint8_t block = ConfigLayout::kNoBlock;
        int id = -1;
        bool usable = false;
    };
    // `withList`: the list's model is made too (for an editor).
    Cell cellAt(int row, int column, bool withList = false) const;
    QString valueText(const Cell &cell) const;
    QString rowValueLabel(int row) const;
    // The cell at (row, column) set to `value` (an id, or 1 / 0 for a check
    // cell), as the document's edit of it.
    void write(int row, int column, int value);
    void onDocumentChanged(const ConfigChange &change);

    ConfigDocument &document;
    CatalogueModels &lists;
    int pageIndex;
    bool firstBlockSelector;
    QStringList columnLabels;
    QStringList rowLabels;
    QBrush separatorBrush;
    // The page's name as the cells' spoken texts last said it.
    QString spokenPageName;
};

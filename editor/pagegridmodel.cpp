/*
 * Turns one page of the configuration record into a grid. cellAt() works out which list, id and
 * usability a row and column have, and data() builds its answers on that. Edits go the other way:
 * setData() checks the role and the usability, write() picks the document's setter, and the cell's
 * value is not stored here. The document's changed signal then leads to onDocumentChanged(), which
 * tells the views what to read again, so an edit made in this grid and one made elsewhere reach
 * them by the same path.
 */
#include "pagegridmodel.h"

#include "config/catalogue.h"
#include "config/cataloguelists.h"
#include "config/configdocument.h"
#include "config/gridlabels.h"
#include "config/pageoperations.h"
#include "dialogs/ccolorsdialog.h"
#include "editor/cataloguemodels.h"
#include "editor/pagewidgets.h"

#include <QCoreApplication>
#include <QPixmap>

namespace {
const char *const kBrushedMetal = ":/brushed.jpg";
const char *const kKnobGlobalToolTip = QT_TRANSLATE_NOOP(
    "PageWidgets", "If checked, the knob will have the same function across every page");
const char *const kSwitchGlobalToolTip = QT_TRANSLATE_NOOP(
    "PageWidgets", "If checked, the switch will have the same function across every page");
// Blocks 98..254 can have parameters (tempo, MIDI CC and the AxeFx blocks).
constexpr int kFirstBlockWithParameters = Catalogue::kTempoBlock;

// The context passed to translate() has to match the one in the QT_TRANSLATE_NOOP texts above, or
// no translation is found and the English text comes back.
QString globalToolTip(int row)
{
    return QCoreApplication::translate("PageWidgets",
                                       row == PageWidgets::RowKnobGlobal ? kKnobGlobalToolTip
                                                                         : kSwitchGlobalToolTip);
}

// The lower end is included and the upper one is not: kNoBlock, which cellAt() puts into a
// parameter cell without a list of its own, has no parameters.
bool hasParameters(uint8_t block)
{
    return block >= kFirstBlockWithParameters && block < ConfigLayout::kNoBlock;
}
} // namespace

// The document and the lists are held by reference, so both have to outlive the model.
// spokenPageName starts with the name now shown, so that the first Titles change is compared with
// a real value.
PageGridModel::PageGridModel(ConfigDocument &document, CatalogueModels &lists, int page,
                             bool firstBlockSelector, QObject *parent)
    : QAbstractTableModel(parent)
    , document(document)
    , lists(lists)
    , pageIndex(page)
    , firstBlockSelector(firstBlockSelector)
    , columnLabels(GridLabels::columns())
    , rowLabels(GridLabels::rows())
    , separatorBrush(QPixmap(QString::fromLatin1(kBrushedMetal)))
    , spokenPageName(accessiblePageName(document.record(), page))
{
    connect(&document, &ConfigDocument::changed, this, &PageGridModel::onDocumentChanged);
}

// Nothing is loaded for the new page: cellAt() reads pageIndex at each call, so it is enough to
// change it and announce all cells. Setting the page already shown emits nothing.
void PageGridModel::setPage(int page)
{
    if (page == pageIndex)
        return;
    pageIndex = page;
    refresh();
}

// Cells have no children, so a valid parent gets 0 rows, as Qt expects of a table model.
int PageGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : PageWidgets::RowCount;
}

int PageGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ConfigLayout::kColumnCount;
}

// A row not named here counts as a list. A row added to the enum therefore also needs its case in
// cellAt(), where it would otherwise stay unusable.
PageGridModel::CellKind PageGridModel::kindOfRow(int row)
{
    switch (row) {
    case PageWidgets::RowKnobGlobal:
    case PageWidgets::RowSwitchGlobal:
        return CellKind::Check;
    case PageWidgets::RowKnobSeparator:
    case PageWidgets::RowSwitchSeparator:
        return CellKind::Separator;
    default:
        return CellKind::List;
    }
}

// Relies on the order of the row enum: the knob's rows have to stand before RowSwitchGlobal.
// write() chooses between knob and switch by this test alone, so a row on the wrong side would
// edit the other control.
bool PageGridModel::isKnobRow(int row)
{
    return row < PageWidgets::RowSwitchGlobal;
}

// A global knob or switch is read from page 0 whatever page is shown. With pageIndex 4 and only
// the knob of column 2 global, the knob comes from pages[0].controls[2], and the switch from
// pages[4].controls[kSwitchEntryBase + 2].
PageGridModel::Cell PageGridModel::cellAt(int row, int c, bool withList) const
{
    const ConfigRecord &record = document.record();
    // Clamped so that the page can't index outside the record's pages: -1 reads page 0, and
    // kPageCount reads the last page.
    const int p = qBound(0, pageIndex, ConfigLayout::kPageCount - 1);
    const bool globalKnob = record.option(OptionBits::kGlobalKnobBase + c);
    const bool globalSwitch = record.option(OptionBits::kGlobalSwitchBase + c);
    // The switch's own block and parameter can be edited only while its click action is this one.
    // With another action their cells still show what the record holds.
    const bool clickDrivesSwitch = record.clickActions[c] == Catalogue::kBlockParamAction;
    const ControlAssignment &knob = record.pages[globalKnob ? 0 : p].controls[c];
    const ControlAssignment &sw
        = record.pages[globalSwitch ? 0 : p].controls[ConfigLayout::kSwitchEntryBase + c];

    Cell cell;
    cell.kind = kindOfRow(row);
    cell.usable = true;
    // A block without parameters gives kNoBlock and id -1, whatever parameter number the record
    // still holds. For other blocks the caller's condition and the state of the block's list must
    // both allow editing.
    const auto parameterCell = [&](const ControlAssignment &a, bool usable) {
        cell.parameter = true;
        if (hasParameters(a.block)) {
            cell.block = a.block;
            cell.id = a.param;
            cell.usable = usable && CatalogueLists::parameterListEnabled(a.block);
        } else {
            cell.block = ConfigLayout::kNoBlock;
            cell.id = -1;
            cell.usable = false;
        }
        // The parameter lists' models are made when a list is opened.
        if (withList)
            cell.list = lists.parameterModel(cell.block, c);
    };
    // The special list serves a single cell, the knob block of column 0, and only in a model made
    // with firstBlockSelector. The switch block of that column takes the common list.
    QAbstractItemModel *blocks = firstBlockSelector && c == 0 && row == PageWidgets::RowKnobBlock
        ? lists.firstBlockModel()
        : lists.blockModel();
    switch (row) {
    case PageWidgets::RowKnobGlobal:
        cell.id = globalKnob ? 1 : 0;
        break;
    case PageWidgets::RowKnobBlock:
        cell.list = blocks;
        cell.id = knob.block;
        break;
    case PageWidgets::RowKnobParam:
        parameterCell(knob, true);
        break;
    case PageWidgets::RowSwitchGlobal:
        cell.id = globalSwitch ? 1 : 0;
        break;
    case PageWidgets::RowClickAction:
        cell.list = lists.clickActionModel();
        cell.id = record.clickActions[c];
        break;
    case PageWidgets::RowSwitchBlock:
        cell.list = blocks;
        cell.id = sw.block;
        cell.usable = clickDrivesSwitch;
        break;
    case PageWidgets::RowSwitchParam:
        parameterCell(sw, clickDrivesSwitch);
        break;
    case PageWidgets::RowLongPress:
        cell.list = lists.secondaryActionModel();
        cell.id = record.longPressActions[c];
        break;
    case PageWidgets::RowDoubleClick:
        cell.list = lists.secondaryActionModel();
        cell.id = record.doubleClickActions[c];
        break;
    // Separators end here with no list and id -1.
    default:
        cell.usable = false;
        break;
    }
    return cell;
}

// A parameter's text is looked up by block and id, because cellAt() leaves its list null unless
// asked for it. An id without an item in one of the other lists gives a null string, which the
// spoken text turns into "none".
QString PageGridModel::valueText(const Cell &cell) const
{
    if (cell.kind == CellKind::Check)
        return cell.id ? tr("on") : tr("off");
    if (cell.parameter)
        return lists.parameterText(cell.block, cell.id);
    const int row = lists.rowOfId(cell.list, cell.id);
    return row < 0 ? QString() : cell.list->index(row, 0).data().toString();
}

QString PageGridModel::placeText(int row, int column) const
{
    const QString page = accessiblePageName(document.record(), pageIndex);
    const QString control = columnLabels.value(column);
    return isKnobRow(row) ? tr("%1, %2 knob").arg(page, control)
                          : tr("%1, %2 switch").arg(page, control);
}

// Both values go in with a single arg() call, so a page name that contains "%1" or "%2" itself is
// shown as it stands. Pages count from 0 here and from 1 in the text.
QString PageGridModel::accessiblePageName(const ConfigRecord &record, int page)
{
    const QString name = PageOperations::pageName(record, page);
    const QString number = QString::number(page + 1);
    return name.isEmpty() ? tr("Page %1").arg(number) : tr("Page %1 %2").arg(number, name);
}

QString PageGridModel::rowValueLabel(int row) const
{
    switch (row) {
    case PageWidgets::RowKnobGlobal:
    case PageWidgets::RowSwitchGlobal:
        return tr("global");
    case PageWidgets::RowKnobBlock:
    case PageWidgets::RowSwitchBlock:
        return tr("block");
    case PageWidgets::RowKnobParam:
    case PageWidgets::RowSwitchParam:
        return tr("parameter");
    case PageWidgets::RowClickAction:
        return tr("click");
    case PageWidgets::RowLongPress:
        return tr("long press");
    case PageWidgets::RowDoubleClick:
        return tr("double click");
    case PageWidgets::RowKnobSeparator:
        return tr("divider");
    default:
        return tr("divider below the switch");
    }
}

QVariant PageGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= PageWidgets::RowCount
        || index.column() >= ConfigLayout::kColumnCount)
        return QVariant();
    const int row = index.row();
    // Only these two roles need a parameter list's model. The text and id roles get by with
    // parameterText(), so painting the grid doesn't ask for a model for each parameter cell.
    const bool withList = role == ListModelRole || role == ListRowRole;
    const Cell cell = cellAt(row, index.column(), withList);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::StatusTipRole:
        return cell.kind == CellKind::List ? valueText(cell) : QString();
    case Qt::ToolTipRole:
        if (cell.kind == CellKind::Check)
            return globalToolTip(row);
        return cell.kind == CellKind::List ? valueText(cell) : QVariant();
    // An invalid variant, unlike Qt::Unchecked, tells a view that the cell has no check box at
    // all.
    case Qt::CheckStateRole:
        if (cell.kind != CellKind::Check)
            return QVariant();
        return cell.id ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole:
        return cell.kind == CellKind::Separator ? QVariant(separatorBrush) : QVariant();
    case Qt::AccessibleTextRole: {
        const QString place = placeText(row, index.column());
        if (cell.kind == CellKind::Separator)
            return tr("%1, %2").arg(place, rowValueLabel(row));
        const QString value = valueText(cell);
        return tr("%1, %2: %3")
            .arg(place, rowValueLabel(row), value.isEmpty() ? tr("none") : value);
    }
    case Qt::AccessibleDescriptionRole:
        if (cell.kind == CellKind::Check)
            return globalToolTip(row);
        if (cell.kind == CellKind::Separator)
            return QString();
        return cell.usable ? tr("List; Space, F4 or Alt+Down opens it")
                           : tr("Not used with this setting");
    // An id missing from its list is reported as -1, though the record keeps it. Parameters are
    // tested with isNull() and not isEmpty(), so a parameter whose text is empty but not null
    // still counts as found.
    case IdRole:
        if (cell.kind == CellKind::List
            && (cell.parameter ? lists.parameterText(cell.block, cell.id).isNull()
                               : lists.rowOfId(cell.list, cell.id) < 0))
            return -1;
        return cell.id;
    case KindRole:
        return int(cell.kind);
    case ListModelRole:
        return QVariant::fromValue(static_cast<QObject *>(cell.list));
    case UsableRole:
        return cell.usable;
    case ListRowRole:
        return lists.rowOfId(cell.list, cell.id);
    default:
        return QVariant();
    }
}

QVariant PageGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QStringList &labels = orientation == Qt::Horizontal ? columnLabels : rowLabels;
    if (section < 0 || section >= labels.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return labels.at(section);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (orientation == Qt::Horizontal)
            return QBrush(CColorsDialog::columnHeaderBackground(document.record(), section));
        return QVariant();
    // Worked out from the same background as above, so one header notification brings both colours
    // up to date.
    case Qt::ForegroundRole:
        if (orientation == Qt::Horizontal)
            return QBrush(CColorsDialog::headerTextColor(
                CColorsDialog::columnHeaderBackground(document.record(), section)));
        return QVariant();
    // An empty row label is taken for a separator's and gets a spoken name here, as a screen
    // reader would have nothing to read out.
    case Qt::AccessibleTextRole:
        if (orientation == Qt::Vertical && labels.at(section).isEmpty())
            return section == PageWidgets::RowKnobSeparator ? tr("Divider")
                                                            : tr("Divider below the switch");
        return labels.at(section);
    default:
        return QVariant();
    }
}

Qt::ItemFlags PageGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const CellKind kind = kindOfRow(index.row());
    if (kind == CellKind::Separator)
        return Qt::NoItemFlags;
    // Every control cell can be reached (a cell that is not used says so);
    // only usable ones can be changed.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (kind == CellKind::Check)
        return flags | Qt::ItemIsUserCheckable | Qt::ItemIsEditable;
    // UsableRole goes through cellAt(), so the flag follows the record without being stored: a new
    // click action can make the switch's block and parameter cells editable or not.
    if (index.data(UsableRole).toBool())
        flags |= Qt::ItemIsEditable;
    return flags;
}

// True means that the edit was passed to the document, not that a value changed. No dataChanged is
// emitted here, since onDocumentChanged() does that. Check cells take only CheckStateRole, list
// cells only IdRole and EditRole, and separators nothing.
bool PageGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const CellKind kind = kindOfRow(index.row());
    int id = 0;
    if (kind == CellKind::Check && role == Qt::CheckStateRole)
        id = value.toInt() == Qt::Checked ? 1 : 0;
    else if (kind == CellKind::List && (role == IdRole || role == Qt::EditRole))
        id = value.toInt();
    else
        return false;
    if (!index.data(UsableRole).toBool())
        return false;
    write(index.row(), index.column(), id);
    return true;
}

// The caller has to have checked role and usability, as setData() does. The descriptions count
// controls from 1, so column 0 is "knob 1".
void PageGridModel::write(int row, int c, int value)
{
    const int p = pageIndex;
    const bool knob = isKnobRow(row);
    switch (row) {
    case PageWidgets::RowKnobBlock:
    case PageWidgets::RowSwitchBlock:
        // The parameter list then shows the block's parameter 0, which is
        // what the record holds.
        document.setControlBlock(p, c, knob, uint8_t(value),
                                 knob ? tr("Set knob %1 block").arg(c + 1)
                                      : tr("Set switch %1 block").arg(c + 1));
        break;
    case PageWidgets::RowKnobParam:
    case PageWidgets::RowSwitchParam:
        document.setControlParam(p, c, knob, uint16_t(value),
                                 knob ? tr("Set knob %1 parameter").arg(c + 1)
                                      : tr("Set switch %1 parameter").arg(c + 1));
        break;
    case PageWidgets::RowClickAction:
        // Any action but "Block/Param" makes the switch global: every page
        // shows it.
        document.setSwitchAction(ConfigDocument::SwitchAction::Click, c, uint8_t(value),
                                 tr("Set switch %1 click action").arg(c + 1));
        break;
    case PageWidgets::RowLongPress:
        document.setSwitchAction(ConfigDocument::SwitchAction::LongPress, c, uint8_t(value),
                                 tr("Set switch %1 long press action").arg(c + 1));
        break;
    case PageWidgets::RowDoubleClick:
        document.setSwitchAction(ConfigDocument::SwitchAction::DoubleClick, c, uint8_t(value),
                                 tr("Set switch %1 double click action").arg(c + 1));
        break;
    case PageWidgets::RowKnobGlobal:
    case PageWidgets::RowSwitchGlobal: {
        // A switch that is no longer global drives its own block again: its
        // click action goes back to "Block/Param".
        const bool checked = value != 0;
        QString description;
        if (knob)
            description = checked ? tr("Make knob %1 global").arg(c + 1)
                                  : tr("Make knob %1 per page").arg(c + 1);
        else
            description = checked ? tr("Make switch %1 global").arg(c + 1)
                                  : tr("Make switch %1 per page").arg(c + 1);
        document.setGlobalColumn(c, knob, checked, description);
        break;
    }
    default:
        break;
    }
}

void PageGridModel::onDocumentChanged(const ConfigChange &change)
{
    switch (change.scope) {
    case ConfigChange::Scope::Record:
        refreshHeaders();
        refresh();
        break;
    case ConfigChange::Scope::Page:
        // Page 1 is also what the global columns of every page show.
        if (change.page == pageIndex || change.page == 0)
            refresh();
        break;
    // A negative page concerns whichever page is shown. A change of column 3 with page -1 re-reads
    // column 3 here; with another page's number it is ignored.
    case ConfigChange::Scope::Column:
        if (change.column >= 0 && change.column < ConfigLayout::kColumnCount
            && (change.page < 0 || change.page == pageIndex))
            refresh(change.column);
        break;
    case ConfigChange::Scope::Settings:
        // The headers take the display colours.
        refreshHeaders();
        // The cells are re-read after a settings change only if the page's spoken name differs
        // too.
        Q_FALLTHROUGH();
    case ConfigChange::Scope::Titles:
        // The cells' spoken texts name the page.
        if (accessiblePageName(document.record(), pageIndex) != spokenPageName)
            refresh();
        break;
    }
}

// spokenPageName is updated before the signal because the next Titles change is compared with it.
// The signal names no roles, which means all of them. refresh(3) covers column 3 in every row,
// refresh() the whole grid.
void PageGridModel::refresh(int column)
{
    spokenPageName = accessiblePageName(document.record(), pageIndex);
    const int first = column < 0 ? 0 : column;
    const int last = column < 0 ? ConfigLayout::kColumnCount - 1 : column;
    emit dataChanged(index(0, first), index(PageWidgets::RowCount - 1, last));
}

void PageGridModel::refreshHeaders()
{
    emit headerDataChanged(Qt::Horizontal, 0, ConfigLayout::kColumnCount - 1);
}

// The labels are fetched before the signals go out, because headerData() answers from these stored
// lists and a view reading at once would get the old language.
void PageGridModel::retranslate()
{
    columnLabels = GridLabels::columns();
    rowLabels = GridLabels::rows();
    emit headerDataChanged(Qt::Horizontal, 0, ConfigLayout::kColumnCount - 1);
    emit headerDataChanged(Qt::Vertical, 0, PageWidgets::RowCount - 1);
    refresh();
}

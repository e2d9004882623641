/*
 * Edits the preset-to-page map in a table with one row per preset. load() builds the list of
 * choices and puts a choice index into each page cell; the delegate paints that cell as a combo
 * box, opens a real one for editing and commits each change to the cell. store() reads the indices
 * back into a record, so it depends on the cells and not on an open editor. The row number is the
 * preset index throughout, whatever number is displayed.
 */
#include "mappingdialog.h"

#include "config/configrecord.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int kDialogWidth = 534;
constexpr int kDialogHeight = 604;
constexpr int kPresetColumn = 0;
constexpr int kPageColumn = 1;
constexpr int kColumnCount = 2;
constexpr int kPresetColumnWidth = 100;
constexpr int kLastPageIndex = ConfigLayout::kPageCount - 1;

// load() appends "<No Change>" right after the page names, so its index in the list equals the
// page count. If the two differed, cells would show one choice and store another.
static_assert(MappingDialog::kNoChangeChoice == ConfigLayout::kPageCount,
              "\"<No Change>\" follows the 16 page names");

// Shows the wait cursor for as long as it lives.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors form a stack, and a copy would take one off twice.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Paints the page column as combo boxes and edits it with a real combo box.
// The chosen entry lives in the item (kChoiceRole, with its text as display
// text); the editor writes every change back at once, so the table is always
// up to date even while an editor is open.
class PageChoiceDelegate : public QStyledItemDelegate
{
public:
    // The list is not owned. It is the dialog's member, read anew whenever an editor is created,
    // so a later load() is picked up without telling the delegate.
    PageChoiceDelegate(const QStringList *choices, QObject *parent)
        : QStyledItemDelegate(parent)
        , choices(choices)
    { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionComboBox box;
        box.rect = option.rect;
        box.palette = option.palette;
        box.fontMetrics = option.fontMetrics;
        box.direction = option.direction;
        // Only these three flags pass through, so focus and selection are not drawn on the painted
        // box.
        box.state = option.state
            & (QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver);
        box.frame = true;
        box.editable = false;
        box.currentText = index.data(Qt::DisplayRole).toString();

        // The option may come without a widget; the application's style is used then.
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, option.widget);
        style->drawControl(QStyle::CE_ComboBoxLabel, &box, painter, option.widget);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        auto *combo = new QComboBox(parent);
        // Filled before the signal is connected: the first entry added to an empty combo box makes
        // index 0 current, which would otherwise commit page 0 to the cell.
        combo->addItems(*choices);
        // createEditor() is const, but emitting commitData() needs a non-const object.
        auto *self = const_cast<PageChoiceDelegate *>(this);
        QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), self,
                         [self, combo]() { emit self->commitData(combo); });
        // The view deletes the editor when editing ends; the QPointer then turns null, which
        // editorEvent() checks.
        openEditor = combo;
        openIndex = index;
        return combo;
    }

    // A click on a cell makes it current, which opens the editor while the
    // button is still down; the release then comes here. Opening the list
    // at that moment makes one click open the drop-down, as on a combo box.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && openEditor
            && openIndex == index && !openEditor->view()->isVisible()) {
            // Reached only for a left release on the cell whose editor is open and whose list is
            // not yet showing; other events go to the base class.
            openEditor->showPopup();
            return true;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // Without the blocker, setting the index would emit currentIndexChanged and commit the
        // value just read back to the model.
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(index.data(MappingDialog::kChoiceRole).toInt());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // Index and text are written together, because store() goes by the index while paint()
        // shows the text.
        model->setData(index, combo->currentIndex(), MappingDialog::kChoiceRole);
        model->setData(index, combo->currentText(), Qt::DisplayRole);
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        // The editor covers the whole cell and so hides the painted combo box beneath it.
        editor->setGeometry(option.rect);
    }

private:
    const QStringList *choices;
    // The editor last opened (the view keeps at most one open) and its cell.
    mutable QPointer<QComboBox> openEditor;
    // Persistent, so that it still names the same cell if rows move. Both members are mutable
    // because createEditor() is const.
    mutable QPersistentModelIndex openIndex;
};

// Height of a combo box showing `text`, so that the painted rows match the
// real editor.
int comboRowHeight(QWidget *view, const QString &text)
{
    QStyleOptionComboBox box;
    box.initFrom(view);
    box.frame = true;
    box.currentText = text;
    const QFontMetrics metrics = view->fontMetrics();
    // Only the text is measured here; the style adds its own frame and margins to it.
    const QSize contents(metrics.horizontalAdvance(text), metrics.height());
    return view->style()->sizeFromContents(QStyle::CT_ComboBox, &box, contents, view).height();
}
} // namespace

MappingDialog::MappingDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MappingDialog"));
    resize(kDialogWidth, kDialogHeight);
    setWindowTitle(tr("Page mapping"));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *layout = new QVBoxLayout(this);

    m_tableWidget = new QTableWidget(this);
    m_tableWidget->setObjectName(QStringLiteral("m_tableWidget"));
    m_tableWidget->setAccessibleName(tr("Page mapping"));
    m_tableWidget->setAccessibleDescription(tr("The page each preset recalls"));
    m_tableWidget->setColumnCount(kColumnCount);
    m_tableWidget->setHorizontalHeaderLabels({tr("Preset"), tr("Page")});
    m_tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_tableWidget->horizontalHeader()->setStretchLastSection(true);
    m_tableWidget->setColumnWidth(kPresetColumn, kPresetColumnWidth);
    m_tableWidget->verticalHeader()->hide();
    // Every row has the height of a combo box; fixed sections spare the view
    // from measuring 768 rows.
    m_tableWidget->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableWidget->verticalHeader()->setDefaultSectionSize(
        comboRowHeight(m_tableWidget, tr("<No Change>")));
    m_tableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    // CurrentChanged opens the editor as soon as a cell becomes current, on which the one-click
    // drop-down in editorEvent() relies.
    m_tableWidget->setEditTriggers(
        QAbstractItemView::CurrentChanged | QAbstractItemView::DoubleClicked
        | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // The delegate is a child of the dialog because the table does not take ownership of it.
    m_tableWidget->setItemDelegateForColumn(kPageColumn, new PageChoiceDelegate(&choices, this));
    layout->addWidget(m_tableWidget);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                     Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttonBox);
}

void MappingDialog::load(const ConfigRecord &record, bool displayOffsetOne)
{
    // The object needs a name: an unnamed temporary would restore the cursor at the end of this
    // statement.
    const WaitCursor wait;

    choices.clear();
    for (int page = 0; page < ConfigLayout::kPageCount; ++page)
        choices << QString::fromUtf8(record.pageName(page));
    choices << tr("<No Change>");

    // With the offset, row 0 is shown as preset 1, yet it still stands for presetPageMap[0].
    const int firstNumber = displayOffsetOne ? 1 : 0;
    m_tableWidget->setRowCount(ConfigLayout::kPresetCount);
    for (int preset = 0; preset < ConfigLayout::kPresetCount; ++preset) {
        auto *number = new QTableWidgetItem(QString::number(preset + firstNumber));
        number->setTextAlignment(Qt::AlignCenter);
        // Without the editable flag no editor opens on the preset numbers.
        number->setFlags(Qt::ItemIsEnabled);
        // The table owns its items and deletes the one replaced, so load() can be called again.
        m_tableWidget->setItem(preset, kPresetColumn, number);

        const int stored = record.presetPageMap[preset];
        // With 16 pages, a stored 3 selects the fourth name, and any value above 15 selects "<No
        // Change>", entry 16.
        const int choice = stored <= kLastPageIndex ? stored : kNoChangeChoice;
        auto *page = new QTableWidgetItem(choices.at(choice));
        page->setData(kChoiceRole, choice);
        page->setFlags(Qt::ItemIsEnabled | Qt::ItemIsEditable);
        m_tableWidget->setItem(preset, kPageColumn, page);
    }
}

// Needs a load() first. Rows without items count as "<No Change>", so an unfilled table would set
// every preset to kNoPageChange. Any stored value above the last page also comes back as
// kNoPageChange.
void MappingDialog::store(ConfigRecord &record) const
{
    for (int preset = 0; preset < ConfigLayout::kPresetCount; ++preset) {
        const int choice = pageChoice(preset);
        record.presetPageMap[preset]
            = choice <= kLastPageIndex ? uint8_t(choice) : ConfigLayout::kNoPageChange;
    }
}

int MappingDialog::pageChoice(int preset) const
{
    const QTableWidgetItem *item = m_tableWidget->item(preset, kPageColumn);
    // item() returns null for a row outside the table or not yet filled.
    return item ? item->data(kChoiceRole).toInt() : kNoChangeChoice;
}

void MappingDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Page mapping"));
}

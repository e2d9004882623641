// The page editor: 16 page tabs whose grids show the record and write every
// change straight back into it.

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/catalogue.h"
#include "config/cataloguelists.h"
#include "config/pageoperations.h"
#include "config/rgb565.h"
#include "dialogs/qclicklabel.h"
#include "editor/cataloguemodels.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "editor/qmytabbar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplashScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Builds the page tabs and keeps their widgets and the configuration record in step. Each grid
// widget is registered with its page, row and column, so a few shared slots can look up their
// sender and write to the right entry. ShowConfig goes the other way and fills the widgets from
// the record. While it runs handlersArmed is false, and the grid slots ignore the changes it
// makes. Pages and corner widgets must exist before ShowConfig is first called.
const char *const kPageTabToolTip
    = "You can reorder pages by drag'n drop\nDouble-click a page name to rename it.\n"
      "Context-menu is available on page labels.";
const char *const kPageMappingText = "Page mapping  ";
const char *const kEditMappingText = "Edit mapping";
const char *const kPageMappingToolTip = "Page Mapping : If enabled, each AxeFx preset recall will "
                                        "also recall automatically a page on the TALOX";
const char *const kPageCountText = "Page Count";
const char *const kPageCountToolTip = "How many pages do you use ?";
const char *const kCcChannelText = "CC channel";
const char *const kCcChannelToolTip = "MIDI CC channel";
constexpr int kFirstNumber = 1;
constexpr int kLastNumber = 16;
// Blocks 98..254 can have parameters (tempo, MIDI CC and the AxeFx blocks).
constexpr int kFirstBlockWithParameters = Catalogue::kTempoBlock;

// Makes the item whose data equals `value` current; no selection when none.
void selectData(QComboBox *list, int value)
{
    // findData returns -1 for a value the list lacks, which clears the selection. The slots return
    // on a negative index, so such a value shows as blank but stays in the record.
    list->setCurrentIndex(list->findData(value, Qt::UserRole, Qt::MatchExactly));
}

QColor inverse(const QColor &color)
{
    // For example (255, 200, 0) becomes (0, 55, 255).
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

// Saves the handlers flag, clears it and restores it on leaving.
class HandlersDisarmed
{
public:
    // Puts back the value it found, not simply true, so guards can be nested: ShowConfig holds one
    // while fillParameterList makes another, and the inner one leaves the flag false for the rest
    // of the refresh.
    explicit HandlersDisarmed(bool &flag)
        : flag(flag)
        , saved(flag)
    {
        flag = false;
    }
    ~HandlersDisarmed() { flag = saved; }
    // A copy would restore the flag a second time, at the end of its own life.
    HandlersDisarmed(const HandlersDisarmed &) = delete;
    HandlersDisarmed &operator=(const HandlersDisarmed &) = delete;

private:
    // A reference to the caller's flag, which must outlive the guard.
    bool &flag;
    bool saved;
};
} // namespace

// --- Construction -----------------------------------------------------------

void MainWindow::buildPages(QSplashScreen *splash)
{
    // One set of models serves the lists of all pages. It is made first because building a page
    // needs it.
    catalogueModels = new CatalogueModels(this);
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        showSplashMessage(splash, QStringLiteral("creating page %1").arg(p + 1));
        auto *page = new QWidget();
        // Added to the tab widget before it is filled, so the style sheet is
        // resolved once for the finished page instead of again on reparenting.
        const int tab = ui->tabWidget->addTab(page, QString());
        ui->tabWidget->setTabToolTip(tab, QString::fromLatin1(kPageTabToolTip));
        // Each page's widgets live in an allocation of their own. gridLocations keeps their
        // address, which stays the same when tabMoved rotates the array.
        pages[std::size_t(p)] = std::make_unique<PageWidgets>();
        PageWidgets::build(*pages[std::size_t(p)], page, facadeLabels[std::size_t(p)],
                           facadePicture, columnLabels, rowLabels, *catalogueModels);
        // Follows build, which creates the widgets that are registered and connected here.
        registerPageWidgets(*pages[std::size_t(p)]);
        connect(facadeLabels[std::size_t(p)], &QClickLabel::clicked, this,
                &MainWindow::onLinkClicked);
    }
}

void MainWindow::registerPageWidgets(PageWidgets &w)
{
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        // The location names the page by pointer, not by number, because dragging a tab changes
        // the number. pageIndexOf finds the current one when a slot needs it.
        auto add = [&](QObject *widget, int row) { gridLocations.insert(widget, {&w, row, c}); };
        add(w.knobGlobal[c], PageWidgets::RowKnobGlobal);
        add(w.knobBlock[c], PageWidgets::RowKnobBlock);
        add(w.knobParam[c], PageWidgets::RowKnobParam);
        add(w.switchGlobal[c], PageWidgets::RowSwitchGlobal);
        add(w.clickAction[c], PageWidgets::RowClickAction);
        add(w.switchBlock[c], PageWidgets::RowSwitchBlock);
        add(w.switchParam[c], PageWidgets::RowSwitchParam);
        add(w.longPress[c], PageWidgets::RowLongPress);
        add(w.doubleClick[c], PageWidgets::RowDoubleClick);

        connect(w.knobGlobal[c], &QCheckBox::toggled, this, &MainWindow::onCheckToggled);
        connect(w.switchGlobal[c], &QCheckBox::toggled, this, &MainWindow::onCheckToggled);
        // Knob and switch lists share a slot, which tells them apart by the registered row.
        for (QComboBox *list : {w.knobBlock[c], w.switchBlock[c]})
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &MainWindow::comboBlocksIndexChanged);
        for (QComboBox *list : {w.knobParam[c], w.switchParam[c]})
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &MainWindow::comboParamsIndexChanged);
        for (QComboBox *list : {w.clickAction[c], w.longPress[c], w.doubleClick[c]})
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &MainWindow::comboActionsIndexChanged);
    }
}

void MainWindow::buildCornerWidgets()
{
    // Bottom left: page mapping.
    auto *mapping = new QWidget(ui->tabWidget);
    auto *mappingLayout = new QVBoxLayout(mapping);
    mappingLayout->setContentsMargins(0, 0, 0, 0);
    pageMappingCheck = new QCheckBox(QString::fromLatin1(kPageMappingText), mapping);
    editMappingButton = new QPushButton(QString::fromLatin1(kEditMappingText), mapping);
    mappingLayout->addWidget(pageMappingCheck);
    mappingLayout->addWidget(editMappingButton);
    mapping->setToolTip(QString::fromLatin1(kPageMappingToolTip));
    ui->tabWidget->setCornerWidget(mapping, Qt::BottomLeftCorner);
    // The button follows the box directly, even while handlersArmed is false. Writing the option
    // to the record is left to onCheckMappingToggled, which does test the flag.
    connect(pageMappingCheck, &QCheckBox::toggled, editMappingButton, &QWidget::setVisible);
    connect(pageMappingCheck, &QCheckBox::toggled, this, &MainWindow::onCheckMappingToggled);
    connect(editMappingButton, &QPushButton::pressed, this, &MainWindow::editMapping);

    // Bottom right: page count and CC channel.
    auto *lists = new QWidget(ui->tabWidget);
    auto *listsLayout = new QHBoxLayout(lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    auto addNumberList = [&](const char *label, const char *toolTip) {
        auto *group = new QWidget(lists);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->addWidget(new QLabel(QString::fromLatin1(label), group));
        auto *list = new QComboBox(group);
        // Each item carries its number as data, and the slots read that instead of the index:
        // index 0 stands for 1 and index 15 for 16.
        for (int n = kFirstNumber; n <= kLastNumber; ++n)
            list->addItem(QString::number(n), n);
        groupLayout->addWidget(list);
        group->setToolTip(QString::fromLatin1(toolTip));
        listsLayout->addWidget(group);
        return list;
    };
    pageCountCombo = addNumberList(kPageCountText, kPageCountToolTip);
    ccChannelCombo = addNumberList(kCcChannelText, kCcChannelToolTip);
    ui->tabWidget->setCornerWidget(lists, Qt::BottomRightCorner);
    // Connected only after the lists are filled. The first item added to an empty combo box
    // becomes current and emits the signal, which would write a page count of 1 to the record.
    connect(pageCountCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::onPageCountChanged);
    connect(ccChannelCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::onCCChannelChanged);
}

// --- Refresh ----------------------------------------------------------------

void MainWindow::setListEnabled(QWidget *list, bool enabled)
{
    // A refresh passes here for several lists in every column of every page; leaving early spares
    // those that keep their state the cost of a new style pass.
    if (list->isEnabled() == enabled)
        return;
    list->setEnabled(enabled);
    // The style sheet's rule for disabled lists takes effect only once the
    // style is applied again.
    list->style()->unpolish(list);
    list->style()->polish(list);
}

void MainWindow::fillParameterList(QComboBox *list, uint8_t block, int selectParam)
{
    HandlersDisarmed disarmed(handlersArmed);
    // A new model changes the current index. Without the blocker and the cleared flag,
    // comboParamsIndexChanged could take that for a choice by the user and overwrite the parameter
    // in the record.
    const QSignalBlocker blocker(list);
    list->setModel(catalogueModels->parameterModel(block));
    setListEnabled(list, CatalogueLists::parameterListEnabled(block));
    // Comes after setModel, since the value is looked up in the model the list has at that moment.
    selectData(list, selectParam);
}

// Looks at the menu action, not at the record, for whether to number pages, so ShowConfig sets the
// action before it refreshes the titles. With numbering on, page index 2 named Lead gives
// "3-Lead".
QString MainWindow::pageTitle(int page) const
{
    const QString name = PageOperations::pageName(config, page);
    if (ui->actionNumber_pages->isChecked())
        return QStringLiteral("%1-%2").arg(page + 1).arg(name);
    return name;
}

void MainWindow::refreshPageTitles()
{
    QTabBar *bar = ui->tabWidget->tabBar();
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        ui->tabWidget->setTabText(p, pageTitle(p));
        // Pages beyond the page count are shown in dark grey, though their own colour stays in the
        // record. With a count of 4, tabs 0 to 3 are coloured and 4 to 15 are grey.
        bar->setTabTextColor(p,
                             p < config.pageCount() ? Rgb565::toColor(config.pageColors[p])
                                                    : QColor(Qt::darkGray));
    }
}

// Fills column c of page p from the record. The caller must have cleared handlersArmed, because
// selecting items and ticking boxes here emits the same signals as a user's change.
void MainWindow::showColumn(int p, int c)
{
    PageWidgets &w = *pages[std::size_t(p)];
    const bool globalKnob = config.option(OptionBits::kGlobalKnobBase + c);
    const bool globalSwitch = config.option(OptionBits::kGlobalSwitchBase + c);
    // The switch's block and parameter lists can be edited only while its click action is the
    // block/parameter one; with another action they still show the stored values but are disabled.
    const bool clickDrivesSwitch = config.clickActions[c] == Catalogue::kBlockParamAction;

    // A global column shows the entry of page 0 on every page. The page's own entry is left in the
    // record and shows again once the column is no longer global.
    const ControlAssignment &knob = config.pages[globalKnob ? 0 : p].controls[c];
    selectData(w.knobBlock[c], knob.block);
    if (knob.block >= kFirstBlockWithParameters && knob.block < ConfigLayout::kNoBlock)
        fillParameterList(w.knobParam[c], knob.block, knob.param);
    else
        fillParameterList(w.knobParam[c], ConfigLayout::kNoBlock, -1);

    // Knobs and switches share the controls array: the switch of column c is at kSwitchEntryBase +
    // c.
    const ControlAssignment &sw
        = config.pages[globalSwitch ? 0 : p].controls[ConfigLayout::kSwitchEntryBase + c];
    selectData(w.switchBlock[c], sw.block);
    if (sw.block >= kFirstBlockWithParameters && sw.block < ConfigLayout::kNoBlock) {
        fillParameterList(w.switchParam[c], sw.block, sw.param);
        // Must follow fillParameterList, which has just enabled or disabled the list by its block
        // alone.
        if (!clickDrivesSwitch)
            setListEnabled(w.switchParam[c], false);
    } else {
        fillParameterList(w.switchParam[c], ConfigLayout::kNoBlock, -1);
    }
    setListEnabled(w.switchBlock[c], clickDrivesSwitch);

    selectData(w.clickAction[c], config.clickActions[c]);
    selectData(w.doubleClick[c], config.doubleClickActions[c]);
    selectData(w.longPress[c], config.longPressActions[c]);

    w.knobGlobal[c]->setChecked(globalKnob);
    w.switchGlobal[c]->setChecked(globalSwitch);
}

// A valid column number refreshes that column on every page; another value, such as -1, refreshes
// all columns. The window-level parts, the header colours and the tab titles are updated either
// way.
void MainWindow::ShowConfig(int indexOnly)
{
    HandlersDisarmed disarmed(handlersArmed);

    // Window-level parts.
    const bool mapping = config.option(OptionBits::kPageMappingEnabled);
    pageMappingCheck->setChecked(mapping);
    ui->actionExit_alt_knob_with_click->setChecked(
        config.option(OptionBits::kExitAltKnobWithClick));
    // Set here as well because toggled is not emitted when the box already had this state.
    editMappingButton->setVisible(mapping);
    ui->actionNumber_pages->setChecked(config.numberPages());
    selectData(ccChannelCombo, config.ccChannel());
    // The page count and CC channel slots do not test handlersArmed. If this changes the index,
    // onPageCountChanged writes the same count back, sets modified and calls ShowConfig again.
    // That inner call finds the index already right, so it goes no deeper. Callers that want
    // modified to be false clear it after ShowConfig.
    selectData(pageCountCombo, config.pageCount());
    ui->actionOffline_at_startup->setChecked(config.option(OptionBits::kOfflineAtStartup));
    ui->actionAutomatic_instance_selection->setChecked(
        config.option(OptionBits::kAutomaticInstance));
    ui->actionScreenSaver_when_put_Offline->setChecked(
        config.option(OptionBits::kScreenSaverWhenOffline));

    // Column header colours: the knob groups and the switches.
    const QColor groupColors[]
        = {Rgb565::toColor(config.displayColor(0)), Rgb565::toColor(config.displayColor(1)),
           Rgb565::toColor(config.displayColor(2))};
    // Column 4 gives group 0, column 7 group 1 and column 8 group 2.
    auto groupOf = [](int column) {
        constexpr int kFirstGroupEnd = 5; // columns 0..4
        constexpr int kSecondGroupEnd = 8; // columns 5..7, then the switches
        return column < kFirstGroupEnd ? 0 : column < kSecondGroupEnd ? 1 : 2;
    };

    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        PageWidgets &w = *pages[std::size_t(p)];
        for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
            QTableWidgetItem *header = w.grid->horizontalHeaderItem(c);
            const QColor color = groupColors[groupOf(c)];
            // The text colour is derived from the background, so comparing the background is
            // enough to tell whether either has to change.
            if (header->background().color() != color) {
                header->setBackground(color);
                header->setForeground(inverse(color));
            }
        }
        if (indexOnly >= 0 && indexOnly < ConfigLayout::kColumnCount) {
            showColumn(p, indexOnly);
        } else {
            for (int c = 0; c < ConfigLayout::kColumnCount; ++c)
                showColumn(p, c);
        }
    }
    refreshPageTitles();

    style()->unpolish(this);
    style()->polish(this);
}

// --- Writing slots ----------------------------------------------------------

int MainWindow::pageIndexOf(const PageWidgets *widgets) const
{
    // Searched anew each time, since tabMoved changes the order. The slots take -1 to mean that
    // the sender belongs to no page, and write nothing.
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        if (pages[std::size_t(p)].get() == widgets)
            return p;
    return -1;
}

// Works only inside a slot that a signal has called; otherwise sender() is null and the location
// is empty. A widget that was not registered gives an empty location too. The class test is what
// allows the callers to cast the sender to a combo box.
MainWindow::GridLocation MainWindow::locateGridSender(const char *expectedClass) const
{
    const QObject *from = sender();
    if (!from || !from->inherits(expectedClass))
        return {};
    return gridLocations.value(from);
}

// Finds the record entry that the sending list edits. knobRow is the row where the calling slot's
// knob list sits; a list in another row is taken as the switch's. If the sender is unknown the
// target is empty, and callers test its entry for null.
MainWindow::AssignmentTarget MainWindow::assignmentOfSender(int knobRow)
{
    const GridLocation at = locateGridSender("QComboBox");
    const int p = pageIndexOf(at.widgets);
    if (p < 0)
        return {};
    AssignmentTarget target;
    target.widgets = at.widgets;
    target.column = at.column;
    target.knob = at.row == knobRow;
    // A global column is always taken from (and written to) page 1.
    target.global = config.option(target.knob ? OptionBits::kGlobalKnobBase + at.column
                                              : OptionBits::kGlobalSwitchBase + at.column);
    // Points into the record itself, so what the slot assigns through it changes the configuration
    // at once.
    target.entry
        = &config.pages[target.global ? 0 : p]
               .controls[target.knob ? at.column : ConfigLayout::kSwitchEntryBase + at.column];
    target.list = static_cast<QComboBox *>(sender());
    return target;
}

void MainWindow::comboBlocksIndexChanged(int index)
{
    if (!handlersArmed || index < 0)
        return;
    const AssignmentTarget target = assignmentOfSender(PageWidgets::RowKnobBlock);
    if (!target.entry)
        return;
    const int c = target.column;
    target.entry->block = uint8_t(target.list->itemData(index, Qt::UserRole).toInt());
    // The old parameter number belonged to the previous block, so the new block starts at
    // parameter 0.
    target.entry->param = 0;
    // In a global column the entry of page 0 has changed and all pages show it, so the column is
    // redrawn everywhere. Otherwise only the parameter list beside this block list needs new
    // contents.
    if (target.global)
        ShowConfig(c);
    else
        fillParameterList(target.knob ? target.widgets->knobParam[c]
                                      : target.widgets->switchParam[c],
                          target.entry->block, target.entry->param);
    modified = true;
}

void MainWindow::comboParamsIndexChanged(int index)
{
    if (!handlersArmed || index < 0)
        return;
    const AssignmentTarget target = assignmentOfSender(PageWidgets::RowKnobParam);
    if (!target.entry)
        return;
    target.entry->param = uint16_t(target.list->itemData(index, Qt::UserRole).toInt());
    // The other pages show the same entry of page 0 and have to follow.
    if (target.global)
        ShowConfig(target.column);
    modified = true;
}

void MainWindow::comboActionsIndexChanged(int index)
{
    if (!handlersArmed || index < 0)
        return;
    const GridLocation at = locateGridSender("QComboBox");
    if (pageIndexOf(at.widgets) < 0)
        return;
    // Actions are stored by column alone, not by page, so a change made on one page holds for all
    // of them.
    const int c = at.column;
    auto *list = static_cast<QComboBox *>(sender());
    const uint8_t action = uint8_t(list->itemData(index, Qt::UserRole).toInt());
    switch (at.row) {
    case PageWidgets::RowClickAction:
        config.clickActions[c] = action;
        // Index 0 is "Block/Param", which leaves the global option as it is.
        if (index > 0) {
            // A switch with its own action does the same on every page.
            config.setOption(OptionBits::kGlobalSwitchBase + c, true);
            // The guard lasts to the end of this block and keeps the other pages' lists from
            // calling this slot again for each index set here.
            HandlersDisarmed disarmed(handlersArmed);
            for (const auto &page : pages)
                page->clickAction[c]->setCurrentIndex(index);
        }
        break;
    case PageWidgets::RowLongPress:
        config.longPressActions[c] = action;
        break;
    case PageWidgets::RowDoubleClick:
        config.doubleClickActions[c] = action;
        break;
    default:
        return;
    }
    ShowConfig(c);
    modified = true;
}

void MainWindow::onCheckToggled(bool checked)
{
    if (!handlersArmed)
        return;
    const GridLocation at = locateGridSender("QCheckBox");
    if (pageIndexOf(at.widgets) < 0)
        return;
    const int c = at.column;
    // Only the option bit changes. The entries of the other pages are kept, so clearing the box
    // brings their own assignments back.
    if (at.row == PageWidgets::RowKnobGlobal) {
        config.setOption(OptionBits::kGlobalKnobBase + c, checked);
    } else if (checked) {
        config.setOption(OptionBits::kGlobalSwitchBase + c, true);
    } else {
        // Cleared before the lists are reset, because the slot they trigger refreshes the column
        // and must already see it as not global. The first list that changes runs that slot with
        // handlersArmed still true. It stores the action and sets the lists of all pages to it, so
        // the rest of the loop normally finds them at index 0 and emits nothing.
        config.setOption(OptionBits::kGlobalSwitchBase + c, false);
        // A switch that is no longer global drives its own block again: the
        // click lists go back to "Block/Param" through their own slot.
        for (const auto &page : pages)
            page->clickAction[c]->setCurrentIndex(0);
    }
    ShowConfig(c);
    modified = true;
}

void MainWindow::onCheckMappingToggled(bool checked)
{
    if (!handlersArmed)
        return;
    const QObject *from = sender();
    if (!from || !from->inherits("QCheckBox"))
        return;
    config.setOption(OptionBits::kPageMappingEnabled, checked);
    modified = true;
}

void MainWindow::onPageCountChanged(int index)
{
    // An index of -1 means the record holds a count the list does not offer;
    // nothing is written then.
    if (index < 0)
        return;
    // The number comes from the item's data: index 3 writes a count of 4.
    config.setPageCount(uint8_t(pageCountCombo->itemData(index).toInt()));
    modified = true;
    // Tabs beyond the new count turn grey, and those now within it get their colour back.
    ShowConfig(-1);
}

void MainWindow::onCCChannelChanged(int index)
{
    // No selection means the record holds a channel the list does not offer, and it is left alone.
    if (index < 0)
        return;
    config.setCcChannel(ccChannelCombo->itemData(index).toInt());
    modified = true;
}

void MainWindow::onNumberPagesChanged()
{
    modified = true;
    // The record must be written before ShowConfig, which sets the action from it and would
    // otherwise undo the user's choice.
    config.setNumberPages(ui->actionNumber_pages->isChecked());
    ShowConfig(-1);
}

// The page editor: 16 page tabs whose grids show the record; every change
// made in them goes through the document, and they show every change the
// document tells.

#include "pageeditor.h"

#include "config/catalogue.h"
#include "config/cataloguelists.h"
#include "config/configdocument.h"
#include "config/gridlabels.h"
#include "config/pageoperations.h"
#include "config/rgb565.h"
#include "dialogs/ccolorsdialog.h"
#include "dialogs/qclicklabel.h"
#include "dialogs/resourcepictures.h"
#include "editor/cataloguemodels.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const char *const kPageTabToolTip
    = QT_TRANSLATE_NOOP("PageEditor",
                        "You can reorder pages by drag'n drop\nDouble-click a page "
                        "name to rename it.\nContext-menu is available on page "
                        "labels.");
const char *const kPageMappingText = QT_TRANSLATE_NOOP("PageEditor", "Page mapping  ");
const char *const kEditMappingText = QT_TRANSLATE_NOOP("PageEditor", "Edit mapping");
const char *const kPageMappingToolTip
    = QT_TRANSLATE_NOOP("PageEditor",
                        "Page Mapping : If enabled, each AxeFx preset recall will "
                        "also recall automatically a page on the TALOX");
const char *const kPageCountText = QT_TRANSLATE_NOOP("PageEditor", "Page Count");
const char *const kPageCountToolTip
    = QT_TRANSLATE_NOOP("PageEditor", "How many pages do you use ?");
const char *const kCcChannelText = QT_TRANSLATE_NOOP("PageEditor", "CC channel");
const char *const kCcChannelToolTip = QT_TRANSLATE_NOOP("PageEditor", "MIDI CC channel");
// The tab bar's scroll buttons as Qt names them (context and texts of Qt's
// own translation, not the editor's).
const char kQtTabBarContext[] = "QTabBar";
struct QtTabBarText
{
    const char *objectName;
    const char *accessibleName;
};
const QtTabBarText kTabBarScrollButtons[]
    = {{"ScrollLeftButton", "Scroll Left"}, {"ScrollRightButton", "Scroll Right"}};
constexpr int kFirstNumber = 1;
constexpr int kLastNumber = 16;
// Blocks 98..254 can have parameters (tempo, MIDI CC and the AxeFx blocks).
constexpr int kFirstBlockWithParameters = Catalogue::kTempoBlock;

// Makes the item whose data equals `value` current; no selection when none.
void selectData(QComboBox *list, int value)
{
    list->setCurrentIndex(list->findData(value, Qt::UserRole, Qt::MatchExactly));
}

// selectData() for a list of the grid while it shows the record: the slots
// its signals reach ignore a refresh, so the signals are not sent at all.
void showData(QComboBox *list, int value)
{
    const QSignalBlocker blocker(list);
    selectData(list, value);
}

void setListEnabled(QWidget *list, bool enabled)
{
    if (list->isEnabled() == enabled)
        return;
    list->setEnabled(enabled);
    // The style sheet's rule for disabled lists takes effect only once the
    // style is applied again. Polishing drops what the style had resolved for
    // the list and resolves it anew; unpolishing first painted the same
    // pixels at nearly twice the cost.
    list->style()->polish(list);
}

// Saves the handlers flag, clears it and restores it on leaving.
class HandlersDisarmed
{
public:
    explicit HandlersDisarmed(bool &flag)
        : flag(flag)
        , saved(flag)
    {
        flag = false;
    }
    ~HandlersDisarmed() { flag = saved; }
    HandlersDisarmed(const HandlersDisarmed &) = delete;
    HandlersDisarmed &operator=(const HandlersDisarmed &) = delete;

private:
    bool &flag;
    bool saved;
};
} // namespace

PageEditor::PageEditor(ConfigDocument &document, QTabWidget *tabs, const RecordActions &actions,
                       QObject *parent)
    : QObject(parent)
    , document(document)
    , tabs(tabs)
    , actions(actions)
    , facadePicture(ResourcePictures::pixmap(QString::fromLatin1(ResourcePictures::kFacade)))
{
    setObjectName(QStringLiteral("pageEditor"));
    for (auto &label : facades) {
        label = new QClickLabel(tabs);
        // Shown by its page once the page's grid is built.
        label->hide();
    }
    columns = GridLabels::columns();
    rows = GridLabels::rows();
    buildCornerWidgets();
    connect(&document, &ConfigDocument::changed, this, &PageEditor::onDocumentChanged);
}

PageEditor::~PageEditor() = default;

const ConfigRecord &PageEditor::config() const
{
    return document.record();
}

// --- Construction -----------------------------------------------------------

void PageEditor::buildPages(const std::function<void(int)> &pageStarted)
{
    handlersArmed = false;
    catalogueModels = new CatalogueModels(this);
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        if (pageStarted)
            pageStarted(p + 1);
        // Added to the tab widget before it is filled, so the style sheet is
        // resolved once for the finished page instead of again on reparenting.
        const int tab = tabs->addTab(new QWidget(), QString());
        tabs->setTabToolTip(tab, tr(kPageTabToolTip));
    }
    // The tab's page is switched to before this is told; its grid is built
    // before the page is painted.
    connect(tabs, &QTabWidget::currentChanged, this, &PageEditor::ensurePageBuilt);
    // Connected before any command that moves the page in the record: the
    // widgets are in their new places when the record follows.
    connect(tabs->tabBar(), &QTabBar::tabMoved, this, &PageEditor::movePageWidgets);
    ensurePageBuilt(tabs->currentIndex());
}

PageWidgets &PageEditor::page(int index) const
{
    // Building a page changes no state that a reader of the page could see
    // otherwise: it shows the record as it is.
    const_cast<PageEditor *>(this)->ensurePageBuilt(index);
    return *pages[std::size_t(index)];
}

void PageEditor::ensurePageBuilt(int index)
{
    if (index < 0 || index >= ConfigLayout::kPageCount)
        return;
    if (pages[std::size_t(index)]) {
        if (pagesBehind[std::size_t(index)]) {
            HandlersDisarmed disarmed(handlersArmed);
            showPage(index);
        }
        return;
    }
    HandlersDisarmed disarmed(handlersArmed);
    QWidget *pageWidget = tabs->widget(index);
    // Filled while hidden, so the new grid is laid out and shown at once
    // rather than child by child.
    const bool wasVisible = pageWidget->isVisible();
    if (wasVisible)
        pageWidget->hide();
    QClickLabel *facade = facades[std::size_t(index)];
    auto widgets = std::make_unique<PageWidgets>();
    PageWidgets::build(*widgets, pageWidget, facade, facadePicture, columns, rows,
                       *catalogueModels);
    facade->show();
    registerPageWidgets(*widgets);
    connect(facade, &QClickLabel::clicked, this, &PageEditor::facadeClicked);
    pages[std::size_t(index)] = std::move(widgets);
    showPage(index);
    if (wasVisible)
        pageWidget->show();
}

void PageEditor::registerPageWidgets(PageWidgets &w)
{
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        auto add = [&](QWidget *widget, int row) {
            gridLocations.insert(widget, {&w, row, c});
            // A right click goes on to the grid, which offers the column's
            // commands.
            widget->setContextMenuPolicy(Qt::NoContextMenu);
        };
        add(w.knobGlobal[c], PageWidgets::RowKnobGlobal);
        add(w.knobBlock[c], PageWidgets::RowKnobBlock);
        add(w.knobParam[c], PageWidgets::RowKnobParam);
        add(w.switchGlobal[c], PageWidgets::RowSwitchGlobal);
        add(w.clickAction[c], PageWidgets::RowClickAction);
        add(w.switchBlock[c], PageWidgets::RowSwitchBlock);
        add(w.switchParam[c], PageWidgets::RowSwitchParam);
        add(w.longPress[c], PageWidgets::RowLongPress);
        add(w.doubleClick[c], PageWidgets::RowDoubleClick);

        connect(w.knobGlobal[c], &QCheckBox::toggled, this, &PageEditor::onCheckToggled);
        connect(w.switchGlobal[c], &QCheckBox::toggled, this, &PageEditor::onCheckToggled);
        for (QComboBox *list : {w.knobBlock[c], w.switchBlock[c]})
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &PageEditor::comboBlocksIndexChanged);
        for (QComboBox *list : {w.knobParam[c], w.switchParam[c]})
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &PageEditor::comboParamsIndexChanged);
        for (QComboBox *list : {w.clickAction[c], w.longPress[c], w.doubleClick[c]})
            connect(list, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &PageEditor::comboActionsIndexChanged);
    }
    w.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w.grid, &QWidget::customContextMenuRequested, this,
            [this, &w](const QPoint &pos) { onGridMenuRequested(w, pos); });
}

void PageEditor::onGridMenuRequested(const PageWidgets &widgets, const QPoint &viewportPos)
{
    const int p = pageIndexOf(&widgets);
    const int column = widgets.grid->columnAt(viewportPos.x());
    const int row = widgets.grid->rowAt(viewportPos.y());
    if (p < 0 || column < 0 || row < 0)
        return;
    emit controlMenuRequested(p, column, row < PageWidgets::RowSwitchGlobal,
                              widgets.grid->viewport()->mapToGlobal(viewportPos));
}

bool PageEditor::locateControl(const QObject *widget, int *page, int *column, bool *knob) const
{
    const auto found = gridLocations.constFind(widget);
    if (found == gridLocations.cend())
        return false;
    const int p = pageIndexOf(found.value().widgets);
    if (p < 0)
        return false;
    *page = p;
    *column = found.value().column;
    *knob = found.value().row < PageWidgets::RowSwitchGlobal;
    return true;
}

void PageEditor::buildCornerWidgets()
{
    // Bottom left: page mapping.
    auto *mapping = new QWidget(tabs);
    auto *mappingLayout = new QVBoxLayout(mapping);
    mappingLayout->setContentsMargins(0, 0, 0, 0);
    pageMappingCheck = new QCheckBox(mapping);
    pageMappingCheck->setObjectName(QStringLiteral("pageMappingCheck"));
    editMappingButton = new QPushButton(mapping);
    editMappingButton->setObjectName(QStringLiteral("editMappingButton"));
    mappingLayout->addWidget(pageMappingCheck);
    mappingLayout->addWidget(editMappingButton);
    tabs->setCornerWidget(mapping, Qt::BottomLeftCorner);
    connect(pageMappingCheck, &QCheckBox::toggled, editMappingButton, &QWidget::setVisible);
    connect(pageMappingCheck, &QCheckBox::toggled, this, &PageEditor::onCheckMappingToggled);
    connect(editMappingButton, &QPushButton::pressed, this, &PageEditor::editMappingRequested);

    // Bottom right: page count and CC channel.
    auto *lists = new QWidget(tabs);
    auto *listsLayout = new QHBoxLayout(lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    auto addNumberList = [&](const char *name) {
        auto *group = new QWidget(lists);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->addWidget(new QLabel(group));
        auto *list = new QComboBox(group);
        list->setObjectName(QString::fromLatin1(name));
        for (int n = kFirstNumber; n <= kLastNumber; ++n)
            list->addItem(QString::number(n), n);
        groupLayout->addWidget(list);
        listsLayout->addWidget(group);
        return list;
    };
    pageCountCombo = addNumberList("pageCountList");
    ccChannelCombo = addNumberList("ccChannelList");
    tabs->setCornerWidget(lists, Qt::BottomRightCorner);
    setCornerTexts();
    connect(pageCountCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PageEditor::onPageCountChanged);
    connect(ccChannelCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PageEditor::onCCChannelChanged);
}

void PageEditor::setCornerTexts()
{
    pageMappingCheck->setText(tr(kPageMappingText));
    editMappingButton->setText(tr(kEditMappingText));
    pageMappingCheck->parentWidget()->setToolTip(tr(kPageMappingToolTip));
    // Each list sits in a group of its own under its label.
    const auto setGroupTexts = [](QComboBox *list, const char *label, const char *toolTip) {
        QWidget *group = list->parentWidget();
        group->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->setText(tr(label));
        group->setToolTip(tr(toolTip));
    };
    setGroupTexts(pageCountCombo, kPageCountText, kPageCountToolTip);
    setGroupTexts(ccChannelCombo, kCcChannelText, kCcChannelToolTip);
}

void PageEditor::retranslate()
{
    columns = GridLabels::columns();
    rows = GridLabels::rows();
    for (int tab = 0; tab < tabs->count(); ++tab)
        tabs->setTabToolTip(tab, tr(kPageTabToolTip));
    // Qt names the tab bar's scroll buttons once, when it builds them; the
    // names are Qt's own texts, in Qt's translation.
    for (const QtTabBarText &button : kTabBarScrollButtons)
        if (auto *scroll = tabs->tabBar()->findChild<QToolButton *>(
                QString::fromLatin1(button.objectName), Qt::FindDirectChildrenOnly))
            scroll->setAccessibleName(
                QCoreApplication::translate(kQtTabBarContext, button.accessibleName));
    setCornerTexts();
    for (const auto &widgets : pages)
        if (widgets)
            widgets->retranslate(columns, rows);
}

// --- Refresh ----------------------------------------------------------------

void PageEditor::fillParameterList(QComboBox *list, uint8_t block, int selectParam, bool usable)
{
    HandlersDisarmed disarmed(handlersArmed);
    const QSignalBlocker blocker(list);
    list->setModel(catalogueModels->parameterModel(block, gridLocations.value(list).column));
    setListEnabled(list, usable && CatalogueLists::parameterListEnabled(block));
    selectData(list, selectParam);
}

QString PageEditor::pageTitle(int page) const
{
    return PageOperations::pageTitle(document.record(), page);
}

void PageEditor::refreshPageTitle(int page)
{
    // Every new text lays the whole tab bar out again: only a changed one is
    // set.
    const QString title = pageTitle(page);
    if (tabs->tabText(page) != title)
        tabs->setTabText(page, title);
}

void PageEditor::setPageTextColor(int page, const QColor &color)
{
    QTabBar *bar = tabs->tabBar();
    if (bar->tabTextColor(page) != color)
        bar->setTabTextColor(page, color);
}

void PageEditor::refreshPageTitles()
{
    // A new text leaves the tab bar to be laid out again, which a colour
    // then does at once: every text first, so that happens once.
    const ConfigRecord &record = document.record();
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        refreshPageTitle(p);
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        setPageTextColor(p,
                         p < record.pageCount() ? Rgb565::toColor(record.pageColors[p])
                                                : QColor(Qt::darkGray));
}

void PageEditor::paintColumnHeaders()
{
    for (const auto &page : pages)
        if (page)
            paintColumnHeaders(*page);
}

void PageEditor::paintColumnHeaders(PageWidgets &page)
{
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        QTableWidgetItem *header = page.grid->horizontalHeaderItem(c);
        const QColor color = CColorsDialog::columnHeaderBackground(document.record(), c);
        if (header->background().color() != color) {
            header->setBackground(color);
            header->setForeground(CColorsDialog::headerTextColor(color));
        }
    }
}

void PageEditor::showColumn(int p, int c)
{
    PageWidgets &w = *pages[std::size_t(p)];
    const ConfigRecord &record = config();
    const bool globalKnob = record.option(OptionBits::kGlobalKnobBase + c);
    const bool globalSwitch = record.option(OptionBits::kGlobalSwitchBase + c);
    const bool clickDrivesSwitch = record.clickActions[c] == Catalogue::kBlockParamAction;

    const ControlAssignment &knob = record.pages[globalKnob ? 0 : p].controls[c];
    showData(w.knobBlock[c], knob.block);
    if (knob.block >= kFirstBlockWithParameters && knob.block < ConfigLayout::kNoBlock)
        fillParameterList(w.knobParam[c], knob.block, knob.param);
    else
        fillParameterList(w.knobParam[c], ConfigLayout::kNoBlock, -1);

    const ControlAssignment &sw
        = record.pages[globalSwitch ? 0 : p].controls[ConfigLayout::kSwitchEntryBase + c];
    showData(w.switchBlock[c], sw.block);
    // Enabled or not at once: every change of state costs a re-polish.
    if (sw.block >= kFirstBlockWithParameters && sw.block < ConfigLayout::kNoBlock)
        fillParameterList(w.switchParam[c], sw.block, sw.param, clickDrivesSwitch);
    else
        fillParameterList(w.switchParam[c], ConfigLayout::kNoBlock, -1);
    setListEnabled(w.switchBlock[c], clickDrivesSwitch);

    showData(w.clickAction[c], record.clickActions[c]);
    showData(w.doubleClick[c], record.doubleClickActions[c]);
    showData(w.longPress[c], record.longPressActions[c]);

    w.knobGlobal[c]->setChecked(globalKnob);
    w.switchGlobal[c]->setChecked(globalSwitch);
}

void PageEditor::showPage(int p)
{
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c)
        showColumn(p, c);
    paintColumnHeaders(*pages[std::size_t(p)]);
    pagesBehind[std::size_t(p)] = false;
}

void PageEditor::showWindowParts()
{
    const ConfigRecord &record = config();
    const bool mapping = record.option(OptionBits::kPageMappingEnabled);
    pageMappingCheck->setChecked(mapping);
    actions.exitAltKnobWithClick->setChecked(record.option(OptionBits::kExitAltKnobWithClick));
    editMappingButton->setVisible(mapping);
    actions.numberPages->setChecked(record.numberPages());
    {
        // Their slots write the record and refresh every page again.
        const QSignalBlocker ccChannelBlocker(ccChannelCombo);
        const QSignalBlocker pageCountBlocker(pageCountCombo);
        selectData(ccChannelCombo, record.ccChannel());
        selectData(pageCountCombo, record.pageCount());
    }
    actions.offlineAtStartup->setChecked(record.option(OptionBits::kOfflineAtStartup));
    actions.automaticInstance->setChecked(record.option(OptionBits::kAutomaticInstance));
    actions.screenSaverWhenOffline->setChecked(record.option(OptionBits::kScreenSaverWhenOffline));
}

void PageEditor::showConfig(int indexOnly)
{
    HandlersDisarmed disarmed(handlersArmed);
    showWindowParts();

    // Column header colours: the knob groups and the switches.
    paintColumnHeaders();
    // A page not built yet shows the record when it is built; one behind the
    // record, when it is shown or asked for.
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        if (!pages[std::size_t(p)])
            continue;
        if (indexOnly < 0 || indexOnly >= ConfigLayout::kColumnCount)
            showPage(p);
        else if (!pagesBehind[std::size_t(p)])
            showColumn(p, indexOnly);
    }
    refreshPageTitles();
    repolishWindow();
}

void PageEditor::repolishWindow()
{
    QWidget *window = tabs->window();
    window->style()->unpolish(window);
    window->style()->polish(window);
}

void PageEditor::showConfigCurrentPageFirst()
{
    HandlersDisarmed disarmed(handlersArmed);
    showWindowParts();
    const int current = tabs->currentIndex();
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        if (!pages[std::size_t(p)])
            continue;
        if (p == current)
            showPage(p);
        else
            pagesBehind[std::size_t(p)] = true;
    }
    refreshPageTitles();
    repolishWindow();
}

void PageEditor::showSettings()
{
    showWindowParts();
    paintColumnHeaders();
    refreshPageTitles();
}

void PageEditor::onDocumentChanged(const ConfigChange &change)
{
    HandlersDisarmed disarmed(handlersArmed);
    switch (change.scope) {
    case ConfigChange::Scope::Record:
        showConfigCurrentPageFirst();
        break;
    case ConfigChange::Scope::Page:
        if (change.page == 0) {
            // Page 1 is what the global columns show on every page.
            showConfig(-1);
        } else if (change.page > 0 && change.page < ConfigLayout::kPageCount) {
            if (pages[std::size_t(change.page)] && !pagesBehind[std::size_t(change.page)])
                showPage(change.page);
            refreshPageTitle(change.page);
        }
        break;
    case ConfigChange::Scope::Column:
        if (change.column < 0 || change.column >= ConfigLayout::kColumnCount)
            break;
        if (change.page < 0)
            showConfig(change.column);
        else if (change.page < ConfigLayout::kPageCount && pages[std::size_t(change.page)]
                 && !pagesBehind[std::size_t(change.page)])
            showColumn(change.page, change.column);
        break;
    case ConfigChange::Scope::Titles:
        for (int p = 0; p < ConfigLayout::kPageCount; ++p)
            if (change.page < 0 || p == change.page) {
                refreshPageTitle(p);
                if (change.titleColor.isValid())
                    setPageTextColor(p, change.titleColor);
            }
        break;
    case ConfigChange::Scope::Settings:
        showSettings();
        if (change.titleColor.isValid())
            for (int p = 0; p < ConfigLayout::kPageCount; ++p)
                setPageTextColor(p, change.titleColor);
        break;
    }
}

void PageEditor::movePageWidgets(int from, int to)
{
    if (from < 0 || to < 0 || from >= ConfigLayout::kPageCount || to >= ConfigLayout::kPageCount
        || from == to)
        return;
    // A page's front-panel picture moves with it.
    const auto move = [from, to](auto &items) {
        auto first = items.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    };
    move(pages);
    move(pagesBehind);
    move(facades);
}

std::function<bool(const QObject *, int *, int *, bool *)> PageEditor::controlLocator() const
{
    return [this](const QObject *widget, int *page, int *column, bool *knob) {
        return locateControl(widget, page, column, knob);
    };
}

// --- Writing slots ----------------------------------------------------------

int PageEditor::pageIndexOf(const PageWidgets *widgets) const
{
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        if (pages[std::size_t(p)].get() == widgets)
            return p;
    return -1;
}

PageEditor::GridLocation PageEditor::locateGridSender(const char *expectedClass) const
{
    const QObject *from = sender();
    if (!from || !from->inherits(expectedClass))
        return {};
    return gridLocations.value(from);
}

PageEditor::ListChoice PageEditor::choiceOfSender(int index, int knobRow) const
{
    ListChoice choice;
    if (!handlersArmed || index < 0)
        return choice;
    const GridLocation at = locateGridSender("QComboBox");
    choice.page = pageIndexOf(at.widgets);
    if (choice.page < 0)
        return choice;
    choice.column = at.column;
    choice.knob = at.row == knobRow;
    choice.id = static_cast<const QComboBox *>(sender())->itemData(index, Qt::UserRole).toInt();
    return choice;
}

void PageEditor::comboBlocksIndexChanged(int index)
{
    const ListChoice chosen = choiceOfSender(index, PageWidgets::RowKnobBlock);
    if (chosen.page < 0)
        return;
    const int c = chosen.column;
    // The parameter list then shows the block's parameter 0, which is what
    // the record holds.
    document.setControlBlock(chosen.page, c, chosen.knob, uint8_t(chosen.id),
                             chosen.knob ? tr("Set knob %1 block").arg(c + 1)
                                         : tr("Set switch %1 block").arg(c + 1));
}

void PageEditor::comboParamsIndexChanged(int index)
{
    const ListChoice chosen = choiceOfSender(index, PageWidgets::RowKnobParam);
    if (chosen.page < 0)
        return;
    const int c = chosen.column;
    document.setControlParam(chosen.page, c, chosen.knob, uint16_t(chosen.id),
                             chosen.knob ? tr("Set knob %1 parameter").arg(c + 1)
                                         : tr("Set switch %1 parameter").arg(c + 1));
}

void PageEditor::comboActionsIndexChanged(int index)
{
    if (!handlersArmed || index < 0)
        return;
    const GridLocation at = locateGridSender("QComboBox");
    if (pageIndexOf(at.widgets) < 0)
        return;
    const int c = at.column;
    const auto *list = static_cast<const QComboBox *>(sender());
    const uint8_t action = uint8_t(list->itemData(index, Qt::UserRole).toInt());
    switch (at.row) {
    case PageWidgets::RowClickAction:
        // Any action but "Block/Param" makes the switch global: every page
        // shows it.
        document.setSwitchAction(ConfigDocument::SwitchAction::Click, c, action,
                                 tr("Set switch %1 click action").arg(c + 1));
        break;
    case PageWidgets::RowLongPress:
        document.setSwitchAction(ConfigDocument::SwitchAction::LongPress, c, action,
                                 tr("Set switch %1 long press action").arg(c + 1));
        break;
    case PageWidgets::RowDoubleClick:
        document.setSwitchAction(ConfigDocument::SwitchAction::DoubleClick, c, action,
                                 tr("Set switch %1 double click action").arg(c + 1));
        break;
    default:
        break;
    }
}

void PageEditor::onCheckToggled(bool checked)
{
    if (!handlersArmed)
        return;
    const GridLocation at = locateGridSender("QCheckBox");
    if (pageIndexOf(at.widgets) < 0)
        return;
    const int c = at.column;
    const bool knob = at.row == PageWidgets::RowKnobGlobal;
    // A switch that is no longer global drives its own block again: its
    // click action goes back to "Block/Param".
    QString description;
    if (knob)
        description = checked ? tr("Make knob %1 global").arg(c + 1)
                              : tr("Make knob %1 per page").arg(c + 1);
    else
        description = checked ? tr("Make switch %1 global").arg(c + 1)
                              : tr("Make switch %1 per page").arg(c + 1);
    document.setGlobalColumn(c, knob, checked, description);
}

void PageEditor::onCheckMappingToggled(bool checked)
{
    if (!handlersArmed)
        return;
    const QObject *from = sender();
    if (!from || !from->inherits("QCheckBox"))
        return;
    document.setOption(OptionBits::kPageMappingEnabled, checked,
                       checked ? tr("Turn page mapping on") : tr("Turn page mapping off"));
}

void PageEditor::onPageCountChanged(int index)
{
    // An index of -1 means the record holds a count the list does not offer;
    // nothing is written then. A refresh from the record changes nothing.
    if (index < 0 || !handlersArmed)
        return;
    const int count = pageCountCombo->itemData(index).toInt();
    document.setPageCount(uint8_t(count), tr("Set page count to %1").arg(count));
}

void PageEditor::onCCChannelChanged(int index)
{
    if (index < 0 || !handlersArmed)
        return;
    const int channel = ccChannelCombo->itemData(index).toInt();
    document.setCcChannel(channel, tr("Set CC channel to %1").arg(channel));
}

void PageEditor::setOptionFromUser(int bit, bool on, const QString &description)
{
    // Options act only on a user's change, never while widgets are being
    // refreshed from the record.
    if (!handlersArmed)
        return;
    document.setOption(bit, on, description);
}

void PageEditor::setNumberPages(bool on)
{
    // The menu entry reports the check state that a refresh sets from the
    // record as well: that is no change.
    if (!handlersArmed)
        return;
    document.setOption(OptionBits::kNumberPages, on,
                       on ? tr("Number the pages") : tr("Stop numbering the pages"));
}

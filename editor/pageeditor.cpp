// The page editor: 16 page tabs whose grids show the record; every change
// made in them goes through the document, and they show every change the
// document tells.

#include "pageeditor.h"

#include "config/configdocument.h"
#include "config/pageoperations.h"
#include "config/rgb565.h"
#include "dialogs/qclicklabel.h"
#include "dialogs/resourcepictures.h"
#include "editor/cataloguemodels.h"
#include "editor/pagegridmodel.h"
#include "editor/pagegridview.h"
#include "editor/pagewidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QHeaderView>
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

// Makes the item whose data equals `value` current; no selection when none.
void selectData(QComboBox *list, int value)
{
    list->setCurrentIndex(list->findData(value, Qt::UserRole, Qt::MatchExactly));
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

void PageEditor::preloadPictures()
{
    ResourcePictures::preload(QString::fromLatin1(ResourcePictures::kFacade),
                              PageWidgets::facadePixelHeight());
}

PageEditor::PageEditor(ConfigDocument &document, QTabWidget *tabs, const RecordActions &actions,
                       QObject *parent)
    : QObject(parent)
    , document(document)
    , tabs(tabs)
    , actions(actions)
    , facadePicture(ResourcePictures::pixmap(QString::fromLatin1(ResourcePictures::kFacade),
                                             PageWidgets::facadePixelHeight()))
{
    setObjectName(QStringLiteral("pageEditor"));
    for (auto &label : facades) {
        label = new QClickLabel(tabs);
        // Shown by its page once the page's grid is built.
        label->hide();
        // Reached with Tab, pressed with Space or Enter.
        label->setFocusPolicy(Qt::TabFocus);
    }
    nameFacades();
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
    if (index < 0 || index >= ConfigLayout::kPageCount || pages[std::size_t(index)])
        return;
    HandlersDisarmed disarmed(handlersArmed);
    QWidget *pageWidget = tabs->widget(index);
    // Filled while hidden, so the new grid is laid out and shown at once
    // rather than child by child.
    const bool wasVisible = pageWidget->isVisible();
    if (wasVisible)
        pageWidget->hide();
    QClickLabel *facade = facades[std::size_t(index)];
    auto *model
        = new PageGridModel(document, *catalogueModels, index, !firstBlockSelectorMade, this);
    firstBlockSelectorMade = true;
    auto widgets = std::make_unique<PageWidgets>();
    PageWidgets::build(*widgets, pageWidget, facade, facadePicture, model);
    facade->show();
    connect(facade, &QClickLabel::clicked, this, &PageEditor::facadeClicked);
    PageWidgets &w = *widgets;
    w.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w.grid, &QWidget::customContextMenuRequested, this,
            [this, &w](const QPoint &pos) { onGridMenuRequested(w, pos); });
    pages[std::size_t(index)] = std::move(widgets);
    // Tab reaches the grid right after its page's front panel.
    QWidget::setTabOrder(facade, w.grid);
    nameGrid(index);
    if (wasVisible)
        pageWidget->show();
}

void PageEditor::nameFacades()
{
    for (QClickLabel *label : facades) {
        label->setAccessibleName(tr("Front panel"));
        label->setAccessibleDescription(tr("Opens the maker's web page"));
    }
}

void PageEditor::nameGrid(int page)
{
    const PageWidgets *w = pages[std::size_t(page)].get();
    if (!w)
        return;
    w->grid->setAccessibleName(tr("%1 grid").arg(accessiblePageName(page)));
    w->grid->setAccessibleDescription(
        tr("One column per control; arrow keys move, Space opens a list"));
}

void PageEditor::onGridMenuRequested(const PageWidgets &widgets, const QPoint &viewportPos)
{
    const int p = pageIndexOf(&widgets);
    int column = widgets.grid->columnAt(viewportPos.x());
    int row = widgets.grid->rowAt(viewportPos.y());
    if (column < 0 || row < 0) {
        // The menu key: the cell with the focus.
        const QModelIndex current = widgets.grid->currentIndex();
        column = current.column();
        row = current.row();
    }
    if (p < 0 || column < 0 || row < 0)
        return;
    emit controlMenuRequested(p, column, PageGridModel::isKnobRow(row),
                              widgets.grid->viewport()->mapToGlobal(viewportPos));
}

bool PageEditor::locateControl(const QObject *widget, int *page, int *column, bool *knob) const
{
    const auto *asWidget = qobject_cast<const QWidget *>(widget);
    if (!asWidget)
        return false;
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        const PageWidgets *w = pages[std::size_t(p)].get();
        if (!w || (asWidget != w->grid && !w->grid->isAncestorOf(asWidget)))
            continue;
        const QModelIndex cell = w->grid->cellOf(asWidget);
        if (!cell.isValid()
            || PageGridModel::kindOfRow(cell.row()) == PageGridModel::CellKind::Separator)
            return false;
        *page = p;
        *column = cell.column();
        *knob = PageGridModel::isKnobRow(cell.row());
        return true;
    }
    return false;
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
    pageMappingCheck->setAccessibleDescription(tr(kPageMappingToolTip));
    // Each list sits in a group of its own under its label.
    const auto setGroupTexts = [](QComboBox *list, const char *label, const char *toolTip) {
        QWidget *group = list->parentWidget();
        group->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->setText(tr(label));
        group->setToolTip(tr(toolTip));
        list->setAccessibleName(tr(label).trimmed());
        list->setAccessibleDescription(tr(toolTip));
    };
    setGroupTexts(pageCountCombo, kPageCountText, kPageCountToolTip);
    setGroupTexts(ccChannelCombo, kCcChannelText, kCcChannelToolTip);
}

void PageEditor::retranslate()
{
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
    nameFacades();
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        if (const auto &widgets = pages[std::size_t(p)]) {
            widgets->model->retranslate();
            nameGrid(p);
        }
}

// --- Refresh ----------------------------------------------------------------

QString PageEditor::pageTitle(int page) const
{
    return PageOperations::pageTitle(document.record(), page);
}

void PageEditor::refreshPageTitle(int page)
{
    // Every new text lays the whole tab bar out again: only a changed one is
    // set.
    const QString title = pageTitle(page);
    if (tabs->tabText(page) == title)
        return;
    tabs->setTabText(page, title);
    // What a screen reader says of the page and its cells follows.
    tabs->tabBar()->setAccessibleTabName(page, accessiblePageName(page));
    nameGrid(page);
}

QString PageEditor::accessiblePageName(int page) const
{
    return PageGridModel::accessiblePageName(document.record(), page);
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
            page->model->refreshHeaders();
}

void PageEditor::refreshGrids(int page, int column)
{
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        if (pages[std::size_t(p)] && (page < 0 || p == page))
            pages[std::size_t(p)]->model->refresh(column);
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
    refreshGrids(-1, indexOnly >= 0 && indexOnly < ConfigLayout::kColumnCount ? indexOnly : -1);
    refreshPageTitles();
}

void PageEditor::onDocumentChanged(const ConfigChange &change)
{
    // The grids follow the document themselves (PageGridModel): here the
    // tabs' titles and the parts around the grids.
    HandlersDisarmed disarmed(handlersArmed);
    switch (change.scope) {
    case ConfigChange::Scope::Record:
        showWindowParts();
        refreshPageTitles();
        break;
    case ConfigChange::Scope::Page:
        if (change.page >= 0 && change.page < ConfigLayout::kPageCount)
            refreshPageTitle(change.page);
        break;
    case ConfigChange::Scope::Column:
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
        showWindowParts();
        refreshPageTitles();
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
    move(facades);
    // Each grid shows the page at its tab's new position.
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        if (pages[std::size_t(p)]) {
            pages[std::size_t(p)]->model->setPage(p);
            nameGrid(p);
        }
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

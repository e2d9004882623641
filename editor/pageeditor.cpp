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

#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QHeaderView>
#include <QToolButton>
#include <QTableWidget>

namespace {
const char *const kPageTabToolTip
    = QT_TRANSLATE_NOOP("PageEditor",
                        "You can reorder pages by drag'n drop\nDouble-click a page "
                        "name to rename it.\nContext-menu is available on page "
                        "labels.");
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
} // namespace

void PageEditor::preloadPictures()
{
    ResourcePictures::preload(QString::fromLatin1(ResourcePictures::kFacade),
                              PageWidgets::facadePixelHeight());
}

PageEditor::PageEditor(ConfigDocument &document, QTabWidget *tabs, QObject *parent)
    : QObject(parent)
    , document(document)
    , tabs(tabs)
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
    connect(&document, &ConfigDocument::changed, this, &PageEditor::onDocumentChanged);
}

PageEditor::~PageEditor() = default;

// --- Construction -----------------------------------------------------------

void PageEditor::buildPages(const std::function<void(int)> &pageStarted)
{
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

void PageEditor::showConfig(int indexOnly)
{
    // Column header colours: the knob groups and the switches.
    paintColumnHeaders();
    refreshGrids(-1, indexOnly >= 0 && indexOnly < ConfigLayout::kColumnCount ? indexOnly : -1);
    refreshPageTitles();
}

void PageEditor::onDocumentChanged(const ConfigChange &change)
{
    // The grids follow the document themselves (PageGridModel), and so do
    // the settings around them (PageSettingsBar, RecordOptionActions): here
    // the tabs' titles.
    switch (change.scope) {
    case ConfigChange::Scope::Record:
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

// --- Pages by widget ------------------------------------------------------

int PageEditor::pageIndexOf(const PageWidgets *widgets) const
{
    for (int p = 0; p < ConfigLayout::kPageCount; ++p)
        if (pages[std::size_t(p)].get() == widgets)
            return p;
    return -1;
}

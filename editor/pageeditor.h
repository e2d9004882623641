#pragma once

#include "config/configchange.h"
#include "config/configrecord.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>

#include <array>
#include <functional>
#include <memory>

class CatalogueModels;
class ConfigDocument;
class QClickLabel;
class QTabWidget;
class QWidget;
struct PageWidgets;

// The page tabs: the 16 tabs whose grids show the record, their titles and
// colours, the front-panel pictures above the grids, and where a widget of a
// grid sits. The grids write and follow the document themselves
// (PageGridModel); the tabs' titles follow what the document says has
// changed. The settings around the tabs are PageSettingsBar's, the options in
// the menus RecordOptionActions'.
class PageEditor : public QObject
{
    Q_OBJECT
public:
    // Starts reading the front-panel picture on a worker thread, at the size
    // the pages show it, while the window is built.
    static void preloadPictures();

    PageEditor(ConfigDocument &document, QTabWidget *tabs, QObject *parent = nullptr);
    ~PageEditor() override;

    // Creates the 16 page tabs, telling `pageStarted` the number of each page
    // before its tab is made.
    // Only the current page's grid is built at once: every other grid is
    // built when its tab is first shown or when page() first asks for it.
    // A grid reads the record whenever it paints, so it never falls behind.
    void buildPages(const std::function<void(int)> &pageStarted);

    // Shows the record: every column, or column `indexOnly` of every page.
    void showConfig(int indexOnly = -1);
    QString pageTitle(int page) const;

    // The widgets of the page at tab position `index` (0..15), built first
    // when they are not yet.
    PageWidgets &page(int index) const;
    // Whether the grid of the page at tab position `index` has been built.
    bool isPageBuilt(int index) const { return pages[std::size_t(index)] != nullptr; }
    QClickLabel *facadeLabel(int page) const { return facades[std::size_t(page)]; }

    // Where a grid (its cell with the focus) or a cell's open list sits: the
    // tab position of its page, its column and whether it belongs to the
    // column's knob (rows "Global Knob" to "Knob param") or to its switch.
    // False for any other widget.
    bool locateControl(const QObject *widget, int *page, int *column, bool *knob) const;
    // locateControl() as a function, for those that find controls without
    // knowing the page editor.
    std::function<bool(const QObject *, int *, int *, bool *)> controlLocator() const;

    // Sets the texts of the tabs and the grids again, in the language now
    // shown.
    void retranslate();

signals:
    // The front-panel picture of a page was clicked.
    void facadeClicked();
    // A context menu was asked for over the knob or the switch part of a
    // grid column (at `globalPos` on the screen).
    void controlMenuRequested(int page, int column, bool knob, const QPoint &globalPos);

private:
    // Shows what the document says has changed.
    void onDocumentChanged(const ConfigChange &change);
    // Keeps the widgets in the order of the tabs after a tab moved.
    void movePageWidgets(int from, int to);
    // The column headers painted with the record's display colours.
    void paintColumnHeaders();
    void refreshPageTitles();
    void refreshPageTitle(int page);
    void setPageTextColor(int page, const QColor &color);
    // Builds the grid of the page at tab position `index` when it is not yet
    // built.
    void ensurePageBuilt(int index);
    void onGridMenuRequested(const PageWidgets &widgets, const QPoint &viewportPos);
    // The built grids read the record again: column `column` (every column
    // when -1) of page `page` (every page when -1).
    void refreshGrids(int page, int column);
    // The front panels' names for screen readers, in the language shown.
    void nameFacades();
    void nameGrid(int page);
    // "Page 3 AMP": how a screen reader names a page.
    QString accessiblePageName(int page) const;
    int pageIndexOf(const PageWidgets *widgets) const;

    ConfigDocument &document;
    QTabWidget *tabs;
    QPixmap facadePicture;
    std::array<QClickLabel *, ConfigLayout::kPageCount> facades{};
    std::array<std::unique_ptr<PageWidgets>, ConfigLayout::kPageCount> pages;
    CatalogueModels *catalogueModels = nullptr;
    // The first block list made shows its own order (the catalogue's).
    bool firstBlockSelectorMade = false;
};

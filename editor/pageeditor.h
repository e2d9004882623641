#pragma once

#include "config/configchange.h"
#include "config/configrecord.h"

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class CatalogueModels;
class ConfigDocument;
class QAction;
class QCheckBox;
class QClickLabel;
class QComboBox;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;
struct PageWidgets;

// The page editor: the 16 page tabs whose grids show the record, the
// window-level settings around them (page mapping, page count, CC channel)
// and the options that live in the record. Every change made in them goes
// through the document's setters; the editor shows whatever the document
// says has changed (ConfigDocument::changed), its own changes included, and
// such a refresh never writes back.
class PageEditor : public QObject
{
    Q_OBJECT
public:
    // The menu entries that show options held by the record.
    struct RecordActions
    {
        QAction *numberPages = nullptr;
        QAction *exitAltKnobWithClick = nullptr;
        QAction *offlineAtStartup = nullptr;
        QAction *automaticInstance = nullptr;
        QAction *screenSaverWhenOffline = nullptr;
    };

    PageEditor(ConfigDocument &document, QTabWidget *tabs, const RecordActions &actions,
               QObject *parent = nullptr);
    ~PageEditor() override;

    // Creates the 16 page tabs, telling `pageStarted` the number of each page
    // before its tab is made; the handlers stay disarmed until armHandlers().
    // Only the current page's grid is built at once: every other grid is
    // built, showing the record, when its tab is first shown or when page()
    // first asks for it.
    void buildPages(const std::function<void(int)> &pageStarted);
    void armHandlers() { handlersArmed = true; }
    bool areHandlersArmed() const { return handlersArmed; }

    // Shows the record: every column, or column `indexOnly` of every page.
    void showConfig(int indexOnly = -1);
    // Shows the record like showConfig(-1), the current page's grid at once
    // and every other built grid when it is next shown or asked for through
    // page(): a new record is on screen without waiting for hidden pages.
    void showConfigCurrentPageFirst();
    QString pageTitle(int page) const;

    // The widgets of the page at tab position `index` (0..15), built first
    // when they are not yet.
    PageWidgets &page(int index) const;
    // Whether the grid of the page at tab position `index` has been built.
    bool isPageBuilt(int index) const { return pages[std::size_t(index)] != nullptr; }
    QClickLabel *facadeLabel(int page) const { return facades[std::size_t(page)]; }
    QCheckBox *pageMappingCheckBox() const { return pageMappingCheck; }
    QPushButton *editMappingPushButton() const { return editMappingButton; }
    QComboBox *ccChannelList() const { return ccChannelCombo; }
    QComboBox *pageCountList() const { return pageCountCombo; }

    // Where a widget of a grid sits: the tab position of its page, its column
    // and whether it belongs to the column's knob (rows "Global Knob" to
    // "Knob param") or to its switch. False for any other widget.
    bool locateControl(const QObject *widget, int *page, int *column, bool *knob) const;
    // locateControl() as a function, for those that find controls without
    // knowing the page editor.
    std::function<bool(const QObject *, int *, int *, bool *)> controlLocator() const;

    // An option of the record changed by the user in a menu; ignored while
    // the widgets are being refreshed from the record.
    // `description` names the change for the undo history.
    void setOptionFromUser(int bit, bool on, const QString &description);
    // The "Number pages" entry's state; ignored while the widgets are being
    // refreshed from the record, which sets the entry.
    void setNumberPages(bool on);
    // Sets the texts of the tabs, the grids and the corner widgets again, in
    // the language now shown.
    void retranslate();

signals:
    // The front-panel picture of a page was clicked.
    void facadeClicked();
    void editMappingRequested();
    // A context menu was asked for over the knob or the switch part of a
    // grid column (at `globalPos` on the screen).
    void controlMenuRequested(int page, int column, bool knob, const QPoint &globalPos);

private slots:
    void comboBlocksIndexChanged(int index);
    void comboParamsIndexChanged(int index);
    void comboActionsIndexChanged(int index);
    void onCheckToggled(bool checked);
    void onCheckMappingToggled(bool checked);
    void onPageCountChanged(int index);
    void onCCChannelChanged(int index);

private:
    // Shows what the document says has changed.
    void onDocumentChanged(const ConfigChange &change);
    // Keeps the widgets in the order of the tabs after a tab moved.
    void movePageWidgets(int from, int to);
    // The column headers painted with the record's display colours.
    void paintColumnHeaders();
    void paintColumnHeaders(PageWidgets &page);
    void refreshPageTitles();
    void refreshPageTitle(int page);
    void setPageTextColor(int page, const QColor &color);
    // The settings around the pages and what shows them in the pages: the
    // headers' colours, the titles.
    void showSettings();
    void repolishWindow();
    // Where a grid widget sits: its page's widgets, its row and its column.
    struct GridLocation
    {
        PageWidgets *widgets = nullptr;
        int row = -1;
        int column = -1;
    };

    void buildCornerWidgets();
    void setCornerTexts();
    // Builds the grid of the page at tab position `index` when it is not yet
    // built, and shows the record in it; a built grid behind the record
    // catches up.
    void ensurePageBuilt(int index);
    void registerPageWidgets(PageWidgets &widgets);
    void onGridMenuRequested(const PageWidgets &widgets, const QPoint &viewportPos);
    // The parts around the grids: corner widgets, record options in menus.
    void showWindowParts();
    // Every column and the headers of the built page at tab position `page`.
    void showPage(int page);
    void showColumn(int page, int column);
    // Shows the parameters of `block` in `list`, selecting `selectParam`; the
    // list is enabled when the block has parameters and it is `usable`.
    void fillParameterList(QComboBox *list, uint8_t block, int selectParam, bool usable = true);
    int pageIndexOf(const PageWidgets *widgets) const;
    GridLocation locateGridSender(const char *expectedClass) const;
    // What the block or parameter list that sent a signal offers at `index`:
    // page -1 when it is no list of the grid, or the handlers are disarmed.
    struct ListChoice
    {
        int page = -1;
        int column = -1;
        bool knob = false; // in the rows of the knob (`knobRow` given)
        int id = 0;
    };
    ListChoice choiceOfSender(int index, int knobRow) const;
    const ConfigRecord &config() const;

    ConfigDocument &document;
    QTabWidget *tabs;
    RecordActions actions;
    QPixmap facadePicture;
    std::array<QClickLabel *, ConfigLayout::kPageCount> facades{};
    std::array<std::unique_ptr<PageWidgets>, ConfigLayout::kPageCount> pages;
    // Built pages that do not show the record yet (by tab position).
    std::array<bool, ConfigLayout::kPageCount> pagesBehind{};
    CatalogueModels *catalogueModels = nullptr;
    QHash<const QObject *, GridLocation> gridLocations;
    QStringList columns;
    QStringList rows;
    QCheckBox *pageMappingCheck = nullptr;
    QPushButton *editMappingButton = nullptr;
    QComboBox *ccChannelCombo = nullptr;
    QComboBox *pageCountCombo = nullptr;
    bool handlersArmed = false;
};

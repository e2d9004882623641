/*
 * Holds the record being edited and passes its edits through one path. The setters wrap their
 * write in a function and hand it to apply(), which runs it, compares the byte images and, if they
 * differ, emits changed(), updates the modified flag and emits edited(), in that order. Control
 * edits first go through editControl(), which picks the page that really stores the entry.
 * replaceRecord() bypasses apply() and swaps record and file name together. The modified flag is
 * derived by comparing the current bytes and file name with a saved snapshot.
 */
#include "configdocument.h"

#include "catalogue.h"
#include "controlclip.h"
#include "pageoperations.h"
#include "rgb565.h"

namespace {
bool isColumn(int column)
{
    return column >= 0 && column < ConfigLayout::kColumnCount;
}

bool isPage(int page)
{
    return page >= 0 && page < ConfigLayout::kPageCount;
}

// Knobs and switches share one controls array per page: knobs are indexed by the column itself,
// switches start at kSwitchEntryBase.
int entryOf(int column, bool knob)
{
    return knob ? column : ConfigLayout::kSwitchEntryBase + column;
}

int globalBit(int column, bool knob)
{
    return knob ? OptionBits::kGlobalKnobBase + column : OptionBits::kGlobalSwitchBase + column;
}
} // namespace

ConfigDocument::ConfigDocument(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("configDocument"));
    config.makeBlank();
    // With this snapshot and both paths empty, a new document starts out unmodified.
    savedImage = config.image();
}

void ConfigDocument::setModified(bool on)
{
    // After setModified(true) the old snapshot is ignored, so even an undo to the same bytes
    // leaves the document modified until setModified(false) takes a new one.
    savedKnown = !on;
    if (savedKnown) {
        savedImage = config.image();
        savedPath = path;
    }
    updateModified();
}

// Emits only when the flag flips, so it can be called after any change. The image comparison comes
// last because the cheaper tests may already decide.
void ConfigDocument::updateModified()
{
    const bool now = !savedKnown || path != savedPath || config.image() != savedImage;
    if (modified == now)
        return;
    modified = now;
    emit modifiedChanged(now);
}

void ConfigDocument::setFilePath(const QString &filePath)
{
    storeFilePath(filePath);
    updateModified();
}

// Kept apart from setFilePath() so that replaceRecord() can change the name without a modified
// state being worked out halfway, against the old snapshot.
void ConfigDocument::storeFilePath(const QString &filePath)
{
    if (path == filePath)
        return;
    path = filePath;
    emit filePathChanged(path);
}

void ConfigDocument::replaceRecord(const ConfigRecord &record, const QString &filePath,
                                   const QString &undoText, bool clean)
{
    config = record;
    storeFilePath(filePath);
    emit changed(ConfigChange::ofRecord());
    // A clean replacement becomes the new snapshot. Any other is measured against the existing
    // one, which is how an undo back to the saved bytes and file name clears the flag.
    if (clean)
        setModified(false);
    else
        updateModified();
    // Comes last, so that listeners find the record, file name and modified flag already up to
    // date.
    if (!undoText.isEmpty())
        emit edited(undoText);
}

void ConfigDocument::apply(const ConfigChange &change, const QString &description,
                           const std::function<void(ConfigRecord &)> &edit)
{
    // An edit that leaves every byte as it was is no edit: nothing is told,
    // no step made, nothing marked.
    const QByteArray before = config.image();
    // Runs on the live record and before apply() returns, so the setters' lambdas may capture
    // their arguments by reference.
    edit(config);
    if (config.image() == before)
        return;
    emit changed(change);
    updateModified();
    emit edited(description);
}

void ConfigDocument::editControl(int page, int column, bool knob, const QString &description,
                                 const std::function<void(ControlAssignment &)> &edit)
{
    // Must come first, since the column selects the option bit read next and both values index
    // arrays later.
    if (!isPage(page) || !isColumn(column))
        return;
    // A global column is page 1's entry, shown on every page.
    const bool global = config.option(globalBit(column, knob));
    // A change to column 3 on page index 2 writes pages[0] and reports page -1 if the column is
    // global; otherwise it writes pages[2] and reports page 2.
    const int target = global ? 0 : page;
    apply(ConfigChange::ofColumn(global ? -1 : page, column), description,
          [&](ConfigRecord &r) { edit(r.pages[target].controls[entryOf(column, knob)]); });
}

void ConfigDocument::setControlBlock(int page, int column, bool knob, uint8_t block,
                                     const QString &description)
{
    editControl(page, column, knob, description, [block](ControlAssignment &entry) {
        entry.block = block;
        // Parameter ids belong to a block's own table, so the old one would mean something else
        // under the new block. Choosing the same block again also resets a nonzero parameter, and
        // that counts as an edit.
        entry.param = 0;
    });
}

void ConfigDocument::setControlParam(int page, int column, bool knob, uint16_t param,
                                     const QString &description)
{
    editControl(page, column, knob, description,
                [param](ControlAssignment &entry) { entry.param = param; });
}

void ConfigDocument::setSwitchAction(SwitchAction which, int column, uint8_t action,
                                     const QString &description)
{
    if (!isColumn(column))
        return;
    // The actions are stored per column, not per page, so the change is reported for every page.
    apply(ConfigChange::ofColumn(-1, column), description, [&](ConfigRecord &r) {
        switch (which) {
        case SwitchAction::Click:
            r.clickActions[column] = action;
            // A switch with its own action does the same on every page.
            if (action != Catalogue::kBlockParamAction)
                r.setOption(OptionBits::kGlobalSwitchBase + column, true);
            break;
        case SwitchAction::LongPress:
            r.longPressActions[column] = action;
            break;
        case SwitchAction::DoubleClick:
            r.doubleClickActions[column] = action;
            break;
        }
    });
}

void ConfigDocument::setGlobalColumn(int column, bool knob, bool global, const QString &description)
{
    if (!isColumn(column))
        return;
    apply(ConfigChange::ofColumn(-1, column), description, [&](ConfigRecord &r) {
        r.setOption(globalBit(column, knob), global);
        // Clearing the flag copies nothing: every page shows its own
        // assignment again.
        if (!knob && !global)
            r.clickActions[column] = Catalogue::kBlockParamAction;
    });
}

void ConfigDocument::putControl(const ControlClip &clip, int page, int column,
                                const QString &description)
{
    if (!ControlClip::isPlace(page, column))
        return;
    // The column may become global or per page: every page shows it.
    apply(ConfigChange::ofColumn(-1, column), description,
          [&](ConfigRecord &r) { clip.putOnto(r, page, column); });
}

void ConfigDocument::setPageName(int page, const QString &name, const QString &description)
{
    if (!isPage(page))
        return;
    apply(ConfigChange::ofTitles(page), description,
          [&](ConfigRecord &r) { PageOperations::setPageName(r, page, name); });
}

void ConfigDocument::setPageColor(int page, const QColor &color, const QString &description)
{
    if (!isPage(page))
        return;
    // The title is told the colour as chosen, while the record keeps its RGB565 value. If that
    // value is already stored, the bytes stay equal and no title is told anything.
    apply(ConfigChange::ofTitles(page, color), description,
          [&](ConfigRecord &r) { r.pageColors[page] = Rgb565::fromColor(color); });
}

void ConfigDocument::setAllPageColors(uint16_t rgb565, const QString &description)
{
    apply(ConfigChange::ofTitles(-1, Rgb565::toColor(rgb565)), description,
          [&](ConfigRecord &r) { r.setAllPageColors(rgb565); });
}

void ConfigDocument::movePage(int from, int to, const QString &description)
{
    if (!isPage(from) || !isPage(to) || from == to)
        return;
    // Global columns come from whichever page is now first, and colours
    // belong to positions: every page may show something else.
    apply(ConfigChange::ofRecord(), description,
          [&](ConfigRecord &r) { PageOperations::movePage(r, from, to); });
}

void ConfigDocument::copyPage(int source, int target, const QString &description)
{
    if (!isPage(source) || !isPage(target) || source == target)
        return;
    // Only the target is reported. If it is the first page, the copy also changes what global
    // columns show on the other pages, which views must allow for in a Page change.
    apply(ConfigChange::ofPage(target), description,
          [&](ConfigRecord &r) { PageOperations::copyPage(r, source, target); });
}

void ConfigDocument::setOption(int bit, bool on, const QString &description)
{
    apply(ConfigChange::ofSettings(), description, [&](ConfigRecord &r) { r.setOption(bit, on); });
}

void ConfigDocument::setPageCount(uint8_t count, const QString &description)
{
    apply(ConfigChange::ofSettings(), description, [&](ConfigRecord &r) { r.setPageCount(count); });
}

void ConfigDocument::setCcChannel(int channel, const QString &description)
{
    apply(ConfigChange::ofSettings(), description,
          [&](ConfigRecord &r) { r.setCcChannel(channel); });
}

void ConfigDocument::editSettings(const QString &description,
                                  const std::function<void(ConfigRecord &)> &store,
                                  const QColor &titleColor)
{
    // However many fields the function writes, they make one change and one undo step. If it
    // alters no byte, the title colour is not announced either.
    apply(ConfigChange::ofSettings(titleColor), description, store);
}

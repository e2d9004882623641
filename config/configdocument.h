#pragma once

#include "config/configchange.h"
#include "config/configrecord.h"

#include <QObject>
#include <QString>

#include <functional>

struct ControlClip;

// The configuration being edited: the record, the file it was read from or
// saved to, and whether it holds changes not yet saved. Every part of the
// editor that reads or writes the configuration shares one document, and the
// document is the only writer of the record: one call replaces it as a whole,
// small setters make each edit. Every change is told with changed(), which the
// views follow (the page editor, the title), and every edit with edited(),
// which the undo history keeps as one step.
class ConfigDocument : public QObject
{
    Q_OBJECT
public:
    // A switch action of a column.
    enum class SwitchAction { Click, LongPress, DoubleClick };

    explicit ConfigDocument(QObject *parent = nullptr);

    const ConfigRecord &record() const { return config; }

    // Whether the record or its file name differs from what was last saved
    // (or read, or built in). This is the one place that knows: the title,
    // the unsaved-changes prompt and the recovery file follow it, and an
    // undo back to the saved state clears it because the bytes are the saved
    // ones again.
    bool isModified() const { return modified; }
    // false: the record and its file name as they are now are the saved
    // state. true: modified whatever it holds, until the next save (the
    // saved state is no longer known).
    void setModified(bool on);

    const QString &filePath() const { return path; }
    // Another file name: modified unless it is the saved one.
    void setFilePath(const QString &filePath);

    // Replaces the whole record and its file name. `undoText` names the
    // replacement as a step of the history ("Open rig.talox"); empty: no step
    // (a step of the history put back). `clean`: the record is now what its
    // file (or the built-in configuration it came from) holds, the saved
    // state; otherwise it is modified when it differs from the saved state.
    void replaceRecord(const ConfigRecord &record, const QString &filePath, const QString &undoText,
                       bool clean);

    // Edits. Each writes the record, tells changed() and is one step named by
    // `description`; one that leaves the record's bytes as they were does
    // nothing at all (no change told, no step, nothing marked modified). A
    // global column is written on page 1, whichever page the knob or switch
    // was changed on.

    // The block of the knob (or switch) of `column` as page `page` shows it;
    // its parameter becomes 0.
    void setControlBlock(int page, int column, bool knob, uint8_t block,
                         const QString &description);
    void setControlParam(int page, int column, bool knob, uint16_t param,
                         const QString &description);
    // A switch action of `column` (the same on every page). A click action
    // other than "Block/Param" makes the column's switch global.
    void setSwitchAction(SwitchAction which, int column, uint8_t action,
                         const QString &description);
    // Makes the knob (or switch) of `column` global or per page. A switch
    // that is no longer global drives its own block again ("Block/Param").
    void setGlobalColumn(int column, bool knob, bool global, const QString &description);
    // Puts a copied control onto the control of its kind at `column` of `page`.
    void putControl(const ControlClip &clip, int page, int column, const QString &description);

    void setPageName(int page, const QString &name, const QString &description);
    // The page's colour (stored as RGB565); its title shows `color` as chosen.
    void setPageColor(int page, const QColor &color, const QString &description);
    void setAllPageColors(uint16_t rgb565, const QString &description);
    void movePage(int from, int to, const QString &description);
    void copyPage(int source, int target, const QString &description);

    // An option bit of the record (page mapping, numbered pages, the options
    // of the Options menu, ...).
    void setOption(int bit, bool on, const QString &description);
    void setPageCount(uint8_t count, const QString &description);
    void setCcChannel(int channel, const QString &description);
    // Settings stored by a dialog (timeouts, colours, the page mapping):
    // `store` writes them into the record. `titleColor`: the colour every
    // page title takes at once, when the dialog recoloured the pages.
    void editSettings(const QString &description, const std::function<void(ConfigRecord &)> &store,
                      const QColor &titleColor = QColor());

signals:
    // The record changed; `change` says where.
    void changed(const ConfigChange &change);
    void modifiedChanged(bool modified);
    // An edit or a replacement that the history keeps as one step.
    void edited(const QString &description);
    void filePathChanged(const QString &filePath);

private:
    // Applies `edit` to the record, tells the views and makes it one step.
    void apply(const ConfigChange &change, const QString &description,
               const std::function<void(ConfigRecord &)> &edit);
    // Edits the entry that the knob (or switch) of `column` on `page` shows:
    // page 1's for a global column.
    void editControl(int page, int column, bool knob, const QString &description,
                     const std::function<void(ControlAssignment &)> &edit);

    // Sets the file name without looking at the modified flag.
    void storeFilePath(const QString &filePath);
    // Recomputes the modified flag against the saved state and tells it.
    void updateModified();

    ConfigRecord config;
    QString path;
    bool modified = false;
    // The saved state; unknown (always modified) after setModified(true).
    bool savedKnown = true;
    QByteArray savedImage;
    QString savedPath;
};

#pragma once

#include "config/controlclip.h"

#include <QObject>
#include <QPoint>

#include <functional>

#include <optional>

class ConfigDocument;
class QAction;
class QWidget;
class WindowServices;

// Copy and paste of one control's assignment between grid columns of any
// pages: from a column's context menu, or with the Copy and Paste entries on
// the column that has the keyboard focus. A knob pastes onto a knob and a
// switch onto a switch; each paste is one undoable change.
class ControlCopyPaste : public QObject
{
    Q_OBJECT
public:
    // Where a widget of the page grids sits: the page, the column and
    // whether it belongs to the knob or the switch; false for any other.
    using LocateControl
        = std::function<bool(const QObject *widget, int *page, int *column, bool *knob)>;

    ControlCopyPaste(ConfigDocument &document, LocateControl locate, WindowServices &window,
                     QObject *parent = nullptr);

    // Menu entries acting on the focused column; Paste is enabled once
    // something was copied. Their keys (Ctrl+C, Ctrl+V) act only while the
    // focus is within `keyScope` (the pages): anywhere else they copy and
    // paste text as usual.
    void attachActions(QAction *copy, QAction *paste, QWidget *keyScope);

    bool hasClip() const { return clipboard.has_value(); }
    // What was copied last (valid when hasClip()).
    const ControlClip &clip() const { return *clipboard; }

public slots:
    void copy(ControlClip::Kind kind, int page, int column);
    // Onto the control of the copied kind at `column` of `page`.
    void paste(int page, int column);
    void copyFocused();
    void pasteFocused();
    void showMenu(int page, int column, bool knob, const QPoint &globalPos);

signals:
    void clipChanged();

private:
    QString describe(ControlClip::Kind kind, int page, int column) const;

    ConfigDocument &document;
    LocateControl locateControl;
    WindowServices &window;
    std::optional<ControlClip> clipboard;
    // Where the clip came from, to name it in the menus.
    int sourcePage = -1;
    int sourceColumn = -1;
};

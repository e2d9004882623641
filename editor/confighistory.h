#pragma once

#include "editor/recordsnapshotcommand.h"

#include <QObject>

class ConfigDocument;
class QAction;
class QUndoStack;

// The configuration's undo history. Every change the document announces
// (ConfigDocument::edited) becomes one step holding the record and its file
// name before and after it; undo and redo hand them back to the document as a
// whole, and the views follow it. The document's modified flag follows the
// history's clean state: saving marks the current step clean, and undoing
// back to it clears the flag again. Refreshing the widgets from the record
// never adds a step.
class ConfigHistory : public QObject
{
    Q_OBJECT
public:
    // Steps kept; the oldest go first.
    static constexpr int kUndoLimit = 500;

    explicit ConfigHistory(ConfigDocument &document, QObject *parent = nullptr);

    QUndoStack *stack() const { return undoStack; }
    // Undo and redo entries of a menu: enabled while there is a step to undo
    // or redo, their texts naming it ("Undo Set knob 3 block").
    void attachActions(QAction *undo, QAction *redo);
    // Forgets every step: the record as it is now is where the history
    // starts, unmodified.
    void restart();

private:
    void onEdited(const QString &description);
    void onModifiedChanged(bool modified);
    void restore(const RecordSnapshotCommand::State &state);
    RecordSnapshotCommand::State currentState() const;
    void followCleanState();

    ConfigDocument &document;
    QUndoStack *undoStack;
    // The record and its file as the last step left them.
    RecordSnapshotCommand::State committed;
};

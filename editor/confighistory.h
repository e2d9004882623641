#pragma once

#include "editor/recordsnapshotcommand.h"

#include <QAction>
#include <QObject>
#include <QPointer>

class ConfigDocument;
class QUndoStack;

// The configuration's undo history. Every change the document announces
// (ConfigDocument::edited) becomes one step holding the record and its file
// name before and after it; undo and redo hand them back to the document as a
// whole, and the views follow it. Whether the configuration is modified is
// the document's alone (it compares with the saved state), so the stack's
// own clean state is not used: undoing back to the saved bytes clears the
// flag because they are the saved bytes. Refreshing the widgets from the
// record never adds a step.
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
    // Names the steps in the entries again, in the language now shown.
    void retranslate();
    // Forgets every step: the record as it is now is where the history
    // starts, unmodified.
    void restart();

private:
    void onEdited(const QString &description);
    void onFileRenamed(const QString &filePath);
    void restore(const RecordSnapshotCommand::State &state);
    RecordSnapshotCommand::State currentState() const;
    void showUndoText(const QString &step);
    void showRedoText(const QString &step);

    ConfigDocument &document;
    QUndoStack *undoStack;
    QPointer<QAction> undoAction;
    QPointer<QAction> redoAction;
    // The record and its file as the last step left them.
    RecordSnapshotCommand::State committed;
};

#include "confighistory.h"

#include "config/configdocument.h"

#include <QAction>
#include <QUndoStack>

namespace {
const char *const kUndoText = QT_TRANSLATE_NOOP("ConfigHistory", "&Undo");
const char *const kRedoText = QT_TRANSLATE_NOOP("ConfigHistory", "&Redo");
const char *const kUndoStepText = QT_TRANSLATE_NOOP("ConfigHistory", "&Undo %1");
const char *const kRedoStepText = QT_TRANSLATE_NOOP("ConfigHistory", "&Redo %1");
} // namespace

ConfigHistory::ConfigHistory(ConfigDocument &document, QObject *parent)
    : QObject(parent)
    , document(document)
    , undoStack(new QUndoStack(this))
{
    setObjectName(QStringLiteral("configHistory"));
    undoStack->setObjectName(QStringLiteral("undoStack"));
    undoStack->setUndoLimit(kUndoLimit);
    connect(&document, &ConfigDocument::edited, this, &ConfigHistory::onEdited);
    connect(&document, &ConfigDocument::filePathChanged, this, &ConfigHistory::onFileRenamed);
    committed = currentState();
}

void ConfigHistory::onFileRenamed(const QString &filePath)
{
    // Saved under another name, the record as it was: no step, and the steps
    // made before or after it keep the new name (a replacement, whose record
    // differs, names its own file in its step).
    if (document.record().image() == committed.image)
        committed.filePath = filePath;
}

RecordSnapshotCommand::State ConfigHistory::currentState() const
{
    return {document.record().image(), document.filePath()};
}

void ConfigHistory::attachActions(QAction *undo, QAction *redo)
{
    undo->setShortcuts(QKeySequence::Undo);
    // Ctrl+Shift+Z and Ctrl+Y, whichever the user is used to.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    undoAction = undo;
    redoAction = redo;
    connect(undoStack, &QUndoStack::undoTextChanged, this, &ConfigHistory::showUndoText);
    connect(undoStack, &QUndoStack::redoTextChanged, this, &ConfigHistory::showRedoText);
    connect(undoStack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, undoStack, &QUndoStack::undo);
    connect(redo, &QAction::triggered, undoStack, &QUndoStack::redo);
    retranslate();
    undo->setEnabled(undoStack->canUndo());
    redo->setEnabled(undoStack->canRedo());
}

void ConfigHistory::retranslate()
{
    showUndoText(undoStack->undoText());
    showRedoText(undoStack->redoText());
}

void ConfigHistory::showUndoText(const QString &step)
{
    if (undoAction)
        undoAction->setText(step.isEmpty() ? tr(kUndoText) : tr(kUndoStepText).arg(step));
}

void ConfigHistory::showRedoText(const QString &step)
{
    if (redoAction)
        redoAction->setText(step.isEmpty() ? tr(kRedoText) : tr(kRedoStepText).arg(step));
}

void ConfigHistory::restart()
{
    undoStack->clear();
    committed = currentState();
    document.setModified(false);
}

void ConfigHistory::onEdited(const QString &description)
{
    RecordSnapshotCommand::State now = currentState();
    // A replacement by what is already there is no step.
    if (now == committed)
        return;
    RecordSnapshotCommand::State before = committed;
    committed = now;
    // An edit leaves the file name as it is: undone or redone, it keeps the
    // name the configuration has then.
    if (before.filePath == now.filePath) {
        before.namesFile = false;
        now.namesFile = false;
    }
    undoStack->push(new RecordSnapshotCommand(
        description, before, now,
        [this](const RecordSnapshotCommand::State &state) { restore(state); }));
}

void ConfigHistory::restore(const RecordSnapshotCommand::State &state)
{
    ConfigRecord restored = document.record();
    restored.restoreImage(state.image);
    const QString filePath = state.namesFile ? state.filePath : document.filePath();
    committed = {state.image, filePath};
    // No new step; the document finds whether this is the saved state.
    document.replaceRecord(restored, filePath, QString(), false);
}

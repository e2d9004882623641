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
    connect(&document, &ConfigDocument::modifiedChanged, this, &ConfigHistory::onModifiedChanged);
    connect(undoStack, &QUndoStack::indexChanged, this, &ConfigHistory::followCleanState);
    committed = currentState();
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
    const auto follow = [](QAction *action, const char *plain, const char *withStep) {
        return [action, plain, withStep](const QString &step) {
            action->setText(step.isEmpty() ? tr(plain) : tr(withStep).arg(step));
        };
    };
    const auto undoText = follow(undo, kUndoText, kUndoStepText);
    const auto redoText = follow(redo, kRedoText, kRedoStepText);
    connect(undoStack, &QUndoStack::undoTextChanged, undo, undoText);
    connect(undoStack, &QUndoStack::redoTextChanged, redo, redoText);
    connect(undoStack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(undo, &QAction::triggered, undoStack, &QUndoStack::undo);
    connect(redo, &QAction::triggered, undoStack, &QUndoStack::redo);
    undoText(undoStack->undoText());
    redoText(undoStack->redoText());
    undo->setEnabled(undoStack->canUndo());
    redo->setEnabled(undoStack->canRedo());
}

void ConfigHistory::restart()
{
    undoStack->clear();
    committed = currentState();
    undoStack->setClean();
    document.setModified(false);
}

void ConfigHistory::onEdited(const QString &description)
{
    const RecordSnapshotCommand::State now = currentState();
    if (now == committed) {
        // Nothing changed after all: the flag says what the history says.
        followCleanState();
        return;
    }
    const RecordSnapshotCommand::State before = committed;
    committed = now;
    undoStack->push(new RecordSnapshotCommand(
        description, before, now,
        [this](const RecordSnapshotCommand::State &state) { restore(state); }));
}

void ConfigHistory::onModifiedChanged(bool modified)
{
    // Saved (or replaced and marked unmodified): this step is the clean one.
    if (!modified)
        undoStack->setClean();
}

void ConfigHistory::restore(const RecordSnapshotCommand::State &state)
{
    ConfigRecord restored = document.record();
    restored.restoreImage(state.image);
    committed = state;
    // No new step; the modified flag follows the clean state once the
    // stack's index has moved.
    document.replaceRecord(restored, state.filePath, QString(), false);
}

void ConfigHistory::followCleanState()
{
    document.setModified(!undoStack->isClean());
}

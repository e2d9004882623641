/*
 * Swaps whole states through the callback given at construction, with `done` telling whether the
 * "after" state is in force.
 */
#include "recordsnapshotcommand.h"

#include <utility>

RecordSnapshotCommand::RecordSnapshotCommand(const QString &description, const State &before,
                                             const State &after, Restore restore)
    : QUndoCommand(description)
    , before(before)
    , after(after)
    , restore(std::move(restore))
{ }

void RecordSnapshotCommand::undo()
{
    restore(before);
    // Lets the next redo() get past its early return and restore `after`.
    done = false;
}

void RecordSnapshotCommand::redo()
{
    // QUndoStack::push() calls redo() on a change that is already made.
    if (done)
        return;
    restore(after);
    done = true;
}

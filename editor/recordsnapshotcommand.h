#pragma once

#include <QByteArray>
#include <QString>
#include <QUndoCommand>

#include <functional>

// One change of the configuration as an undo step: the record's image and
// the file it belongs to, before and after it. The change has already been
// made when the step is pushed, so its first redo does nothing; later ones put
// the "after" state back, undo puts back the "before" one, both through
// `restore`.
class RecordSnapshotCommand : public QUndoCommand
{
public:
    struct State
    {
        QByteArray image;
        QString filePath;
        // false: the step leaves the file name as it is then (an edit);
        // true: it puts `filePath` back (a replacement: a file opened, ...).
        bool namesFile = true;
        bool operator==(const State &other) const
        {
            return image == other.image && filePath == other.filePath;
        }
        bool operator!=(const State &other) const { return !(*this == other); }
    };
    using Restore = std::function<void(const State &state)>;

    RecordSnapshotCommand(const QString &description, const State &before, const State &after,
                          Restore restore);

    void undo() override;
    void redo() override;

private:
    State before;
    State after;
    Restore restore;
    bool done = true;
};

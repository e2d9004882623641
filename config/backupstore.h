#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

struct ConfigRecord;

// The copies of the controller's configuration kept in a folder of the
// user's data folder: one .talox file per copy, named by the time it was
// taken and what it was taken for ("2026-12-16_10-15-03-120_before-send.talox").
// A copy is written whole or not at all and only the user can read it; a
// copy identical to the newest one is not kept twice. The folder keeps the
// newest kKeepCount copies, and every copy younger than kKeepDays days.
//
// The store takes from the folder only what it writes itself: regular files
// with exactly the names it gives. A link, a FIFO, a folder or a file of any
// other name is never listed, read, written through or removed.
class BackupStore
{
public:
    // What a copy was taken for.
    enum class Occasion {
        Read, // read from the controller
        BeforeSend, // on the controller just before a send overwrote it
        BeforeUpgrade, // read before a firmware upgrade
        UnsavedChanges // unsaved edits found after a crash, not restored
    };

    struct Entry
    {
        QString path;
        QDateTime taken;
        Occasion occasion = Occasion::Read;
        // Copies taken in the same millisecond count 1, 2, ... kMaxSequence
        // (the first has no count in its name).
        int sequence = 1;
    };

    // What store() did.
    struct Outcome
    {
        enum Status { Stored, SameAsNewest, Failed } status = Failed;
        QString path; // the new copy (Stored) or the newest one (SameAsNewest)
        QString reason; // why it failed, in the system's words
    };

    static constexpr int kKeepCount = 200;
    static constexpr int kKeepDays = 365;
    // The largest count of a name: nine digits.
    static constexpr int kMaxSequence = 999999999;
    // The names tried in turn when the one a new copy would take is held by
    // something that is not a copy (each try takes the next count).
    static constexpr int kNameTries = 16;

    explicit BackupStore(const QString &folder);

    // The folder of the user's data folder that holds the copies.
    static QString defaultFolder();
    const QString &folder() const { return folderPath; }

    // Keeps `image` as taken `now` for `occasion`, then prunes.
    Outcome store(const QByteArray &image, Occasion occasion, const QDateTime &now);
    // The copies, newest first.
    QVector<Entry> entries() const;
    // Removes the copies that are neither among the newest kKeepCount nor
    // younger than kKeepDays days at `now`; returns how many went.
    int prune(const QDateTime &now) const;

    // The occasion as it is written in file names, and back.
    static QString occasionToken(Occasion occasion);
    // The occasion as the user reads it.
    static QString occasionText(Occasion occasion);
    // The name store() gives a copy, and back: false for any name it does
    // not give.
    static QString fileName(const QDateTime &taken, int sequence, Occasion occasion);
    static bool parseFileName(const QString &fileName, Entry *entry);
    // Reads the copy `path` over `record` as ConfigFile::read() does, but
    // only a regular file (a link is not followed) and without waiting.
    static bool readCopy(const QString &path, ConfigRecord &record);

private:
    QString folderPath;
};

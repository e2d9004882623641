#include "backupstore.h"

#include "config/configfile.h"
#include "config/configrecord.h"
#include "config/privatefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
const char *const kFolderName = "backups";
const char *const kSuffix = ".talox";
const char *const kTimeFormat = "yyyy-MM-dd_HH-mm-ss-zzz";

struct OccasionName
{
    BackupStore::Occasion occasion;
    const char *token;
    const char *text;
};

const OccasionName kOccasions[] = {
    {BackupStore::Occasion::Read, "read", QT_TRANSLATE_NOOP("BackupStore", "read")},
    {BackupStore::Occasion::BeforeSend, "before-send",
     QT_TRANSLATE_NOOP("BackupStore", "before send")},
    {BackupStore::Occasion::BeforeUpgrade, "before-upgrade",
     QT_TRANSLATE_NOOP("BackupStore", "before upgrade")},
    {BackupStore::Occasion::UnsavedChanges, "unsaved-changes",
     QT_TRANSLATE_NOOP("BackupStore", "unsaved changes")},
};

} // namespace

BackupStore::BackupStore(const QString &folder)
    : folderPath(folder)
{ }

QString BackupStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QLatin1Char('/')
        + QLatin1String(kFolderName);
}

QString BackupStore::occasionToken(Occasion occasion)
{
    for (const OccasionName &name : kOccasions)
        if (name.occasion == occasion)
            return QString::fromLatin1(name.token);
    return QString();
}

QString BackupStore::occasionText(Occasion occasion)
{
    for (const OccasionName &name : kOccasions)
        if (name.occasion == occasion)
            return QCoreApplication::translate("BackupStore", name.text);
    return QString();
}

QString BackupStore::fileName(const QDateTime &taken, int sequence, Occasion occasion)
{
    QString stamp = taken.toString(QString::fromLatin1(kTimeFormat));
    if (sequence > 1)
        stamp += QLatin1Char('-') + QString::number(sequence);
    return stamp + QLatin1Char('_') + occasionToken(occasion) + QLatin1String(kSuffix);
}

bool BackupStore::parseFileName(const QString &fileName, Entry *entry)
{
    // "yyyy-MM-dd_HH-mm-ss-zzz[-n]_occasion.talox", read by position: a
    // folder of a few hundred copies is listed at every read and send. Only
    // the names store() writes: ASCII digits, a count of 2 to kMaxSequence
    // without leading zeros.
    static const QRegularExpression pattern(QStringLiteral(
        "^([0-9]{4})-([0-9]{2})-([0-9]{2})_([0-9]{2})-([0-9]{2})-([0-9]{2})-([0-9]{3})"
        "(?:-([1-9][0-9]{0,8}))?_([a-z-]+)\\.talox$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return false;
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6), number(7));
    const int sequence = match.captured(8).isEmpty() ? 1 : number(8);
    if (!date.isValid() || !time.isValid() || (!match.captured(8).isEmpty() && sequence < 2))
        return false;
    for (const OccasionName &name : kOccasions) {
        if (match.captured(9) == QLatin1String(name.token)) {
            entry->taken = QDateTime(date, time);
            entry->occasion = name.occasion;
            entry->sequence = sequence;
            return true;
        }
    }
    return false;
}

bool BackupStore::readCopy(const QString &path, ConfigRecord &record)
{
    QByteArray image;
    return PrivateFile::read(path, ConfigLayout::kImageSize, &image) && record.loadImage(image);
}

QVector<BackupStore::Entry> BackupStore::entries() const
{
    QVector<Entry> found;
    const QDir dir(folderPath);
    // The entries themselves: a link is not followed to what it names.
    const QStringList names = PrivateFile::regularFiles(folderPath);
    for (const QString &name : names) {
        Entry entry;
        if (!parseFileName(name, &entry))
            continue;
        entry.path = dir.filePath(name);
        found.append(entry);
    }
    std::sort(found.begin(), found.end(), [](const Entry &a, const Entry &b) {
        return a.taken != b.taken ? a.taken > b.taken : a.sequence > b.sequence;
    });
    return found;
}

BackupStore::Outcome BackupStore::store(const QByteArray &image, Occasion occasion,
                                        const QDateTime &now)
{
    Outcome outcome;
    const QVector<Entry> existing = entries();
    QByteArray newest;
    if (!existing.isEmpty() && PrivateFile::read(existing.first().path, image.size(), &newest)
        && newest == image) {
        outcome.status = Outcome::SameAsNewest;
        outcome.path = existing.first().path;
        return outcome;
    }
    const QDir dir(folderPath);
    if (!ConfigFile::makePrivateFolder(folderPath)) {
        outcome.reason = QCoreApplication::translate("BackupStore", "cannot create the folder %1")
                             .arg(QDir::toNativeSeparators(folderPath));
        return outcome;
    }
    // Copies of the same millisecond are told apart, and ordered, by a count
    // (a listed count is at most kMaxSequence: one more is still an int).
    int sequence = 1;
    for (const Entry &entry : existing)
        if (entry.taken == now)
            sequence = qMax(sequence, entry.sequence + 1);
    QString path;
    // A name held by something else (a link, a folder, a copy another editor
    // just wrote) is left alone: the copy takes the next count.
    for (int tries = 0; tries < kNameTries; ++tries, ++sequence) {
        if (sequence > kMaxSequence) {
            outcome.reason = QCoreApplication::translate(
                "BackupStore", "too many copies taken in the same millisecond");
            return outcome;
        }
        path = dir.filePath(fileName(now, sequence, occasion));
        // Private from its first byte, and never written through a link.
        switch (PrivateFile::create(path, image, &outcome.reason)) {
        case PrivateFile::Created::Written:
            outcome.status = Outcome::Stored;
            outcome.path = path;
            // Only a folder past the count can hold copies to let go.
            if (existing.size() + 1 > kKeepCount)
                prune(now);
            return outcome;
        case PrivateFile::Created::Failed:
            return outcome;
        case PrivateFile::Created::NameTaken:
            break;
        }
    }
    outcome.reason
        = QCoreApplication::translate("BackupStore", "the name %1 is taken by something else")
              .arg(QDir::toNativeSeparators(path));
    return outcome;
}

int BackupStore::prune(const QDateTime &now) const
{
    const QVector<Entry> all = entries();
    const QDateTime limit = now.addDays(-kKeepDays);
    int removed = 0;
    for (int i = kKeepCount; i < all.size(); ++i) {
        if (all.at(i).taken >= limit)
            continue;
        // Checked again: only a copy goes, never what took its place.
        if (PrivateFile::removeRegular(all.at(i).path))
            ++removed;
    }
    return removed;
}

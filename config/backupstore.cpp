#include "backupstore.h"

#include "config/configfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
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

bool BackupStore::parseFileName(const QString &fileName, Entry *entry)
{
    // "yyyy-MM-dd_HH-mm-ss-zzz[-n]_occasion.talox", read by position: a
    // folder of a few hundred copies is listed at every read and send.
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})-(\\d\\d)-(\\d\\d)_(\\d\\d)-(\\d\\d)-(\\d\\d)-(\\d{3})(?:-(\\d+))?_([a-z-]+)\\.talox$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return false;
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    const QTime time(number(4), number(5), number(6), number(7));
    if (!date.isValid() || !time.isValid())
        return false;
    for (const OccasionName &name : kOccasions) {
        if (match.captured(9) == QLatin1String(name.token)) {
            entry->taken = QDateTime(date, time);
            entry->occasion = name.occasion;
            entry->sequence = match.captured(8).isEmpty() ? 1 : number(8);
            return true;
        }
    }
    return false;
}

QVector<BackupStore::Entry> BackupStore::entries() const
{
    QVector<Entry> found;
    const QDir dir(folderPath);
    const QStringList names = dir.entryList({QStringLiteral("*") + QLatin1String(kSuffix)},
                                            QDir::Files, QDir::Name | QDir::Reversed);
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
    if (!existing.isEmpty() && readAll(existing.first().path) == image) {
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
    // Copies of the same millisecond are told apart, and ordered, by a count.
    int sequence = 1;
    for (const Entry &entry : existing)
        if (entry.taken == now)
            sequence = qMax(sequence, entry.sequence + 1);
    QString stamp = now.toString(QString::fromLatin1(kTimeFormat));
    if (sequence > 1)
        stamp += QLatin1Char('-') + QString::number(sequence);
    const QString path
        = dir.filePath(stamp + QLatin1Char('_') + occasionToken(occasion) + QLatin1String(kSuffix));
    // The copy is private from its first byte: QSaveFile writes a temporary
    // file that takes the umask's permissions until the rename.
    if (!ConfigFile::writeAtomically(path, image, &outcome.reason, ConfigFile::kOwnerOnly))
        return outcome;
    outcome.status = Outcome::Stored;
    outcome.path = path;
    // Only a folder past the count can hold copies to let go.
    if (existing.size() + 1 > kKeepCount)
        prune(now);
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
        if (QFile::remove(all.at(i).path))
            ++removed;
    }
    return removed;
}

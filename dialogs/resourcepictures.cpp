/*
 * Decodes pictures by file suffix and can do so ahead of time on worker threads. preload() files a
 * future under the picture's path; image() takes it out and waits for it, or reads the file itself
 * when there is none. Each preloaded result therefore serves one call, and a later call reads the
 * file again.
 */
#include "resourcepictures.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <future>
#include <mutex>

namespace {
struct Preloaded
{
    std::mutex mutex;
    QHash<QString, std::shared_future<QImage>> pending;
};

Preloaded &preloaded()
{
    static Preloaded instance;
    return instance;
}

QImage noTallerThan(QImage image, int maxHeight)
{
    // A null image has height 0 and returns here, so the division below never sees a zero height.
    if (maxHeight <= 0 || image.height() <= maxHeight)
        return image;
    // For example, 1000x500 with a limit of 200 becomes 400x200. A 2x900 picture limited to 100
    // would round to width 0, so the width is kept at 1 or more.
    const int width = qMax(1, qRound(qreal(image.width()) * maxHeight / image.height()));
    return image.scaled(width, maxHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void startReading(Preloaded &p, const QString &path, int maxHeight)
{
    // The first preload of a path wins: until image() takes the result, another one is ignored
    // even if its height differs.
    if (!p.pending.contains(path))
        p.pending.insert(path, std::async(std::launch::async, [path, maxHeight] {
                                   return ResourcePictures::read(path, maxHeight);
                               }).share());
}
} // namespace

QImage ResourcePictures::read(const QString &path, int maxHeight)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    // The suffix names the format: no plug-in is asked.
    reader.setAutoDetectImageFormat(false);
    return noTallerThan(reader.read(), maxHeight);
}

void ResourcePictures::preload(const QStringList &paths)
{
    Preloaded &p = preloaded();
    const std::lock_guard<std::mutex> lock(p.mutex);
    for (const QString &path : paths)
        startReading(p, path, 0);
}

void ResourcePictures::preload(const QString &path, int maxHeight)
{
    Preloaded &p = preloaded();
    const std::lock_guard<std::mutex> lock(p.mutex);
    startReading(p, path, maxHeight);
}

QImage ResourcePictures::image(const QString &path, int maxHeight)
{
    std::shared_future<QImage> started;
    {
        Preloaded &p = preloaded();
        const std::lock_guard<std::mutex> lock(p.mutex);
        // Only the lookup happens under the lock; the wait comes after it, so a slow picture does
        // not block other callers. An unknown path gives a future that is not valid().
        started = p.pending.take(path);
    }
    return started.valid() ? noTallerThan(started.get(), maxHeight) : read(path, maxHeight);
}

QPixmap ResourcePictures::pixmap(const QString &path, int maxHeight)
{
    // The workers handle QImage alone; QPixmap belongs to the GUI thread, so the conversion is
    // left to the caller's thread.
    return QPixmap::fromImage(image(path, maxHeight));
}

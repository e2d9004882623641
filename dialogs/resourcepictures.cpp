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
} // namespace

QImage ResourcePictures::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&file, QFileInfo(path).suffix().toLower().toLatin1());
    // The suffix names the format: no plug-in is asked.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

void ResourcePictures::preload(const QStringList &paths)
{
    Preloaded &p = preloaded();
    const std::lock_guard<std::mutex> lock(p.mutex);
    for (const QString &path : paths)
        if (!p.pending.contains(path))
            p.pending.insert(path,
                             std::async(std::launch::async, [path] { return read(path); }).share());
}

QImage ResourcePictures::image(const QString &path)
{
    std::shared_future<QImage> started;
    {
        Preloaded &p = preloaded();
        const std::lock_guard<std::mutex> lock(p.mutex);
        started = p.pending.take(path);
    }
    return started.valid() ? started.get() : read(path);
}

QPixmap ResourcePictures::pixmap(const QString &path)
{
    return QPixmap::fromImage(image(path));
}

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The program's own pictures, each read by the format its name ends in.
//
// Given no format, Qt asks every image plug-in about a picture before its own
// PNG reader takes it. The large pictures of the start can be read on a
// worker thread while the window is being built.
class ResourcePictures
{
public:
    static constexpr const char *kSplash = ":/splash.png";
    static constexpr const char *kFacade = ":/facade.png";
    static constexpr const char *kTick = ":/check.png";

    // Starts reading these pictures on a worker thread. image() and pixmap()
    // of one of them then take that result, waiting for it if need be.
    static void preload(const QStringList &paths);
    // The same for one picture that is never shown taller than `maxHeight`
    // pixels: it is also scaled down there.
    static void preload(const QString &path, int maxHeight);

    // `maxHeight` > 0: a taller picture is scaled down smoothly to that
    // height, keeping its proportions.
    static QImage image(const QString &path, int maxHeight = 0);
    static QPixmap pixmap(const QString &path, int maxHeight = 0);

    // Reads a picture file (a resource or not) by its suffix alone; a
    // missing or unreadable file gives a null image.
    static QImage read(const QString &path, int maxHeight = 0);
};

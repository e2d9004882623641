// makeconfigs <outdir>
//
// Writes the built-in configurations, default.talox and empty.talox, into
// <outdir>. The build runs it to produce the files that are compiled into the
// editor as resources. Exits with 1 and a message on standard error when an
// argument is missing or a file cannot be written.

#include "config/builtinconfigs.h"

#include <QByteArray>
#include <QDir>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

constexpr int kExitFailure = 1;

bool writeImage(const QDir &dir, const QString &fileName, const QByteArray &image)
{
    const QString path = dir.filePath(fileName);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size() || !file.commit()) {
        std::fprintf(stderr, "makeconfigs: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeconfigs <outdir>\n");
        return kExitFailure;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.exists()) {
        std::fprintf(stderr, "makeconfigs: no such directory: %s\n", argv[1]);
        return kExitFailure;
    }
    if (!writeImage(dir, QStringLiteral("default.talox"), BuiltinConfigs::defaultImage())
        || !writeImage(dir, QStringLiteral("empty.talox"), BuiltinConfigs::emptyImage()))
        return kExitFailure;
    return 0;
}

// Writes a stand-in firmware image for builds that are not given the
// controller's real image: a small binary that carries the version marker the
// editor reads ("VERSIONSTRING", one separator byte, the version text ended by
// a zero byte), so every flashing path can be built and tested.
//
//   makefirmware <output file> <version>

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

namespace {
constexpr int kImageSize = 4096; // a few pages of the controller's flash
constexpr int kMarkerOffset = 0x200; // where the version block sits
const char kMarker[] = "VERSIONSTRING";
constexpr char kSeparator = '\0';
constexpr char kErasedByte = '\xFF';
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: makefirmware <output file> <version>\n";
        return 1;
    }
    QByteArray image(kImageSize, kErasedByte);
    // A recognisable, non-constant body so that flashing tests see real data.
    for (int i = 0; i < kMarkerOffset; ++i)
        image[i] = char((i * 7 + 3) & 0xFF);
    QByteArray block(kMarker);
    block += kSeparator;
    block += QByteArray(argv[2]);
    block += '\0';
    image.replace(kMarkerOffset, block.size(), block);

    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(image) != image.size() || !out.commit()) {
        err << "makefirmware: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}

// The configuration record: byte layout, packed settings, upgrade and image
// loading. Offsets are written here as plain numbers on purpose: they are the
// layout that the controller and stored files use, checked independently of
// the constants in the code.

#include "config/configrecord.h"
#include "config/rgb565.h"

#include <QtTest>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

ConfigRecord blankRecord()
{
    ConfigRecord r;
    r.makeBlank();
    return r;
}

uint8_t byteAt(const ConfigRecord &r, int offset)
{
    return uint8_t(r.image().at(offset));
}

// A record image of the given version and size, every byte filled with a
// pattern so that bytes the upgrade leaves alone can be recognised.
QByteArray patternedImage(uint32_t version, int size, uint8_t fill)
{
    QByteArray image(size, char(fill));
    // An image too short for the version field (the refused sizes) is all
    // pattern.
    std::memcpy(image.data(), &version, std::min(sizeof(version), std::size_t(size)));
    return image;
}

} // namespace

class TestConfigRecord : public QObject
{
    Q_OBJECT

private slots:
    void layoutOffsets_data();
    void layoutOffsets();
    void spareSettingsStayInTheirBytes_data();
    void spareSettingsStayInTheirBytes();
    void maxKnobAccelerationBytes();
    void ccChannelIsOneBased();
    void numberPagesTouchesOnlyItsBit();
    void pageNameStopsAtTwelveBytes();
    void makeBlank();
    void upgradeSteps_data();
    void upgradeSteps();
    void loadSizes_data();
    void loadSizes();
    void loadKeepsBytesBeyondImage();
    void fallbackDefault();
    void recordAtAnyAddress_data();
    void recordAtAnyAddress();
    void rgb565_data();
    void rgb565();
};

void TestConfigRecord::layoutOffsets_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("expected");
    ConfigRecord r{};
    const auto base = reinterpret_cast<const char *>(&r);
    auto off = [base](const void *p) { return int(static_cast<const char *>(p) - base); };
    QTest::newRow("version") << off(&r.version) << 0;
    QTest::newRow("page 1") << off(&r.pages[0]) << 4;
    QTest::newRow("page 2") << off(&r.pages[1]) << 112;
    QTest::newRow("page 16") << off(&r.pages[15]) << 4 + 15 * 108;
    QTest::newRow("page 1 name") << off(r.pages[0].name) << 100;
    QTest::newRow("page 3 entry 5 block") << off(&r.pages[2].controls[5].block) << 4 + 216 + 20;
    QTest::newRow("page 3 entry 5 spare") << off(&r.pages[2].controls[5].spare) << 4 + 216 + 21;
    QTest::newRow("page 3 entry 5 param") << off(&r.pages[2].controls[5].param) << 4 + 216 + 22;
    QTest::newRow("options") << off(&r.options) << 1732;
    QTest::newRow("presetPageMap") << off(r.presetPageMap) << 1736;
    QTest::newRow("clickActions") << off(r.clickActions) << 2504;
    QTest::newRow("longPressActions") << off(r.longPressActions) << 2516;
    QTest::newRow("doubleClickActions") << off(r.doubleClickActions) << 2528;
    QTest::newRow("pageColors") << off(r.pageColors) << 2540;
    QTest::newRow("screenSaverTimeout") << off(&r.screenSaverTimeout) << 2572;
    QTest::newRow("size") << int(sizeof(ConfigRecord)) << 2576;
}

void TestConfigRecord::layoutOffsets()
{
    QFETCH(int, offset);
    QFETCH(int, expected);
    QCOMPARE(offset, expected);
}

void TestConfigRecord::spareSettingsStayInTheirBytes_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QVector<int>>("offsets"); // record offsets, low byte first
    QTest::addColumn<QVector<int>>("bytes"); // expected bytes after the write
    QTest::newRow("knobScreenTimeout") << "knob" << QVector<int>{5, 9} << QVector<int>{0x34, 0x12};
    QTest::newRow("popupTimeout") << "popup" << QVector<int>{13, 17} << QVector<int>{0x78, 0x56};
    QTest::newRow("ccChannel") << "cc" << QVector<int>{21} << QVector<int>{9};
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("displayColor %1").arg(i)))
            << QStringLiteral("color%1").arg(i) << QVector<int>{25 + 8 * i, 29 + 8 * i}
            << QVector<int>{0xCD, 0xAB};
    QTest::newRow("pageCount") << "pages" << QVector<int>{117} << QVector<int>{7};
}

void TestConfigRecord::spareSettingsStayInTheirBytes()
{
    QFETCH(QString, setting);
    QFETCH(QVector<int>, offsets);
    QFETCH(QVector<int>, bytes);

    ConfigRecord r = blankRecord();
    // Fill everything with a pattern so that stray writes show up.
    std::memset(static_cast<void *>(&r), 0x5A, sizeof(r));
    const QByteArray before = r.image();

    if (setting == QLatin1String("knob")) {
        r.setKnobScreenTimeout(0x1234);
        QCOMPARE(r.knobScreenTimeout(), uint16_t(0x1234));
    } else if (setting == QLatin1String("popup")) {
        r.setPopupTimeout(0x5678);
        QCOMPARE(r.popupTimeout(), uint16_t(0x5678));
    } else if (setting == QLatin1String("cc")) {
        r.setCcChannel(10);
        QCOMPARE(r.ccChannel(), 10);
    } else if (setting == QLatin1String("pages")) {
        r.setPageCount(7);
        QCOMPARE(r.pageCount(), uint8_t(7));
    } else {
        const int i = setting.mid(5).toInt();
        r.setDisplayColor(i, 0xABCD);
        QCOMPARE(r.displayColor(i), uint16_t(0xABCD));
        for (int other = 0; other < 8; ++other)
            if (other != i)
                QCOMPARE(r.displayColor(other), uint16_t(0x5A5A));
    }

    const QByteArray after = r.image();
    for (int k = 0; k < offsets.size(); ++k)
        QCOMPARE(int(uint8_t(after.at(offsets[k]))), bytes[k]);
    for (int b = 0; b < after.size(); ++b)
        if (!offsets.contains(b))
            QVERIFY2(after.at(b) == before.at(b), qPrintable(QStringLiteral("byte %1").arg(b)));
}

void TestConfigRecord::maxKnobAccelerationBytes()
{
    ConfigRecord r = blankRecord();
    std::memset(static_cast<void *>(&r), 0x11, sizeof(r));
    const QByteArray before = r.image();
    r.setMaxKnobAcceleration(100.0f);
    const QByteArray after = r.image();
    const int offsets[] = {89, 93, 97, 113};
    const uint8_t expected[] = {0x00, 0x00, 0xC8, 0x42};
    for (int k = 0; k < 4; ++k)
        QCOMPARE(uint8_t(after.at(offsets[k])), expected[k]);
    for (int b = 0; b < after.size(); ++b)
        if (b != 89 && b != 93 && b != 97 && b != 113)
            QCOMPARE(after.at(b), before.at(b));
    QCOMPARE(r.maxKnobAcceleration(), 100.0f);
    r.setMaxKnobAcceleration(37.0f);
    QCOMPARE(r.maxKnobAcceleration(), 37.0f);
}

void TestConfigRecord::ccChannelIsOneBased()
{
    ConfigRecord r = blankRecord();
    r.setCcChannel(16);
    QCOMPARE(byteAt(r, 21), uint8_t(15));
    QCOMPARE(r.ccChannel(), 16);
    r.setCcChannel(1);
    QCOMPARE(byteAt(r, 21), uint8_t(0));
    QCOMPARE(r.ccChannel(), 1);
}

void TestConfigRecord::numberPagesTouchesOnlyItsBit()
{
    ConfigRecord r = blankRecord();
    r.options = 0xFFFFFFFFu;
    r.setNumberPages(false);
    QCOMPARE(r.options, 0xFFFFFFFFu & ~(1u << 26));
    QVERIFY(!r.numberPages());
    r.options = 0;
    r.setNumberPages(true);
    QCOMPARE(r.options, 1u << 26);
    QVERIFY(r.numberPages());
}

void TestConfigRecord::pageNameStopsAtTwelveBytes()
{
    ConfigRecord r = blankRecord();
    std::memcpy(r.pages[0].name, "ABCDEFGHIJKL", 12);
    r.pages[0].controls[0].spare = 0x07; // page 2's first byte follows the name
    r.pages[1].controls[0].block = 'Z';
    QCOMPARE(r.pageName(0), QByteArray("ABCDEFGHIJKL"));
    std::memcpy(r.pages[3].name, "AMP\0XYZ", 8);
    QCOMPARE(r.pageName(3), QByteArray("AMP"));
}

void TestConfigRecord::makeBlank()
{
    ConfigRecord r;
    std::memset(static_cast<void *>(&r), 0x77, sizeof(r));
    r.makeBlank();
    for (int p = 0; p < 16; ++p)
        for (int e = 0; e < 24; ++e) {
            QCOMPARE(r.pages[p].controls[e].block, uint8_t(255));
            QCOMPARE(r.pages[p].controls[e].param, uint16_t(0xFFFF));
            if (!(p == 0 && (e == 0 || e == 1 || e == 2 || e == 3)))
                QCOMPARE(r.pages[p].controls[e].spare, uint8_t(0));
        }
    QCOMPARE(r.options, 0u);
    QCOMPARE(r.knobScreenTimeout(), uint16_t(2000));
    QCOMPARE(r.popupTimeout(), uint16_t(2000));
    QCOMPARE(r.screenSaverTimeout, 600000);
    QCOMPARE(r.version, 8u);
}

void TestConfigRecord::upgradeSteps_data()
{
    // Each row loads a complete image whose every byte is 0xAA (apart from
    // the version) and states what the upgrade must have produced.
    QTest::addColumn<uint32_t>("version");
    QTest::addColumn<bool>("resetsTimeoutsAndColors"); // v <= 1
    QTest::addColumn<bool>("resetsAcceleration"); // v <= 3
    QTest::addColumn<bool>("resetsScreenSaver"); // v <= 5
    QTest::addColumn<bool>("forcesSixteenPages"); // v <= 7
    for (uint32_t v : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 12u})
        QTest::newRow(qPrintable(QStringLiteral("version %1").arg(v)))
            << v << (v <= 1) << (v <= 3) << (v <= 5) << (v <= 7);
}

void TestConfigRecord::upgradeSteps()
{
    QFETCH(uint32_t, version);
    QFETCH(bool, resetsTimeoutsAndColors);
    QFETCH(bool, resetsAcceleration);
    QFETCH(bool, resetsScreenSaver);
    QFETCH(bool, forcesSixteenPages);

    ConfigRecord r = blankRecord();
    QByteArray image = patternedImage(version, 2576, 0xAA);
    image[1732 + 3] = 0; // options: bit 28 clear, so setting it shows
    QVERIFY(r.loadImage(image));

    QCOMPARE(r.version, 8u);
    const uint16_t pattern16 = 0xAAAA;
    QCOMPARE(r.knobScreenTimeout(), resetsTimeoutsAndColors ? uint16_t(2000) : pattern16);
    QCOMPARE(r.popupTimeout(), resetsTimeoutsAndColors ? uint16_t(2000) : pattern16);
    const uint16_t defaults[8] = {0xFFE0, 0xFD14, 0xA51F, 0xCE79, 0x07E0, 0xFFE0, 0xFFFF, 0xF800};
    for (int i = 0; i < 8; ++i)
        QCOMPARE(r.displayColor(i), resetsTimeoutsAndColors ? defaults[i] : pattern16);
    if (resetsAcceleration) {
        QCOMPARE(r.maxKnobAcceleration(), 100.0f);
        for (int p = 0; p < 16; ++p)
            QCOMPARE(r.pageColor(p), r.displayColor(5));
    } else {
        for (int p = 0; p < 16; ++p)
            QCOMPARE(r.pageColor(p), pattern16);
    }
    QCOMPARE(r.option(OptionBits::kAutomaticInstance), version <= 4);
    QCOMPARE(r.screenSaverTimeout, resetsScreenSaver ? 600000 : int32_t(0xAAAAAAAA));
    QCOMPARE(int(r.pageCount()), forcesSixteenPages ? 16 : 0xAA);
}

void TestConfigRecord::loadSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("2539") << 2539 << false;
    QTest::newRow("2540") << 2540 << true;
    QTest::newRow("2541") << 2541 << true;
    QTest::newRow("2572") << 2572 << true;
    QTest::newRow("2576") << 2576 << true;
    QTest::newRow("2577") << 2577 << false;
    QTest::newRow("10000") << 10000 << false;
}

void TestConfigRecord::loadSizes()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    ConfigRecord r = blankRecord();
    r.pages[0].controls[0].block = 42;
    const QByteArray before = r.image();
    QCOMPARE(r.loadImage(patternedImage(8, size, 0x01)), accepted);
    if (accepted)
        QCOMPARE(r.pages[0].controls[0].block, uint8_t(0x01));
    else
        QCOMPARE(r.image(), before);
    QCOMPARE(r.image().size(), 2576);
}

void TestConfigRecord::loadKeepsBytesBeyondImage()
{
    // A 2572-byte version-7 image keeps the screen saver of the configuration
    // held before and gets 16 pages whatever its byte 117 said.
    ConfigRecord r = blankRecord();
    r.screenSaverTimeout = 123456;
    QByteArray v7 = patternedImage(7, 2572, 0x03);
    QVERIFY(r.loadImage(v7));
    QCOMPARE(r.screenSaverTimeout, 123456);
    QCOMPARE(r.pageCount(), uint8_t(16));

    // A 2572-byte version-5 image gets the default screen saver.
    QVERIFY(r.loadImage(patternedImage(5, 2572, 0x03)));
    QCOMPARE(r.screenSaverTimeout, 600000);
    QCOMPARE(r.pageCount(), uint8_t(16));

    // Version 6 moves the old 30 s screen saver to the new default only.
    QByteArray v6 = patternedImage(6, 2576, 0x00);
    const int32_t oldDefault = 30000;
    std::memcpy(v6.data() + 2572, &oldDefault, 4);
    QVERIFY(r.loadImage(v6));
    QCOMPARE(r.screenSaverTimeout, 600000);
    const int32_t custom = 45000;
    std::memcpy(v6.data() + 2572, &custom, 4);
    QVERIFY(r.loadImage(v6));
    QCOMPARE(r.screenSaverTimeout, 45000);

    // A 2540-byte image of version 4 keeps the page colours held before...
    r.setAllPageColors(0x1234);
    QVERIFY(r.loadImage(patternedImage(4, 2540, 0x03)));
    for (int p = 0; p < 16; ++p)
        QCOMPARE(r.pageColor(p), uint16_t(0x1234));
    // ...one of version 3 sets them all to the default page colour.
    QVERIFY(r.loadImage(patternedImage(3, 2540, 0x03)));
    for (int p = 0; p < 16; ++p)
        QCOMPARE(r.pageColor(p), uint16_t(0x0303));

    // A version-8 image with 0 pages gets 16; one with 5 keeps 5.
    QByteArray v8 = patternedImage(8, 2576, 0x00);
    QVERIFY(r.loadImage(v8));
    QCOMPARE(r.pageCount(), uint8_t(16));
    v8[117] = 5;
    QVERIFY(r.loadImage(v8));
    QCOMPARE(r.pageCount(), uint8_t(5));

    // A version from the future loads and is saved back as version 8.
    QVERIFY(r.loadImage(patternedImage(12, 2576, 0x00)));
    QCOMPARE(r.image().left(4), QByteArray("\x08\x00\x00\x00", 4));

    // Saving right after loading a 2540-byte image gives 2576 bytes.
    QVERIFY(r.loadImage(patternedImage(8, 2540, 0x00)));
    QCOMPARE(r.image().size(), 2576);
}

void TestConfigRecord::fallbackDefault()
{
    ConfigRecord r = blankRecord();
    std::memset(static_cast<void *>(&r), 0x99, sizeof(r));
    r.loadFallbackDefault();
    QCOMPARE(r.version, 8u);
    QCOMPARE(r.knobScreenTimeout(), uint16_t(2000));
    QCOMPARE(r.popupTimeout(), uint16_t(2000));
    QCOMPARE(r.ccChannel(), 1);
    QCOMPARE(r.maxKnobAcceleration(), 100.0f);
    QCOMPARE(r.pageCount(), uint8_t(16));
    QCOMPARE(r.displayColor(0), uint16_t(0xFFE0));
    QCOMPARE(r.displayColor(7), uint16_t(0xF800));
    for (int p = 0; p < 16; ++p)
        QCOMPARE(r.pageColor(p), uint16_t(0xFFE0));
    QCOMPARE(r.screenSaverTimeout, 600000);
    // Bits 21..25 and the automatic-instance bit from the upgrade.
    QCOMPARE(r.options, (0x1Fu << 21) | (1u << 28));
    QCOMPARE(r.pageName(6), QByteArray("INPUT"));
}

void TestConfigRecord::recordAtAnyAddress_data()
{
    QTest::addColumn<int>("offset");
    for (int offset = 0; offset < 4; ++offset)
        QTest::addRow("offset %d", offset) << offset;
}

// The record is packed, so inside a larger object it can start at an odd
// address; the upgrade of an old image and the fallback fill the page colours,
// which must never go through a misaligned uint16_t pointer (the sanitizer
// build stops on one).
void TestConfigRecord::recordAtAnyAddress()
{
    QFETCH(int, offset);
    alignas(8) char storage[sizeof(ConfigRecord) + 8];
    auto *r = new (storage + offset) ConfigRecord;
    r->makeBlank();

    QVERIFY(r->loadImage(patternedImage(3, 2540, 0x03)));
    for (int p = 0; p < 16; ++p)
        QCOMPARE(r->pageColor(p), uint16_t(0x0303));
    r->setPageColor(7, 0xF81F);
    QCOMPARE(r->pageColor(7), uint16_t(0xF81F));
    QCOMPARE(byteAt(*r, 2540 + 2 * 7), uint8_t(0x1F));
    QCOMPARE(byteAt(*r, 2540 + 2 * 7 + 1), uint8_t(0xF8));
    QCOMPARE(r->pageColor(6), uint16_t(0x0303));

    r->loadFallbackDefault();
    for (int p = 0; p < 16; ++p)
        QCOMPARE(r->pageColor(p), uint16_t(0xFFE0));
    QCOMPARE(r->screenSaverTimeout, 600000);
}

void TestConfigRecord::rgb565_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("color");
    QTest::newRow("white") << 0xFFFF << QColor(248, 252, 248);
    QTest::newRow("black") << 0x0000 << QColor(0, 0, 0);
    QTest::newRow("red") << 0xF800 << QColor(248, 0, 0);
    QTest::newRow("green") << 0x07E0 << QColor(0, 252, 0);
    QTest::newRow("blue") << 0x001F << QColor(0, 0, 248);
    QTest::newRow("yellow") << 0xFFE0 << QColor(248, 252, 0);
    QTest::newRow("pink") << 0xFD14 << QColor(248, 160, 160);
}

void TestConfigRecord::rgb565()
{
    QFETCH(int, value);
    QFETCH(QColor, color);
    QCOMPARE(Rgb565::toColor(uint16_t(value)), color);
    QCOMPARE(int(Rgb565::fromColor(color)), value);
    // Low bits of a full 24-bit colour are dropped, not rounded.
    QCOMPARE(int(Rgb565::fromColor(QColor(255, 255, 255))), 0xFFFF);
    QCOMPARE(int(Rgb565::fromColor(QColor(7, 3, 7))), 0);
}

QTEST_GUILESS_MAIN(TestConfigRecord)
#include "tst_configrecord.moc"

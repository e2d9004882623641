// The configuration's JSON text form: exporting and importing gives the same
// bytes for the built-in configurations and for random valid records, and
// every bad document is refused whole, naming its first bad field and line.

#include "config/builtinconfigs.h"
#include "config/catalogue.h"
#include "config/cataloguelists.h"
#include "config/configcompare.h"
#include "config/configjson.h"
#include "config/configrecord.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {
// Enough records to reach many combinations of blocks, parameters and name bytes in one run.
constexpr int kFuzzedRecords = 300;
// The seed is fixed so that a failure repeats: the record number in the message leads to the same
// record on the next run.
constexpr quint32 kFuzzSeed = 20240611;

// Blanks the record first because loadImage leaves the bytes beyond a short image as they were,
// and a refused image leaves the whole record alone.
ConfigRecord recordOf(const QByteArray &image)
{
    ConfigRecord record;
    record.makeBlank();
    record.loadImage(image);
    return record;
}

// A block id that the catalogue knows, with a parameter it allows.
void validAssignment(QRandomGenerator &random, ControlAssignment &entry)
{
    // Built once, on the first call: the special ids, then the whole range of block ids with both
    // ends included.
    static const QVector<int> blocks = [] {
        QVector<int> ids{Catalogue::kNoBlock, Catalogue::kTempoBlock, Catalogue::kMidiCcBlock};
        for (int id = Catalogue::kFirstBlockId; id <= Catalogue::kLastBlockId; ++id)
            ids << id;
        return ids;
    }();
    entry.block = uint8_t(blocks.at(random.bounded(blocks.size())));
    const CatalogueItems params = CatalogueLists::parameterItems(entry.block);
    // Two choices more than there are parameters. With 3 parameters the draw is 0 to 4: 0 to 2
    // pick a parameter, 3 gives 0 and 4 gives kNoParam. A block without parameters still has the
    // last two.
    const int choice = random.bounded(params.size() + 2);
    if (choice < params.size())
        entry.param = uint16_t(params.at(choice).id);
    else
        entry.param = choice == params.size() ? 0 : ConfigLayout::kNoParam;
}

// Random bytes, then every named value brought within its limits; bytes
// without a name (spare bytes, unused option bits, name tails) stay random.
QByteArray randomValidImage(QRandomGenerator &random)
{
    QByteArray image(ConfigLayout::kImageSize, '\0');
    for (char &byte : image)
        byte = char(random.bounded(256));
    ConfigRecord record;
    // Copied raw instead of through loadImage, which would upgrade the record according to a
    // version number that is still random here.
    std::memcpy(static_cast<void *>(&record), image.constData(), sizeof(record));
    record.version = ConfigLayout::kCurrentVersion;
    for (PageRecord &page : record.pages)
        for (ControlAssignment &entry : page.controls)
            validAssignment(random, entry);
    for (int p = 0; p < ConfigLayout::kPageCount; ++p) {
        // Names that are text, some with bytes after their end, some not UTF-8.
        char *name = record.pages[p].name;
        // The full length is a possible draw; such a name has no end byte and fills its field.
        const int length = random.bounded(ConfigLayout::kPageNameBytes + 1);
        // Half of the bytes are letters, the others anything from 1 to 255. Zero is left out
        // because it would end the name early.
        for (int i = 0; i < length; ++i)
            name[i] = char(random.bounded(2) ? 'a' + random.bounded(26) : 1 + random.bounded(255));
        // The random bytes after the zero stay, so the text form has to carry them too for the
        // images to match.
        if (length < ConfigLayout::kPageNameBytes)
            name[length] = '\0';
    }
    for (int c = 0; c < ConfigLayout::kColumnCount; ++c) {
        // bounded() excludes its argument, so the highest action drawn is kActionCount - 1.
        record.clickActions[c] = uint8_t(random.bounded(Catalogue::kActionCount));
        record.longPressActions[c] = uint8_t(random.bounded(Catalogue::kActionCount));
        record.doubleClickActions[c] = uint8_t(random.bounded(Catalogue::kActionCount));
    }
    // Draws of 1 and 2 mean no page change, so about a third of the presets get a page.
    for (uint8_t &page : record.presetPageMap)
        page = random.bounded(3) ? ConfigLayout::kNoPageChange
                                 : uint8_t(random.bounded(ConfigLayout::kPageCount));
    record.setCcChannel(1 + random.bounded(16));
    record.setPageCount(uint8_t(1 + random.bounded(16)));
    // Rarely a round number: the text must hold enough digits to give back the same four float
    // bytes.
    record.setMaxKnobAcceleration(float(random.generateDouble() * 1000));
    // Half of the records have the screen saver off; the others get a timeout from 0 to 2^30 - 1.
    record.screenSaverTimeout = int32_t(random.bounded(2)) ? ConfigLayout::kScreenSaverOff
                                                           : int32_t(random.bounded(1 << 30));
    for (int i = 0; i < ConfigLayout::kDisplayColorCount; ++i)
        record.setDisplayColor(i, uint16_t(random.bounded(65536)));
    return record.image();
}

// The built-in default with a few values that the bad documents change.
ConfigRecord baseRecord()
{
    // The rows of badDocument_data search for literal pieces of this record's text, such as
    // "ccChannel": 1 or "Lead 6". A value changed here must be changed in those rows as well.
    ConfigRecord record = recordOf(BuiltinConfigs::defaultImage());
    record.setCcChannel(1);
    record.setPageCount(16);
    // Leaves just two mapped presets, 5 and 9, which become entries 0 and 1 of the list in the
    // text.
    std::memset(record.presetPageMap, ConfigLayout::kNoPageChange, sizeof(record.presetPageMap));
    record.presetPageMap[5] = 1;
    record.presetPageMap[9] = 2;
    // Clears the whole field first: the copy brings no end byte, and old bytes after the name
    // would stay in the record.
    std::memset(record.pages[5].name, 0, ConfigLayout::kPageNameBytes);
    std::memcpy(record.pages[5].name, "Lead 6", 6);
    // This also clears the spare bytes. No setting is lost, since the settings packed into spare
    // bytes lie in the first two pages.
    for (ControlAssignment &entry : record.pages[2].controls)
        entry = ControlAssignment();
    record.clickActions[3] = 5;
    // Block 99 is the MIDI CC block, whose parameter is a controller number, here 7.
    record.pages[2].controls[4].block = 99;
    record.pages[2].controls[4].param = 7;
    return record;
}

int lineAt(const QByteArray &text, int offset)
{
    return 1 + int(text.left(offset).count('\n'));
}

// Finds `anchors` one after another and returns the offset of the last.
int findAfter(const QByteArray &text, const QList<QByteArray> &anchors)
{
    // Starting at -1 makes the first search begin at 0. The + 1 moves past the start of the last
    // match, so an anchor listed twice finds two different places.
    int at = -1;
    for (const QByteArray &anchor : anchors) {
        at = text.indexOf(anchor, at + 1);
        // A missing anchor gives -1, as does an empty list, so callers with no anchors must handle
        // that case themselves.
        if (at < 0)
            return -1;
    }
    return at;
}
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill the table of rows that QFETCH reads. A new test needs its _data slot only if it
// uses rows.
class TestConfigJson : public QObject
{
    Q_OBJECT

private slots:
    void roundTripBuiltin_data();
    void roundTripBuiltin();
    void roundTripFuzzed();
    void namesAndNumbers();
    void badDocument_data();
    void badDocument();
    void compareNamesFields();
    void readFile_data();
    void readFile();
};

void TestConfigJson::roundTripBuiltin_data()
{
    // Covers the shipped images and the two records that code builds without an image. The base
    // record is included so that a failure in badDocument can't come from a base that is itself
    // refused.
    QTest::addColumn<QByteArray>("image");
    ConfigRecord blank;
    blank.makeBlank();
    ConfigRecord fallback;
    fallback.makeBlank();
    fallback.loadFallbackDefault();
    QTest::newRow("default") << recordOf(BuiltinConfigs::defaultImage()).image();
    QTest::newRow("empty") << recordOf(BuiltinConfigs::emptyImage()).image();
    QTest::newRow("fallback") << fallback.image();
    QTest::newRow("blank") << blank.image();
    QTest::newRow("base of the bad documents") << baseRecord().image();
}

void TestConfigJson::roundTripBuiltin()
{
    QFETCH(QByteArray, image);
    // As a file of that image is read.
    ConfigRecord record = recordOf(image);
    // Taken again after loading, because loading can change values. In the blank row the page
    // count is 0, which loadImage turns into 16 and which the import would refuse as 0.
    image = record.image();
    const QByteArray text = ConfigJson::toJson(record);
    ConfigRecord back;
    back.makeBlank();
    back.setAllPageColors(0x1234); // every byte is written by the import
    ConfigJson::Error error;
    QVERIFY2(ConfigJson::fromJson(text, back, &error), qPrintable(error.message));
    const QByteArray got = back.image();
    // Compared byte by byte so that a failure names the offset, which leads to the field in the
    // record layout.
    for (int i = 0; i < got.size(); ++i)
        QVERIFY2(got.at(i) == image.at(i), qPrintable(QStringLiteral("byte %1").arg(i)));
    // Exporting again gives the same text.
    QCOMPARE(ConfigJson::toJson(back), text);
}

void TestConfigJson::roundTripFuzzed()
{
    QRandomGenerator random(kFuzzSeed);
    for (int n = 0; n < kFuzzedRecords; ++n) {
        const QByteArray image = randomValidImage(random);
        ConfigRecord record;
        // A raw copy again, so the exported record is exactly the generated one, with no upgrade
        // in between.
        std::memcpy(static_cast<void *>(&record), image.constData(), sizeof(record));
        const QByteArray text = ConfigJson::toJson(record);
        ConfigRecord back;
        back.makeBlank();
        ConfigJson::Error error;
        QVERIFY2(ConfigJson::fromJson(text, back, &error),
                 qPrintable(QStringLiteral("record %1: %2").arg(n).arg(error.message)));
        // The images decide; the field comparison only words the failure. It gives "?" if the
        // bytes differ but no differing field is listed.
        if (back.image() != image) {
            const auto differences = ConfigCompare::differences(record, back);
            QFAIL(qPrintable(QStringLiteral("record %1: %2")
                                 .arg(n)
                                 .arg(differences.isEmpty()
                                          ? QStringLiteral("?")
                                          : ConfigCompare::describe(differences.first()))));
        }
    }
}

void TestConfigJson::namesAndNumbers()
{
    ConfigRecord record = baseRecord();
    record.pages[0].controls[0].block = 106;
    record.pages[0].controls[0].param = 0;
    record.setPageColor(3, 0xFFFF);
    record.clickActions[2] = 1;
    // Read with Qt's own parser and not with fromJson, so a mistake shared by export and import
    // can't hide here. If parsing failed, the root would be empty and the first check would fail.
    const QJsonObject root = QJsonDocument::fromJson(ConfigJson::toJson(record)).object();
    const QJsonObject page0 = root.value("pages").toArray().at(0).toObject();
    const QJsonObject block
        = page0.value("knobs").toArray().at(0).toObject().value("block").toObject();
    QCOMPARE(block.value("id").toInt(), 106);
    QCOMPARE(block.value("name").toString(), blockName(106));
    const QJsonObject cc
        = root.value("pages").toArray().at(2).toObject().value("knobs").toArray().at(4).toObject();
    QCOMPARE(cc.value("block").toObject().value("name").toString(), QStringLiteral("MIDI CC"));
    // A MIDI CC parameter is named by its own number.
    QCOMPARE(cc.value("param").toObject().value("name").toString(), QStringLiteral("7"));
    // 0xFFFF has all colour bits set, but the low bits of each part are filled with zeros: 31 << 3
    // is 248 (f8) and 63 << 2 is 252 (fc).
    QCOMPARE(root.value("pages").toArray().at(3).toObject().value("color").toString(),
             QStringLiteral("#f8fcf8"));
    QCOMPARE(root.value("pages").toArray().at(5).toObject().value("name").toString(),
             QStringLiteral("Lead 6"));
    QCOMPARE(root.value("columns")
                 .toArray()
                 .at(2)
                 .toObject()
                 .value("click")
                 .toObject()
                 .value("name")
                 .toString(),
             actionName(1));
    // The text holds the channel as users count it, from 1, although the record stores it from 0.
    QCOMPARE(root.value("settings").toObject().value("ccChannel").toInt(), 1);
}

void TestConfigJson::badDocument_data()
{
    // A row replaces the first `from` found at or after the last anchor. The line anchors are
    // searched in the changed text, so they can name the new value.
    QTest::addColumn<QList<QByteArray>>("anchors"); // where the change is made
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("field"); // empty for a syntax error
    QTest::addColumn<QList<QByteArray>>("lineAnchors"); // the line the message names
    QTest::addColumn<QString>("reason");

    using L = QList<QByteArray>;
    QTest::newRow("cc channel 17")
        << L{"\"settings\""} << QByteArray("\"ccChannel\": 1,") << QByteArray("\"ccChannel\": 17,")
        << "settings.ccChannel" << L{"\"settings\"", "\"ccChannel\""} << "between 1 and 16";
    QTest::newRow("page count 0") << L{"\"settings\""} << QByteArray("\"pageCount\": 16")
                                  << QByteArray("\"pageCount\": 0") << "settings.pageCount"
                                  << L{"\"settings\"", "\"pageCount\""} << "between 1 and 16";
    QTest::newRow("cc channel not whole")
        << L{"\"settings\""} << QByteArray("\"ccChannel\": 1,") << QByteArray("\"ccChannel\": 1.5,")
        << "settings.ccChannel" << L{"\"settings\"", "\"ccChannel\""} << "whole number";
    // Puts two more digits into the first colour, giving eight instead of six.
    QTest::newRow("display colour")
        << L{"\"displayColors\""} << QByteArray("\"#") << QByteArray("\"#12")
        << "settings.displayColors[0]" << L{"\"displayColors\"", "\"#"} << "colour";
    // Renaming a key makes one field unknown and another missing; the unknown one is the error
    // reported, on its own line.
    QTest::newRow("missing option")
        << L{"\"settings\""} << QByteArray("\"numberPages\"") << QByteArray("\"numberPagez\"")
        << "settings.numberPagez" << L{"\"numberPagez\""} << "unknown field";
    // 255 is the block id of an assignment that baseRecord has reset, so the first match is the
    // first knob.
    QTest::newRow("unknown block") << L{"\"page\": 2,", "\"knobs\""} << QByteArray("\"id\": 255")
                                   << QByteArray("\"id\": 50") << "pages[2].knobs[0].block.id"
                                   << L{"\"page\": 2,", "\"knobs\"", "\"id\": 50"} << "not allowed";
    QTest::newRow("midi cc parameter 128")
        << L{"\"page\": 2,", "\"knobs\""} << QByteArray("\"id\": 7,") << QByteArray("\"id\": 128,")
        << "pages[2].knobs[4].param.id" << L{"\"page\": 2,", "\"id\": 128"} << "not allowed";
    // Number and name must agree. The number is taken as right, and the name is reported.
    QTest::newRow("wrong parameter name")
        << L{"\"page\": 2,", "\"knobs\""} << QByteArray("\"name\": \"7\"")
        << QByteArray("\"name\": \"8\"") << "pages[2].knobs[4].param.name"
        << L{"\"page\": 2,", "\"name\": \"8\""} << "not the name of 7";
    // A missing field has no line of its own, so the line of the object that lacks it is named.
    // The line break stays, so later lines keep their numbers.
    QTest::newRow("missing cc channel")
        << L{"\"settings\""} << QByteArray("\"ccChannel\": 1,") << QByteArray()
        << "settings.ccChannel" << L{"\"settings\""} << "missing field";
    // The new name has 16 bytes.
    QTest::newRow("page name too long")
        << L{"\"pages\""} << QByteArray("\"name\": \"Lead 6\"")
        << QByteArray("\"name\": \"Lead guitar solo\"") << "pages[5].name"
        << L{"\"pages\"", "\"Lead guitar"} << "longer than 12 bytes";
    QTest::newRow("page number out of place")
        << L{"\"pages\""} << QByteArray("\"page\": 4,") << QByteArray("\"page\": 5,")
        << "pages[3].page" << L{"\"pages\"", "\"page\": 5,"} << "must be 4";
    // One more than the last action, 46.
    QTest::newRow("click action 47")
        << L{"\"columns\"", "\"column\": 3", "\"click\""} << QByteArray("\"id\": 5")
        << QByteArray("\"id\": 47") << "columns[3].click.id"
        << L{"\"columns\"", "\"column\": 3", "\"id\": 47"} << "between 0 and 46";
    // This spare byte holds the low half of the knob screen timeout. It is exported as a setting,
    // so a spare value here would write the same byte twice.
    QTest::newRow("spare on a settings byte")
        << L{"\"pages\"", "\"knobs\""} << QByteArray("\"block\": {")
        << QByteArray("\"spare\": 1, \"block\": {") << "pages[0].knobs[0].spare"
        << L{"\"pages\"", "\"knobs\"", "\"spare\""} << "unknown field";
    // The second mapping is the one reported, hence the repeated line anchor.
    QTest::newRow("preset mapped twice")
        << L{"\"presetPageMap\""} << QByteArray("\"preset\": 9") << QByteArray("\"preset\": 5")
        << "presetPageMap[1].preset" << L{"\"presetPageMap\"", "\"preset\": 5", "\"preset\": 5"}
        << "mapped twice";
    // The text form takes the current version only, unlike binary images, which are upgraded from
    // older ones.
    QTest::newRow("version 7") << L{} << QByteArray("\"version\": 8")
                               << QByteArray("\"version\": 7") << "version" << L{"\"version\": 7"}
                               << "between 8 and 8";
    QTest::newRow("wrong format") << L{} << QByteArray("\"format\": \"TALOXEdit")
                                  << QByteArray("\"format\": \"Other") << "format"
                                  << L{"\"format\""} << "must be";
    QTest::newRow("missing settings")
        << L{} << QByteArray("\"settings\": {") << QByteArray("\"settingz\": {") << "settingz"
        << L{"\"settingz\""} << "unknown field";
    // The parser notices the missing comma at the next key, so the anchors go on past the line
    // break to the first quote after it. The empty reason matches any message.
    QTest::newRow("syntax: missing comma")
        << L{"\"settings\""} << QByteArray("\"ccChannel\": 1,") << QByteArray("\"ccChannel\": 1")
        << QString() << L{"\"settings\"", "\"ccChannel\"", "\n", "\""} << "";
}

void TestConfigJson::badDocument()
{
    QFETCH(QList<QByteArray>, anchors);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, field);
    QFETCH(QList<QByteArray>, lineAnchors);
    QFETCH(QString, reason);

    const ConfigRecord base = baseRecord();
    QByteArray text = ConfigJson::toJson(base);
    // A lost anchor gives -1, which indexOf counts from the end of the text. Nothing is found
    // there, so the next check fails and shows the text looked for.
    const int at = text.indexOf(from, anchors.isEmpty() ? 0 : findAfter(text, anchors));
    QVERIFY2(at >= 0, from.constData());
    text.replace(at, from.size(), to);
    const int lineOffset = findAfter(text, lineAnchors);
    QVERIFY(lineOffset >= 0);
    const int line = lineAt(text, lineOffset);

    // Starts from a configuration other than the base, so that a partly applied import would show
    // in the image.
    ConfigRecord record = recordOf(BuiltinConfigs::emptyImage());
    const QByteArray before = record.image();
    ConfigJson::Error error;
    QVERIFY(!ConfigJson::fromJson(text, record, &error));
    QCOMPARE(record.image(), before); // nothing changes
    QCOMPARE(error.field, field);
    QCOMPARE(error.line, line);
    QVERIFY2(error.message.startsWith(QStringLiteral("Line %1: ").arg(line)),
             qPrintable(error.message));
    // A syntax error belongs to no field, so there is no name to look for.
    if (!field.isEmpty())
        QVERIFY2(error.message.contains(QLatin1Char('"') + field + QLatin1Char('"')),
                 qPrintable(error.message));
    QVERIFY2(error.message.contains(reason), qPrintable(error.message));
}

void TestConfigJson::compareNamesFields()
{
    const ConfigRecord a = baseRecord();
    ConfigRecord b = a;
    QVERIFY(ConfigCompare::differences(a, b).isEmpty());
    b.setCcChannel(3);
    b.pages[2].controls[4].param = 9;
    b.presetPageMap[100] = 4;
    // The 24 controls of a page are 12 knobs followed by 12 switches, so control 20 is switch 20 -
    // 12 = 8.
    b.pages[7].controls[20].spare = 5;
    QStringList fields;
    for (const auto &difference : ConfigCompare::differences(a, b))
        fields << difference.field;
    // Sorted, so the test doesn't depend on the order in which differences are listed.
    fields.sort();
    QCOMPARE(fields,
             (QStringList{"pages[2].knobs[4].param", "pages[7].switches[8].spare",
                          "presetPageMap[100]", "settings.ccChannel"}));
    const auto first = ConfigCompare::differences(a, b);
    for (const auto &difference : first)
        if (difference.field == QLatin1String("pages[7].switches[8].spare"))
            QCOMPARE(ConfigCompare::describe(difference),
                     QStringLiteral("pages[7].switches[8].spare: (none) -> 5"));
}

void TestConfigJson::readFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    // The kind travels as an int, so the enum needs no registration as a column type.
    const auto kind = [](ConfigJson::Error::Kind k) { return int(k); };
    // The kind in this row is a filler: readFile returns before comparing it when the file is
    // read.
    QTest::newRow("valid text") << "valid" << true << kind(ConfigJson::Error::Kind::Invalid)
                                << QString();
    QTest::newRow("no such file") << "missing" << false << kind(ConfigJson::Error::Kind::Unreadable)
                                  << "No such file";
    QTest::newRow("larger than any text")
        << "huge" << false << kind(ConfigJson::Error::Kind::TooLarge) << "larger than any";
    QTest::newRow("not JSON") << "garbled" << false << kind(ConfigJson::Error::Kind::Invalid)
                              << "Line 1";
}

void TestConfigJson::readFile()
{
    QFETCH(QString, file);
    QFETCH(bool, read);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = folder.filePath(file + ".json");
    const ConfigRecord source = recordOf(BuiltinConfigs::defaultImage());
    // For "missing" the file is never opened, so it never exists, and the close below does
    // nothing.
    QFile out(path);
    if (file == "valid") {
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(ConfigJson::toJson(source));
    } else if (file == "huge") {
        // Sparse: no 16 MB written, and never read.
        QVERIFY(out.open(QIODevice::WriteOnly));
        // One byte over the limit.
        QVERIFY(out.resize(ConfigJson::kMaxTextBytes + 1));
    } else if (file == "garbled") {
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Ends where a value must follow, all on the first line.
        out.write("{ \"format\": ");
    }
    // Closing writes out buffered bytes; without it readFile could see an empty or partial file.
    out.close();

    ConfigRecord record = recordOf(BuiltinConfigs::emptyImage());
    const QByteArray before = record.image();
    ConfigJson::Error error;
    QCOMPARE(ConfigJson::readFile(path, record, &error), read);
    if (read) {
        QCOMPARE(record.image(), source.image());
        return;
    }
    // A refused file changes nothing.
    QCOMPARE(record.image(), before);
    QCOMPARE(int(error.kind), kind);
    QVERIFY2(error.message.contains(reason), qPrintable(error.message));
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestConfigJson)
#include "tst_configjson.moc"

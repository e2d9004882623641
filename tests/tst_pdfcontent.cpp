// What the PDF report prints, page by page: the text of every page of the
// report of the default configuration and of one that uses every kind of
// cell (global columns, actions instead of blocks, blocks without parameters,
// MIDI CC, values that no list offers, numbered and greyed pages) is compared
// with the texts kept in tests/pdfcontent/. Both ways of printing give the
// same pages: "Generate PDF" in the window and --export-pdf, which builds no
// widget at all.
//
// After an intended change of the report, run the test with
// TALOX_WRITE_PDF_REFERENCE=1 to write the texts anew, and look at the
// difference before keeping it.

#include "app/mainwindow.h"
#include "app/scriptcommands.h"

#include "config/builtinconfigs.h"
#include "config/catalogue.h"
#include "config/configfile.h"
#include "config/pageoperations.h"
#include "testpaths.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
constexpr int kToolTimeoutMs = 30000;
constexpr int kDocumentPages = 17;
const QString kReferenceFolder = TestPaths::sourceDir() + QStringLiteral("/tests/pdfcontent");
const char *const kWriteReference = "TALOX_WRITE_PDF_REFERENCE";

// One page's text as pdftotext lays it out; ligatures spelt out again.
QString pageText(const QString &pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                   QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC);
}

// The cover names the configuration file and the time of printing: both are
// replaced by placeholders, and as the texts are centred, the spaces around
// them do not count.
QString coverText(const QString &text, const QString &configurationFile)
{
    static const QRegularExpression date(
        QStringLiteral("\\b[A-Z][a-z]{2} [A-Z][a-z]{2} +\\d{1,2} \\d{2}:\\d{2}:\\d{2} \\d{4}\\b"));
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.replace(configurationFile, QStringLiteral("<file>"));
        line.replace(date, QStringLiteral("<date>"));
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString referencePath(const QString &configuration, int page)
{
    return QStringLiteral("%1/%2-page%3.txt")
        .arg(kReferenceFolder, configuration)
        .arg(page, 2, 10, QLatin1Char('0'));
}

// A configuration that puts every kind of cell on the pages.
ConfigRecord variedRecord()
{
    ConfigRecord r;
    // Block and parameter only: the first entries' spare bytes hold settings.
    const auto assign = [&r](int page, int entry, uint8_t block, uint16_t param) {
        r.pages[page].controls[entry].block = block;
        r.pages[page].controls[entry].param = param;
    };
    r.makeBlank();
    r.loadImage(BuiltinConfigs::defaultImage());
    r.setNumberPages(true);
    r.setPageCount(5);
    // Global knobs and switches: page 1's assignments on every page.
    r.setOption(OptionBits::kGlobalKnobBase + 2, true);
    r.setOption(OptionBits::kGlobalKnobBase + 9, true);
    r.setOption(OptionBits::kGlobalSwitchBase + 1, true);
    // A switch of its own action (global, with a block it does not use).
    r.clickActions[3] = 10;
    r.setOption(OptionBits::kGlobalSwitchBase + 3, true);
    assign(0, ConfigLayout::kSwitchEntryBase + 3, 106, 45);
    r.longPressActions[0] = 2;
    r.longPressActions[5] = 46;
    r.doubleClickActions[4] = 13;
    // Tempo, MIDI CC, a block id no list offers, a parameter the block lacks.
    assign(1, 0, Catalogue::kTempoBlock, 3);
    assign(1, 1, Catalogue::kMidiCcBlock, 127);
    assign(1, ConfigLayout::kSwitchEntryBase + 0, Catalogue::kMidiCcBlock, 0);
    assign(2, 4, 42, 3);
    assign(2, 5, 106, 9999);
    assign(3, 6, Catalogue::kNoBlock, 0xFFFF);
    PageOperations::setPageName(r, 0, QStringLiteral("FIRST PAGE!"));
    PageOperations::setPageName(r, 6, QString());
    PageOperations::setPageName(r, 15, QStringLiteral("LAST ONE"));
    return r;
}
} // namespace

class TestPdfContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pagesAsBefore_data();
    void pagesAsBefore();
    void exportBuildsNoWidget();

private:
    QString configurationFile(const QString &configuration);
    QString printFromCommandLine(const QString &configuration, const QString &pdfName);

    QTemporaryDir folder;
};

void TestPdfContent::initTestCase()
{
    TestSupport::isolateSettings();
    TestSupport::quietOffscreenWarnings();
    QVERIFY(folder.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "poppler-utils is needed");
}

QString TestPdfContent::configurationFile(const QString &configuration)
{
    const QString path = folder.filePath(configuration + QStringLiteral(".talox"));
    if (QFile::exists(path))
        return path;
    ConfigRecord record;
    record.makeBlank();
    if (configuration == QLatin1String("default"))
        record.loadImage(BuiltinConfigs::defaultImage());
    else
        record = variedRecord();
    return ConfigFile::write(path, record) ? path : QString();
}

QString TestPdfContent::printFromCommandLine(const QString &configuration, const QString &pdfName)
{
    ScriptOperation operation;
    operation.kind = ScriptOperation::ExportPdf;
    const QString pdf = folder.filePath(pdfName);
    operation.files << configurationFile(configuration) << pdf;
    return ScriptCommands::run(operation) == ScriptCommands::kSuccess ? pdf : QString();
}

void TestPdfContent::pagesAsBefore_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<bool>("fromWindow");
    for (const char *configuration : {"default", "varied"})
        for (const bool fromWindow : {false, true})
            QTest::addRow("%s, %s", configuration, fromWindow ? "window" : "command line")
                << QString::fromLatin1(configuration) << fromWindow;
}

void TestPdfContent::pagesAsBefore()
{
    QFETCH(QString, configuration);
    QFETCH(bool, fromWindow);
    const QString file = configurationFile(configuration);
    QVERIFY(!file.isEmpty());
    const QString pdfName
        = configuration + (fromWindow ? QStringLiteral("-window.pdf") : QStringLiteral(".pdf"));
    QString pdf;
    if (fromWindow) {
        MainWindow window(TestSupport::offlineEnvironment());
        QVERIFY(TestSupport::waitStarted(window));
        QVERIFY(window.openConfigurationFile(file));
        pdf = folder.filePath(pdfName);
        QVERIFY(probe(window).writePdfReport(pdf));
    } else {
        pdf = printFromCommandLine(configuration, pdfName);
        QVERIFY(!pdf.isEmpty());
    }

    const bool writeReference = qEnvironmentVariableIsSet(kWriteReference) && !fromWindow;
    for (int page = 1; page <= kDocumentPages; ++page) {
        QString text = pageText(pdf, page);
        if (page == 1)
            text = coverText(text, file);
        QFile reference(referencePath(configuration, page));
        if (writeReference) {
            QVERIFY(reference.open(QIODevice::WriteOnly | QIODevice::Truncate));
            reference.write(text.toUtf8());
            continue;
        }
        QVERIFY2(reference.open(QIODevice::ReadOnly), qPrintable(reference.fileName()));
        QCOMPARE(text, QString::fromUtf8(reference.readAll()));
    }
    // Nothing beyond the last page.
    QCOMPARE(pageText(pdf, kDocumentPages + 1), QStringLiteral("(pdftotext failed)"));
}

// Watches every event of the application for one sent to a widget.
class WidgetWatch : public QObject
{
public:
    QStringList widgets;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        Q_UNUSED(event);
        if (watched->isWidgetType()
            && !widgets.contains(QString::fromLatin1(watched->metaObject()->className())))
            widgets << QString::fromLatin1(watched->metaObject()->className());
        return false;
    }
};

void TestPdfContent::exportBuildsNoWidget()
{
    const QString file = configurationFile(QStringLiteral("varied"));
    QVERIFY(!file.isEmpty());
    WidgetWatch watch;
    qApp->installEventFilter(&watch);
    const int widgetsBefore = QApplication::allWidgets().size();
    const QString pdf
        = printFromCommandLine(QStringLiteral("varied"), QStringLiteral("watched.pdf"));
    qApp->removeEventFilter(&watch);
    QVERIFY(!pdf.isEmpty());
    // No page editor, no tab widget, no grid: no widget was made or told anything.
    QVERIFY2(watch.widgets.isEmpty(), qPrintable(watch.widgets.join(QLatin1Char(' '))));
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(TestPdfContent)
#include "tst_pdfcontent.moc"

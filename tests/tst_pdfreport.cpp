// "Generate PDF": the file is checked with poppler's tools (pdfinfo,
// pdftotext, pdftoppm); opening it goes through the desktop services, which
// the test intercepts.

#include "editor/configfilecommands.h"
#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include "config/configdocument.h"
#include "editor/pagewidgets.h"
#include "editor/qmycombobox.h"
#include "testsupport.h"
#include "windowprobe.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>
#include <QtTest>

namespace {
constexpr int kToolTimeoutMs = 30000;

// Collects the tool's standard output as UTF-8. A tool that cannot start, runs past the timeout or
// exits with a non-zero code gives an empty string, so a caller's search for expected text fails
// instead of seeing partial output.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kToolTimeoutMs) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's text; ligatures the PDF uses ("fi") are spelt out again.
QString pageText(const QString &pdf, int page)
{
    // The same number for -f and -l limits the output to one page, counted from 1 with the cover
    // as page 1. The final "-" sends the text to standard output, where run() picks it up.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}
} // namespace

// Receives the desktop's "open this file" requests.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Called by name through setUrlHandler(), so the name and the QUrl argument must stay as they
    // are and it must remain a slot.
    void open(const QUrl &url) { urls << url; }
};

// The tests share one window and one report, and Qt Test runs them in the order of declaration.
// The report is a snapshot that configurationPages() compares with the live widgets, so no test
// before it may change the configuration. Members are destroyed in reverse order: the window goes
// before the URL receiver and the temporary folder.
class TestPdfReport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void documentProperties();
    void coverPage();
    void configurationPages();
    void renderedPageLooksRight();
    void cancelWritesNothing();
    void unwritableFileIsAFailure();

private:
    QString generate(MainWindow &w, const QString &name);

    QTemporaryDir folder;
    OpenedUrls opened;
    QString sharedPdf;
    std::unique_ptr<MainWindow> sharedWindow;
};

void TestPdfReport::initTestCase()
{
    TestSupport::isolateSettings();
    for (const char *tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 "poppler-utils is needed");
    // From here on, requests to open a file: URL end up in the list and start no viewer.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");

    // One report of a configuration with a few recognisable traits, shared by
    // the read-only checks.
    sharedWindow
        = TestSupport::started(std::make_unique<MainWindow>(TestSupport::offlineEnvironment()));
    MainWindow &w = *sharedWindow;
    probe(w).form()->actionNumber_pages->setChecked(true);
    // Page and column count from 0: this is the third configuration page, printed as PDF page 4
    // because the cover comes first.
    probe(w).pageWidgets(2).knobGlobal[3]->setChecked(true);
    probe(w).document().setPageName(15, QStringLiteral("LAST ONE"), QStringLiteral("Rename"));
    // Smaller than the 16 pages printed, so the later checks show that the page count does not
    // shorten the report.
    probe(w).document().setPageCount(4, QStringLiteral("Set page count"));
    // Must follow the edits above, as the PDF shows the configuration at the time of printing.
    sharedPdf = generate(w, QStringLiteral("report.pdf"));
    QVERIFY(!sharedPdf.isEmpty());
}

void TestPdfReport::init()
{
    // Also drops the request that initTestCase() caused by generating the shared report.
    opened.urls.clear();
}

void TestPdfReport::cleanup()
{
    // Blames a dialog left open on the test that left it, not on a later one.
    QVERIFY(!QApplication::activeModalWidget());
}

// Prints through the real file dialog and returns the chosen path, or an empty string if the
// dialog did not appear or had the wrong title or filters. The path alone does not prove that the
// file was written; callers find that out by reading it.
QString TestPdfReport::generate(MainWindow &w, const QString &name)
{
    const QString path = folder.path() + QLatin1Char('/') + name;
    QString caption;
    QStringList filters;
    // Registered before generatePdf(), which brings up the dialog. The locals are captured by
    // reference and are read only after that call has returned. A QVERIFY failing in here leaves
    // just the lambda, so the caption stays empty and generate() reports the failure.
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        caption = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->selectFile(path);
        // Queued so that this handler finishes before the dialog closes. Calling by name also
        // reaches accept(), which QFileDialog does not make public.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    probe(w).fileCommands().generatePdf();
    if (caption != QLatin1String("Print to PDF")
        || !filters.contains(QLatin1String("PDF Files (*.pdf)")))
        return QString();
    return path;
}

void TestPdfReport::documentProperties()
{
    const QString info = run(QStringLiteral("pdfinfo"), {sharedPdf});
    // One cover and 16 configuration pages. The line break in the pattern keeps a count such as
    // 170 from matching.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+17\\n"))),
             qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Title:\\s+TALOX configuration\\n"))));
    QVERIFY(
        info.contains(QRegularExpression(QStringLiteral("Creator:\\s+TALOXEdit 1\\.5\\.4\\n"))));
    // A4 landscape: 842 x 595 points.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))),
             qPrintable(info));
    // The message was logged when initTestCase() generated the shared report.
    QVERIFY(probe(*sharedWindow)
                .logView()
                ->toPlainText()
                .contains(QStringLiteral("PDF generated : ") + sharedPdf));
}

void TestPdfReport::coverPage()
{
    const QString cover = pageText(sharedPdf, 1);
    QVERIFY(!cover.contains(QStringLiteral("Page ")));
    // No file: two empty lines, then the date and the time.
    QVERIFY2(cover.contains(QString::number(QDate::currentDate().year())), qPrintable(cover));
    // The shared report was printed before the configuration had a file name.
    QVERIFY(!cover.contains(QStringLiteral(".talox")));

    // With a file the cover names it.
    const QString file = folder.path() + QStringLiteral("/rig.talox");
    TestSupport::answerFileDialog(file);
    QVERIFY(probe(*sharedWindow).fileCommands().saveAsConfiguration());
    // Leaves only the request made by the next report, so the comparison below proves that it was
    // opened exactly once.
    opened.urls.clear();
    const QString pdf = generate(*sharedWindow, QStringLiteral("named.pdf"));
    QVERIFY(pageText(pdf, 1).contains(QStringLiteral("rig.talox")));
    QCOMPARE(opened.urls, QList<QUrl>{QUrl::fromLocalFile(pdf)});
}

void TestPdfReport::configurationPages()
{
    MainWindow &w = *sharedWindow;
    for (int j = 0; j < 16; ++j) {
        const QString text = pageText(sharedPdf, j + 2);
        // The title is the tab's text (numbered here), the footer counts to 17.
        QVERIFY2(text.contains(probe(w).form()->tabWidget->tabText(j)), qPrintable(text));
        // Index 0 is PDF page 2 with the footer "Page 2/17", index 15 is page 17 with "Page
        // 17/17".
        QVERIFY(text.contains(QStringLiteral("Page %1/17").arg(j + 2)));
        for (const QString &label : {QStringLiteral("Drive"), QStringLiteral("Treble"),
                                     QStringLiteral("M.V."), QStringLiteral("Level")})
            QVERIFY2(text.contains(label), qPrintable(label));
        for (const QString &label : {QStringLiteral("Global"), QStringLiteral("clicked"),
                                     QStringLiteral("long press"), QStringLiteral("double")})
            QVERIFY2(text.contains(label), qPrintable(label));
        // Every list's current text appears on its page (a long name may be
        // wrapped inside its cell).
        QString squeezed = text;
        // Whitespace is removed from the page text and the name is searched word by word, since
        // text of neighbouring cells can stand between the lines of a wrapped name. "Amp 1" is
        // thus looked up as "Amp" and "1", anywhere on the page.
        squeezed.remove(QRegularExpression(QStringLiteral("\\s")));
        const PageCells &page = probe(w).pageWidgets(j);
        for (int c = 0; c < 12; ++c)
            for (QComboBox *list : {static_cast<QComboBox *>(page.knobBlock[c]),
                                    static_cast<QComboBox *>(page.knobParam[c])}) {
                const QString shown = list->currentText();
                for (const QString &word : shown.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    QVERIFY2(squeezed.contains(word),
                             qPrintable(QStringLiteral("page %1: %2").arg(j + 1).arg(shown)));
            }
    }
    QVERIFY(pageText(sharedPdf, 2).contains(QStringLiteral("1-AMP")));
    QVERIFY(pageText(sharedPdf, 2).contains(QStringLiteral("Amp 1")));
    // Pages beyond the page count are printed like the others.
    QVERIFY(pageText(sharedPdf, 17).contains(QStringLiteral("16-LAST ONE")));
}

void TestPdfReport::renderedPageLooksRight()
{
    const QString prefix = folder.path() + QStringLiteral("/page");
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), QStringLiteral("4"), QStringLiteral("-l"), QStringLiteral("4"),
         QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), sharedPdf, prefix});
    // pdftoppm pads the page number to the width of the document's page count: with 17 pages, page
    // 4 becomes "-04".
    QImage page(prefix + QStringLiteral("-04.png"));
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height()); // landscape
    // Header cells are filled blue, separator rows grey, the rest white.
    int blue = 0, grey = 0, white = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The tolerance allows for rendering differences: red may be 31 to 53 here. Blended
            // pixels at the edges of text and lines may match no colour and are then not counted.
            if (qAbs(c.red() - 42) < 12 && qAbs(c.green() - 130) < 12 && qAbs(c.blue() - 218) < 12)
                ++blue;
            else if (qAbs(c.red() - 160) < 10 && qAbs(c.green() - 160) < 10
                     && qAbs(c.blue() - 164) < 10)
                ++grey; // Qt::gray
            else if (c.lightness() > 245)
                ++white;
        }
    // The shares are lower bounds, at least 5% blue, 2% grey and a third white, so small layout
    // changes do not break the test.
    const int all = page.width() * page.height();
    QVERIFY2(blue > all / 20, qPrintable(QString::number(blue)));
    QVERIFY2(grey > all / 50, qPrintable(QString::number(grey)));
    QVERIFY2(white > all / 3, qPrintable(QString::number(white)));

    // The tick of the global knob of column 3 (page 3, then "Global Knob"
    // row) is drawn: its outline is dark blue on white.
    const QString prefix3 = folder.path() + QStringLiteral("/tick");
    // The tick needs a finer image than the colour count. The separate prefix keeps the two images
    // apart.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-f"), QStringLiteral("4"), QStringLiteral("-l"), QStringLiteral("4"),
         QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), sharedPdf, prefix3});
    QImage big(prefix3 + QStringLiteral("-04.png"));
    QVERIFY(!big.isNull());
    // Column 4 of 13 (index 4: the header column comes first), row 1 of 12.
    const int cellLeft = big.width() * 4 / 13;
    const int cellRight = big.width() * 5 / 13;
    int darkBlue = 0;
    for (int y = big.height() / 12; y < big.height() * 3 / 12; ++y)
        for (int x = cellLeft + 10; x < cellRight - 10; ++x) {
            const QColor c = big.pixelColor(x, y);
            // The header blue (42, 130, 218) has a lightness of (218 + 42) / 2 = 130 and is left
            // out by the limit of 120. Black and grey text fails the first condition, as its red
            // and blue are equal.
            if (c.blue() > c.red() + 20 && c.lightness() < 120)
                ++darkBlue;
        }
    QVERIFY2(darkBlue > 10, qPrintable(QString::number(darkBlue)));
}

void TestPdfReport::cancelWritesNothing()
{
    const QString before = probe(*sharedWindow).logView()->toPlainText();
    // An empty answer stands for cancelling the dialog.
    TestSupport::answerFileDialog(QString());
    probe(*sharedWindow).fileCommands().generatePdf();
    QCOMPARE(probe(*sharedWindow).logView()->toPlainText(), before);
    QVERIFY(opened.urls.isEmpty());
    // Earlier tests may have stored their folder; cancelling must not put another one in its
    // place.
    QVERIFY(!QSettings().contains(QStringLiteral("LastFolder"))
            || QSettings().value(QStringLiteral("LastFolder")).toString() == folder.path());
}

void TestPdfReport::unwritableFileIsAFailure()
{
    // No file can be created in /proc, not even by root.
    const QString path = QStringLiteral("/proc/talox-report.pdf");
    TestSupport::answerFileDialog(path);
    probe(*sharedWindow).fileCommands().generatePdf();
    const QString log = probe(*sharedWindow).logView()->toPlainText();
    QVERIFY2(log.contains(QStringLiteral("PDF generation failed : ") + path), qPrintable(log));
    // Both checks include the path because the shared window's log still holds the success
    // messages of earlier reports.
    QVERIFY(!log.contains(QStringLiteral("PDF generated : ") + path));
    QVERIFY(opened.urls.isEmpty());
    // An override cursor left behind after the failure would stay on for the whole application.
    QVERIFY(!QApplication::overrideCursor());
}

// Creates the QApplication before the test object, so the shared window is destroyed while the
// application still exists.
QTEST_MAIN(TestPdfReport)
#include "tst_pdfreport.moc"

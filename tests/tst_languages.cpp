// The window in the user's language: which language is shown (the stored
// choice, else the system's), the translations that come with the program
// (complete, with the placeholders, mnemonics and spacing of their English
// texts), the window and Qt's own dialog buttons in the chosen language, the
// Language menu that switches at once and is remembered, and what is never
// translated (the text form, the firmware header, the comparison listing).

#include "app/mainwindow.h"
#include "app/uilanguage.h"
#include "config/builtinconfigs.h"
#include "config/configcompare.h"
#include "config/configdocument.h"
#include "config/configjson.h"
#include "config/configrecord.h"
#include "config/headerexport.h"
#include "config/settingskeys.h"
#include "dialogs/logviewdialog.h"
#include "editor/confighistory.h"
#include "editor/pageeditor.h"
#include "editor/pagewidgets.h"
#include "pagecells.h"
#include "testpaths.h"
#include "testsupport.h"
#include "windowfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Built during static initialization, before the application object exists, so
// TestPaths::sourceDir() has to work without one.
const QString kTranslations = TestPaths::sourceDir() + QStringLiteral("/translations");

// Takes a copy because QString::remove() edits in place: "&Optionen" gives "Optionen". The tests
// compare the words and stay independent of which letter a translator marked. A doubled "&&" goes
// as well, so a literal ampersand is lost.
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// One message of a Qt Linguist file.
struct Message
{
    QString context;
    QString source;
    // Stays empty for a message with plural forms; those go to numerusForms.
    QString translation;
    QString type; // "unfinished", "obsolete", "vanished" or empty
    // Decides which of the two translation fields readMessages() fills and problemsOf() checks.
    bool numerus = false;
    QStringList numerusForms;
};

// Reads no further than the TS element. A file that cannot be opened and one without that element
// both give an empty string, which then fails the comparison with the expected language code.
QString languageOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement())
        if (xml.name() == QLatin1String("TS"))
            return xml.attributes().value(QLatin1String("language")).toString();
    return QString();
}

// Walks the XML as a stream and collects one Message per message element. An unreadable file gives
// an empty list, which translationFiles() rejects.
QVector<Message> readMessages(const QString &path)
{
    QVector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    // The name element stands once at the head of a context, before its messages, so the value is
    // kept from one message to the next until another name is read.
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                // A fresh value drops what the previous message left behind; otherwise its plural
                // forms would pile up in this one.
                message = Message();
                message.context = context;
                message.numerus
                    = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (name == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                message.type = xml.attributes().value(QLatin1String("type")).toString();
                // With plural forms the translation element has child elements, and
                // readElementText() treats a child as an error by default, which would end the
                // reading. Their texts are picked up one by one at numerusform instead.
                if (!message.numerus)
                    message.translation = xml.readElementText();
            } else if (name == QLatin1String("numerusform")) {
                message.numerusForms << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // readElementText() consumes the end tag of its own element, so the end tag of the
            // message still arrives here, after its source and translation have been read.
            messages << message;
        }
    }
    // Broken XML ends the loop too. The messages completed up to that point are still returned,
    // and the warning tells why the list is short.
    if (xml.hasError())
        qWarning() << path << xml.errorString();
    return messages;
}

// The placeholders of a text, sorted: "%1", "%2", "%n".
QStringList placeholders(const QString &text)
{
    // The digits are matched greedily, so "%10" is one placeholder and not "%1" followed by a
    // zero. Being static, the expression is compiled once for the many texts checked.
    static const QRegularExpression marker(QStringLiteral("%(\\d+|n)"));
    QStringList found;
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(0);
    // Sorting lets a translation reorder its placeholders: "%2 of %1" and "%1 of %2" both give
    // "%1", "%2". Repeats are kept, so a placeholder used twice in the source has to appear twice
    // in the translation.
    found.sort();
    return found;
}

// The white space at either end of a text ("Light : " ends in a blank).
QString leadingSpace(const QString &text)
{
    // A text of nothing but white space is returned whole, here and in trailingSpace().
    int i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.left(i);
}

QString trailingSpace(const QString &text)
{
    // Counts back from the end to just behind the last character that is not a space: for "Light :
    // " i stops at 7 and mid(7) is the one blank.
    int i = text.size();
    while (i > 0 && text.at(i - 1).isSpace())
        --i;
    return text.mid(i);
}

// How many mnemonic marks a text has ("&&" is a plain ampersand).
int mnemonicMarks(QString text)
{
    // The pairs go first, so that what is left are real marks: "Cut && &Paste" becomes "Cut
    // &Paste" and counts 1.
    return text.remove(QStringLiteral("&&")).count(QLatin1Char('&'));
}

// What is wrong with the translation of `message`; empty when nothing.
QStringList problemsOf(const Message &message)
{
    // Gathers the faults instead of stopping at the first, each with context and source in front,
    // so that one test run shows a translator the whole list.
    QStringList problems;
    const QString where
        = message.context + QStringLiteral(" \"") + message.source + QStringLiteral("\": ");
    // A finished entry has no type attribute, so whatever stands there is reported as it is.
    if (!message.type.isEmpty())
        problems << where + message.type;
    // One list for both kinds of message, so the checks below apply to a single translation and to
    // each plural form alike.
    const QStringList forms
        = message.numerus ? message.numerusForms : QStringList{message.translation};
    for (const QString &form : forms) {
        if (form.isEmpty()) {
            // An empty form would also fail the checks below; leaving here keeps it to one report.
            problems << where + QStringLiteral("not translated");
            continue;
        }
        QStringList wanted = placeholders(message.source);
        // A plural form may leave out the number ("une page").
        if (message.numerus)
            wanted.removeAll(QStringLiteral("%n"));
        // "%n" is taken out of both sides, so a plural form may have it or not, while "%1" and the
        // like still have to match.
        QStringList given = placeholders(form);
        if (message.numerus)
            given.removeAll(QStringLiteral("%n"));
        if (given != wanted)
            problems << where
                    + QStringLiteral("placeholders %1 instead of %2")
                          .arg(given.join(QLatin1Char(' ')), wanted.join(QLatin1Char(' ')));
        // These blanks are part of the layout where a text is joined to a value or used as
        // spacing, and they are easily lost in translation.
        if (leadingSpace(form) != leadingSpace(message.source)
            || trailingSpace(form) != trailingSpace(message.source))
            problems << where + QStringLiteral("white space at the ends differs: \"%1\"").arg(form);
        // Compares the number of marks and not the letters, since each language picks its own.
        // Whether two entries share a letter is checked by mnemonicClashes() on the real menus.
        if (mnemonicMarks(form) != mnemonicMarks(message.source))
            problems << where + QStringLiteral("mnemonic marks differ: \"%1\"").arg(form);
    }
    return problems;
}

QString tsFile(const QString &language)
{
    return kTranslations + QStringLiteral("/taloxedit_") + language + QStringLiteral(".ts");
}

// Every text of the window and its children that a language change touches.
QStringList windowTexts(QWidget *window)
{
    // The entries come in the order of the object tree, actions first and then widgets.
    // switchedAsIfStartedIn() compares two such lists position by position and depends on that
    // order.
    QStringList texts;
    texts << window->windowTitle();
    // The object name is put in front so that a failed comparison shows which action a text
    // belongs to. It is no translated text and stays the same in each language.
    for (const QAction *action : window->findChildren<QAction *>())
        texts << action->objectName() + QLatin1Char('|') + action->text() + QLatin1Char('|')
                + action->toolTip();
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        // The focus frame goes from window to window with the focus.
        if (widget->inherits("QFocusFrame"))
            continue;
        QString text = widget->objectName() + QLatin1Char('|') + widget->toolTip()
            + QLatin1Char('|') + widget->accessibleName();
        // Covers dialogs that are children of the window, such as the open log window in
        // languageMenuSwitchesAtOnce().
        if (widget->isWindow())
            text += QLatin1Char('|') + widget->windowTitle();
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            text += QLatin1Char('|') + label->text();
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            text += QLatin1Char('|') + button->text();
        // A grid's headers, and what each cell tells in its tip and to a
        // screen reader.
        if (const auto *grid = qobject_cast<const QTableView *>(widget)) {
            // The texts are asked from the model by role, so tips and screen reader texts are
            // covered without hovering over a cell or opening it.
            const QAbstractItemModel *model = grid->model();
            for (int c = 0; c < model->columnCount(); ++c)
                text += QLatin1Char('|') + model->headerData(c, Qt::Horizontal).toString();
            for (int r = 0; r < model->rowCount(); ++r) {
                text += QLatin1Char('|') + model->headerData(r, Qt::Vertical).toString();
                for (int c = 0; c < model->columnCount(); ++c)
                    for (int role : {int(Qt::ToolTipRole), int(Qt::AccessibleTextRole),
                                     int(Qt::AccessibleDescriptionRole)})
                        text += QLatin1Char('|') + model->index(r, c).data(role).toString();
            }
        }
        if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
            for (int t = 0; t < tabs->count(); ++t)
                text += QLatin1Char('|') + tabs->tabToolTip(t);
        // Widgets without a name or a text have nothing to translate.
        if (!QString(text).remove(QLatin1Char('|')).isEmpty())
            texts << text;
    }
    return texts;
}

// Entries of `menu` (and of its submenus) whose mnemonic is missing or taken
// by an earlier entry.
QStringList mnemonicClashes(const QMenu *menu)
{
    // Goes through the entries in menu order, so of two entries with the same letter the later one
    // is reported. Case does not matter: after "&Open", an entry "S&ort" clashes on "o".
    QStringList clashes;
    // Each call has its own set: letters compete within one menu, and a submenu may use those of
    // its parent again.
    QSet<QChar> keys;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        const QString text = action->text();
        const int mark = text.indexOf(QLatin1Char('&'));
        // Three cases count as a clash: no mark, a mark at the very end with no letter behind it,
        // and a letter already taken. The size is tested before at(), which must not be called
        // beyond the end.
        if (mark < 0 || mark + 1 >= text.size() || keys.contains(text.at(mark + 1).toLower()))
            clashes << menu->title() + QStringLiteral(" > ") + text;
        else
            keys.insert(text.at(mark + 1).toLower());
        // Runs also when the entry itself clashed, so the submenu's own faults are not hidden by
        // it.
        if (action->menu())
            clashes << mnemonicClashes(action->menu());
    }
    return clashes;
}

// The outputs that go to files and scripts, as they are in the language
// shown now.
QStringList untranslatedOutputs()
{
    ConfigRecord first;
    ConfigRecord second;
    // An empty list stands for a built-in image that did not load. The caller has to check for it,
    // or two empty lists would compare as equal.
    if (!first.loadImage(BuiltinConfigs::defaultImage())
        || !second.loadImage(BuiltinConfigs::emptyImage()))
        return {};
    QStringList outputs;
    outputs << QString::fromUtf8(ConfigJson::toJson(first))
            << QString::fromUtf8(configurationHeaderText(first))
            << QString::fromLatin1(first.image().toHex());
    // Two different records are needed here, since the listing is made of the differences between
    // them; the outputs above need just the first.
    for (const ConfigCompare::Difference &difference : ConfigCompare::differences(first, second))
        outputs << ConfigCompare::describe(difference);
    return outputs;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a test with the rows
// of the slot named like it plus "_data". init() and cleanup() run around each row. The stored
// settings and the applied translation outlive a single test, so init() clears the first and
// cleanup() sets the second back to English. Tests that need a window get it from startWith(),
// which puts it into the shared fixture.
class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void languageShown_data();
    void languageShown();
    void storedChoice();
    void translationFiles_data();
    void translationFiles();
    void everyLanguageHasItsFile();
    void translationCheck_data();
    void translationCheck();
    void windowInChosenLanguage();
    void languageMenuSwitchesAtOnce();
    void languageMenuIsRemembered();
    void languageSwitchChangesNothing_data();
    void languageSwitchChangesNothing();
    void switchedAsIfStartedIn_data();
    void switchedAsIfStartedIn();
    void mnemonicsInEveryLanguage_data();
    void mnemonicsInEveryLanguage();
    void filesAndScriptsStayUntranslated();

private:
    void startWith(const QString &choice);
    WindowFixture fixture;
};

void TestLanguages::initTestCase()
{
    fixture.setUp(WindowFixture::Window::PerTest);
}

void TestLanguages::init()
{
    // A choice stored by an earlier test would otherwise decide the language of the next one;
    // storedChoice() begins by expecting none.
    TestSupport::clearSettings();
}

void TestLanguages::cleanup()
{
    // Runs after a failed test too. The window goes before the language is set back, so that the
    // switch to English does not have to retranslate it.
    fixture.tearDown();
    // The other tests expect English.
    QVERIFY(UiLanguage::apply(QStringLiteral("en")));
}

void TestLanguages::cleanupTestCase()
{
    // cleanup() has already called tearDown() after the last test, so this relies on the call
    // being repeatable.
    fixture.tearDown();
}

// The window as the program starts it with `choice` stored.
void TestLanguages::startWith(const QString &choice)
{
    // The order is that of a program start: the choice is stored, the language applied from it,
    // and the window built last, so that its texts are made in that language from the beginning.
    // An empty choice means the system's language.
    QSettings settings;
    UiLanguage::storeChoice(settings, choice);
    UiLanguage::applyStoredChoice(settings);
    fixture.rebuild();
}

void TestLanguages::languageShown_data()
{
    // An empty choice leaves the decision to uiLanguages, the system's list in order of
    // preference. "shown" is the bare language code expected from resolve().
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("shown");

    QTest::newRow("choice before the system") << "de" << QStringList{"fr-FR"} << "de";
    QTest::newRow("English chosen on a French system") << "en" << QStringList{"fr-FR"} << "en";
    QTest::newRow("system: French") << "" << QStringList{"fr-FR", "en-US"} << "fr";
    // Territory and encoding do not count: "de_CH.UTF-8" has to come out as "de".
    QTest::newRow("system: Swiss German, POSIX name") << "" << QStringList{"de_CH.UTF-8"} << "de";
    QTest::newRow("system: Mexican Spanish") << "" << QStringList{"es-MX"} << "es";
    QTest::newRow("system: French, POSIX name with a modifier")
        << "" << QStringList{"fr_FR@euro"} << "fr";
    // English has no translation file but counts as a spoken language, so it ends the search here
    // and the German entry behind it is not reached.
    QTest::newRow("system: English first, then German")
        << "" << QStringList{"en-GB", "de-DE"} << "en";
    QTest::newRow("system: a language not spoken, then Spanish")
        << "" << QStringList{"pt-BR", "es-ES"} << "es";
    QTest::newRow("system: only languages not spoken") << "" << QStringList{"it-IT", "ja"} << "en";
    QTest::newRow("system: none") << "" << QStringList() << "en";
    QTest::newRow("system: C locale") << "" << QStringList{"C"} << "en";
    // A choice the window does not speak counts as no choice: "it" is passed over and "de-AT" from
    // the system decides, not English.
    QTest::newRow("choice not spoken") << "it" << QStringList{"de-AT"} << "de";
}

void TestLanguages::languageShown()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, shown);
    // resolve() is given both inputs, so the rows give the same result whatever the language of
    // the machine running them.
    QCOMPARE(UiLanguage::resolve(choice, uiLanguages), shown);
}

void TestLanguages::storedChoice()
{
    QSettings settings;
    QCOMPARE(UiLanguage::storedChoice(settings), QString());
    UiLanguage::storeChoice(settings, QStringLiteral("es"));
    // Read past UiLanguage on purpose: the key and the plain language code are what later starts
    // will find.
    QCOMPARE(settings.value(SettingsKeys::kLanguage).toString(), QStringLiteral("es"));
    QCOMPARE(UiLanguage::storedChoice(settings), QStringLiteral("es"));
    // The system's language is no value at all.
    UiLanguage::storeChoice(settings, QString());
    QVERIFY(!settings.contains(SettingsKeys::kLanguage));
    // A value the window does not speak (a later version's, a typo) is the
    // system's language.
    settings.setValue(SettingsKeys::kLanguage, QStringLiteral("klingon"));
    QCOMPARE(UiLanguage::storedChoice(settings), QString());
    // A language without a translation is not shown: English instead.
    QVERIFY(!UiLanguage::apply(QStringLiteral("klingon")));
    QCOMPARE(UiLanguage::current(), QStringLiteral("en"));
}

void TestLanguages::translationFiles_data()
{
    QTest::addColumn<QString>("language");
    // English is left out because it is the language of the source texts and has no .ts file. Two
    // other tests use these rows as well.
    for (const QString &language : UiLanguage::available())
        if (language != QLatin1String("en"))
            QTest::newRow(qPrintable(language)) << language;
}

void TestLanguages::translationFiles()
{
    QFETCH(QString, language);
    // The language written inside the file has to agree with the one in its name, so a file copied
    // as a start for another language and not adapted fails here.
    QCOMPARE(languageOfFile(tsFile(language)), language);
    const QVector<Message> messages = readMessages(tsFile(language));
    QVERIFY(!messages.isEmpty());
    QStringList problems;
    // Context and source together identify a text, since the same English word may stand in
    // several contexts.
    QSet<QString> texts;
    for (const Message &message : messages) {
        problems << problemsOf(message);
        texts.insert(message.context + QLatin1Char('|') + message.source);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    // Every language has every text.
    for (const QString &other : UiLanguage::available()) {
        if (other == QLatin1String("en") || other == language)
            continue;
        QSet<QString> otherTexts;
        for (const Message &message : readMessages(tsFile(other)))
            otherTexts.insert(message.context + QLatin1Char('|') + message.source);
        // Comparing whole sets finds a text missing on either side, whichever language lacks it.
        QCOMPARE(texts, otherTexts);
    }
    // The program carries the compiled translation.
    QVERIFY(QFile::exists(QStringLiteral(":/i18n/taloxedit_") + language + QStringLiteral(".qm")));
}

void TestLanguages::everyLanguageHasItsFile()
{
    // Checks both directions: a file whose language is not offered and an offered language without
    // a file. "taloxedit_de.ts" becomes "de".
    QStringList files;
    for (QString name :
         QDir(kTranslations).entryList({QStringLiteral("taloxedit_*.ts")}, QDir::Files, QDir::Name))
        files << name.remove(QStringLiteral("taloxedit_")).remove(QStringLiteral(".ts"));
    QStringList spoken = UiLanguage::available();
    spoken.removeAll(QStringLiteral("en"));
    // Both lists are sorted because available() may have an order of its own, which is not under
    // test here.
    files.sort();
    spoken.sort();
    QCOMPARE(files, spoken);
}

void TestLanguages::translationCheck_data()
{
    // At most one of the first two columns is set in a row: newSource is the content of a file to
    // add, removedSource the path of one to delete. The other two are what the script has to
    // return and print.
    QTest::addColumn<QString>("newSource");
    QTest::addColumn<QString>("removedSource");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reported");

    QTest::newRow("sources unchanged") << QString() << QString() << 0 << "up to date";
    // The added class needs no compiling; lupdate just has to find a tr() call in a class it can
    // name as the context.
    QTest::newRow("a new text") << QStringLiteral(
        "#include <QObject>\nclass Added : public QObject {\n"
        "    Q_OBJECT\n    void f() { tr(\"A text nobody translated\"); }\n};\n")
                                << QString() << 1
                                << "unfinished entries:\n    A text nobody translated";
    // Without this source file the text "System" has no user left, so the script has to report it
    // as vanished.
    QTest::newRow("a text no longer used") << QString() << QStringLiteral("app/languagemenu.cpp")
                                           << 1 << "vanished entries:\n    System";
}

// The translations check of the test suite, on a copy of the sources with a
// text added or removed.
void TestLanguages::translationCheck()
{
    QFETCH(QString, newSource);
    QFETCH(QString, removedSource);
    QFETCH(int, status);
    QFETCH(QString, reported);

    // The script works on a copy, so that the changed sources never touch the real tree. The
    // directory is deleted when the test ends.
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    const QDir source(TestPaths::sourceDir());
    QProcess cp;
    // Makes the call "cp -r tools translations ... <copy>": the parts first, the destination last,
    // so each lands in the copy under its own name and the script finds the same layout.
    QStringList arguments{QStringLiteral("-r")};
    for (const char *part : {"tools", "translations", "app", "config", "controller", "dialogs",
                             "editor", "firmware", "midi", "forms"})
        arguments << source.filePath(QString::fromLatin1(part));
    cp.start(QStringLiteral("cp"), arguments << copy.path());
    QVERIFY(cp.waitForFinished());
    QCOMPARE(cp.exitCode(), 0);
    if (!newSource.isEmpty()) {
        QFile added(copy.filePath(QStringLiteral("editor/added.cpp")));
        QVERIFY(added.open(QIODevice::WriteOnly));
        added.write(newSource.toUtf8());
    }
    if (!removedSource.isEmpty())
        QVERIFY(QFile::remove(copy.filePath(removedSource)));

    QProcess check;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Hands the script the lupdate program found for the tests, on top of the inherited
    // environment.
    environment.insert(QStringLiteral("LUPDATE"), TestPaths::lupdate());
    check.setProcessEnvironment(environment);
    // One stream for both outputs, so it does not matter on which one the script reports.
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(
        QStringLiteral("bash"),
        {copy.filePath(QStringLiteral("tools/update-translations.sh")), QStringLiteral("--check")});
    // Twice the default wait of 30 seconds, as the script has to scan the sources.
    QVERIFY(check.waitForFinished(60000));
    const QString output = QString::fromUtf8(check.readAll());
    // Looked at before the exit code, so that a failure shows what the script printed and not just
    // a wrong number.
    QVERIFY2(output.contains(reported), qPrintable(output));
    QCOMPARE(check.exitCode(), status);
    // The check changes nothing.
    QCOMPARE(readMessages(copy.filePath(QStringLiteral("translations/taloxedit_de.ts"))).size(),
             readMessages(tsFile(QStringLiteral("de"))).size());
}

void TestLanguages::windowInChosenLanguage()
{
    // The language is set before the window exists, so this covers the texts as first built;
    // switching an open window is the next test.
    startWith(QStringLiteral("de"));
    QCOMPARE(UiLanguage::current(), QStringLiteral("de"));
    MainWindow &w = fixture.window();
    const WindowProbe probe = fixture.probe();
    Ui::MainWindow *f = probe.form();
    // Menus, entries and their tips.
    QCOMPARE(plain(f->menuOptions->title()), QStringLiteral("Optionen"));
    QCOMPARE(plain(f->menuEdit->title()), QStringLiteral("Bearbeiten"));
    QCOMPARE(plain(f->menuLanguage->title()), QStringLiteral("Sprache"));
    QCOMPARE(plain(f->actionQuit->text()), QStringLiteral("Beenden"));
    QCOMPARE(plain(f->actionUndo->text()), QStringLiteral("Rückgängig"));
    QCOMPARE(f->actionLoad_configuration->toolTip(),
             QStringLiteral("Lädt eine Konfiguration aus einer lokalen Datei"));
    QVERIFY(w.findChild<QAction *>(QStringLiteral("actionLanguage_de"))->isChecked());
    // The product's name, the version and the shortcuts stay.
    QCOMPARE(w.windowTitle(), TestSupport::kBaseTitle);
    QCOMPARE(plain(f->menuTALOXEdit_0_1->title()), QStringLiteral("TALOX™"));
    QCOMPARE(f->actionLoad_configuration->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    // The page grid and the corner widgets.
    const PageCells &cells = probe.pageWidgets(0);
    QCOMPARE(cells.headerItem(Qt::Vertical, PageWidgets::RowKnobBlock)->text(),
             QStringLiteral("Regler-Block"));
    QCOMPARE(cells.headerItem(Qt::Horizontal, 2)->text(), QStringLiteral("Mitten"));
    // The two blanks at the end belong to the source text and have to survive translation, which
    // problemsOf() checks for the files.
    QCOMPARE(probe.pageMappingCheckBox()->text(), QStringLiteral("Seitenzuordnung  "));

    // A question of the editor, with Qt's own buttons in German.
    QString title;
    QStringList buttons;
    // Has to be set up before the action is triggered: the message box blocks inside trigger()
    // until this function has answered it.
    TestSupport::answerNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // Leaves just this function when it fails. The title then stays empty, so the comparison
        // after trigger() fails as well.
        QVERIFY(box);
        title = box->windowTitle();
        for (QAbstractButton *button : box->buttons())
            buttons << plain(button->text());
        // Cancel keeps the configuration as it is, so the window has to be still modified at the
        // end.
        box->button(QMessageBox::Cancel)->click();
    });
    // Without unsaved changes there would be no question to look at.
    probe.setModified(true);
    f->actionReset_configuration->trigger();
    QCOMPARE(title, QStringLiteral("Änderungen speichern?"));
    // The order of the buttons depends on the platform's style, so they are compared sorted.
    buttons.sort();
    QVERIFY2(buttons == (QStringList{"Abbrechen", "Ja", "Nein"}),
             qPrintable(buttons.join(QLatin1Char(' '))
                        + QStringLiteral(" (are Qt's translations, qttranslations5-l10n, "
                                         "installed?)")));
    QVERIFY(probe.isModified());
}

void TestLanguages::languageMenuSwitchesAtOnce()
{
    startWith(QStringLiteral("en"));
    QCOMPARE(UiLanguage::current(), QStringLiteral("en"));
    MainWindow &w = fixture.window();
    w.resize(1280, 800);
    const WindowProbe probe = fixture.probe();
    Ui::MainWindow *f = probe.form();
    QVERIFY(w.findChild<QAction *>(QStringLiteral("actionLanguage_en"))->isChecked());
    // A step to undo, and the log window open.
    probe.document().setPageName(0, QStringLiteral("CLEAN"), QStringLiteral("Rename page 1"));
    // A child of the window, so windowTexts() includes it and it is deleted together with the
    // window.
    auto *log = new LogViewDialog(&w);
    log->show();
    // The first page's cells with their editors open, as the tests reach them.
    probe.pageWidgets(0);
    // Taken after the rename and with the log window open, the state in which the texts are
    // compared again after the way back to English.
    const QStringList english = windowTexts(&w);

    w.findChild<QAction *>(QStringLiteral("actionLanguage_es"))->trigger();
    QCOMPARE(QSettings().value(SettingsKeys::kLanguage).toString(), QStringLiteral("es"));
    QCOMPARE(UiLanguage::current(), QStringLiteral("es"));
    // Qt posts the language change to the top-level windows, so the texts follow once the event
    // loop runs, which QTRY_COMPARE lets it do. The log window is one of its own and is waited for
    // separately.
    QTRY_COMPARE(plain(f->menuOptions->title()), QStringLiteral("Opciones"));
    QTRY_COMPARE(log->windowTitle(), QStringLiteral("Registro del TALOX™"));
    QCOMPARE(plain(f->menuLanguage->title()), QStringLiteral("Idioma"));
    QCOMPARE(plain(w.findChild<QAction *>(QStringLiteral("actionLanguage_system"))->text()),
             QStringLiteral("Sistema"));
    // A step keeps the name it was given.
    QCOMPARE(plain(f->actionUndo->text()), QStringLiteral("Deshacer Rename page 1"));
    QCOMPARE(probe.pageWidgets(0).headerItem(Qt::Vertical, PageWidgets::RowSwitchBlock)->text(),
             QStringLiteral("Bloque de pulsador"));
    QCOMPARE(probe.editMappingPushButton()->text(), QStringLiteral("Editar asignación"));
    // The star comes from the rename above; the switch must neither remove it nor translate the
    // title.
    QCOMPARE(w.windowTitle(), TestSupport::kBaseTitle + QStringLiteral(" *"));
    // The toolbar's buttons still show their keys.
    QWidget *newButton = f->mainToolBar->widgetForAction(f->actionReset_configuration);
    // The translated tip has the shortcut filled in for "%1", in the platform's notation. A
    // retranslation that set just the plain text would lose it.
    QCOMPARE(newButton->toolTip(),
             QStringLiteral("Carga la configuración predeterminada (%1)")
                 .arg(f->actionReset_configuration->shortcut().toString(QKeySequence::NativeText)));
    QStringList clashes;
    for (QMenu *menu : {f->menuTALOXEdit_0_1, f->menuEdit, f->menuOptions})
        clashes << mnemonicClashes(menu);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));

    // Back to English: every text as it was.
    w.findChild<QAction *>(QStringLiteral("actionLanguage_en"))->trigger();
    QCOMPARE(QSettings().value(SettingsKeys::kLanguage).toString(), QStringLiteral("en"));
    QTRY_COMPARE(windowTexts(&w), english);

    // The system's language again: nothing stored.
    w.findChild<QAction *>(QStringLiteral("actionLanguage_system"))->trigger();
    QVERIFY(!QSettings().contains(SettingsKeys::kLanguage));
    // The expected language is worked out from the system's list, since the test may run on a
    // machine of any language.
    QCOMPARE(UiLanguage::current(),
             UiLanguage::resolve(QString(), QLocale::system().uiLanguages()));
}

void TestLanguages::languageMenuIsRemembered()
{
    // Starts without a stored choice, so the French found later can come from nothing but the
    // menu.
    startWith(QString());
    fixture.window().findChild<QAction *>(QStringLiteral("actionLanguage_fr"))->trigger();
    // The next start.
    fixture.tearDown();
    // Takes French away again before the settings are read; otherwise the check below would pass
    // even if nothing had been stored.
    QVERIFY(UiLanguage::apply(QStringLiteral("en")));
    UiLanguage::applyStoredChoice(QSettings());
    fixture.rebuild();
    QCOMPARE(UiLanguage::current(), QStringLiteral("fr"));
    QVERIFY(
        fixture.window().findChild<QAction *>(QStringLiteral("actionLanguage_fr"))->isChecked());
    QCOMPARE(plain(fixture.probe().form()->actionQuit->text()), QStringLiteral("Quitter"));
}

void TestLanguages::languageSwitchChangesNothing_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("numberPages");
    // The checkable entry is tried in both states, because a retranslation that touched its check
    // mark could go unnoticed in one of them.
    QTest::newRow("German, pages numbered") << QStringLiteral("de") << true;
    QTest::newRow("German, pages not numbered") << QStringLiteral("de") << false;
    QTest::newRow("Spanish, pages numbered") << QStringLiteral("es") << true;
}

// The menu entries get new texts, the record's options stay: no change, no
// step to undo, no star in the title.
void TestLanguages::languageSwitchChangesNothing()
{
    QFETCH(QString, language);
    QFETCH(bool, numberPages);
    startWith(QStringLiteral("en"));
    MainWindow &w = fixture.window();
    const WindowProbe probe = fixture.probe();
    probe.changeRecord([numberPages](ConfigRecord &r) { r.setNumberPages(numberPages); });
    // The setup itself is a change. Restarting the history gives the clean state that the checks
    // below compare with: no steps and no star.
    probe.history().restart();
    QCOMPARE(w.windowTitle(), TestSupport::kBaseTitle);
    QCOMPARE(probe.form()->actionNumber_pages->isChecked(), numberPages);
    // The spies are made after the setup, so they count what the switch alone causes.
    QSignalSpy changes(&probe.document(), &ConfigDocument::changed);
    QSignalSpy steps(&probe.document(), &ConfigDocument::edited);

    w.findChild<QAction *>(QStringLiteral("actionLanguage_") + language)->trigger();
    QCOMPARE(UiLanguage::current(), language);
    // Comes before the checks below, which would pass too early while the retranslation is still
    // waiting in the event loop.
    QTRY_COMPARE(plain(probe.form()->menuOptions->title()),
                 QCoreApplication::translate("MainWindow", "Options"));
    QCOMPARE(w.windowTitle(), TestSupport::kBaseTitle);
    QVERIFY(!probe.isModified());
    QCOMPARE(probe.history().stack()->count(), 0);
    QVERIFY(!probe.form()->actionUndo->isEnabled());
    QCOMPARE(changes.count(), 0);
    QCOMPARE(steps.count(), 0);
    QCOMPARE(probe.form()->actionNumber_pages->isChecked(), numberPages);
    QCOMPARE(probe.record().numberPages(), numberPages);
}

void TestLanguages::switchedAsIfStartedIn_data()
{
    translationFiles_data();
}

// A window switched to a language shows every text as one started in it.
void TestLanguages::switchedAsIfStartedIn()
{
    QFETCH(QString, language);
    startWith(QStringLiteral("en"));
    MainWindow &switched = fixture.window();
    switched.findChild<QAction *>(QStringLiteral("actionLanguage_") + language)->trigger();
    QCOMPARE(UiLanguage::current(), language);
    const QString options = QCoreApplication::translate("MainWindow", "Options");
    // translate() returns the source text when it finds no translation, so "Options" would mean a
    // failed lookup. French is excepted because the word is the same there.
    QVERIFY(options != QLatin1String("Options") || language == QLatin1String("fr"));
    QTRY_COMPARE(plain(fixture.probe().form()->menuOptions->title()), options);
    // The second window is built with the language already applied, while the switched one stays
    // alive for the comparison.
    MainWindow started(TestSupport::offlineEnvironment());
    QVERIFY(TestSupport::waitStarted(started));
    const QStringList switchedTexts = windowTexts(&switched);
    const QStringList startedTexts = windowTexts(&started);
    // Serves as the message when the counts differ: a comparison by position would then report
    // each text behind the gap.
    QStringList onlyOnce;
    for (const QString &text : switchedTexts)
        if (!startedTexts.contains(text))
            onlyOnce << QStringLiteral("switched only: ") + text;
    for (const QString &text : startedTexts)
        if (!switchedTexts.contains(text))
            onlyOnce << QStringLiteral("started only: ") + text;
    // The lists have to be of equal length before the loop below uses one index for both.
    QVERIFY2(switchedTexts.size() == startedTexts.size(),
             qPrintable(onlyOnce.join(QLatin1Char('\n'))));
    QStringList differences;
    for (int i = 0; i < switchedTexts.size(); ++i)
        if (switchedTexts.at(i) != startedTexts.at(i))
            differences << switchedTexts.at(i) + QStringLiteral("  instead of  ")
                    + startedTexts.at(i);
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

void TestLanguages::mnemonicsInEveryLanguage_data()
{
    translationFiles_data();
}

void TestLanguages::mnemonicsInEveryLanguage()
{
    QFETCH(QString, language);
    startWith(language);
    QCOMPARE(UiLanguage::current(), language);
    Ui::MainWindow *f = fixture.probe().form();
    QStringList clashes;
    // The menus in the bar share one set of letters, apart from those of their entries, which
    // mnemonicClashes() checks per menu.
    QSet<QChar> barKeys;
    for (QMenu *menu : {f->menuTALOXEdit_0_1, f->menuEdit, f->menuOptions}) {
        clashes << mnemonicClashes(menu);
        const int mark = menu->title().indexOf(QLatin1Char('&'));
        // Has to hold before the next line: a missing mark gives -1, and at(mark + 1) would take
        // the first letter as the key.
        QVERIFY2(mark >= 0, qPrintable(menu->title()));
        const QChar key = menu->title().at(mark + 1).toLower();
        QVERIFY2(!barKeys.contains(key), qPrintable(menu->title()));
        barKeys.insert(key);
    }
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
}

void TestLanguages::filesAndScriptsStayUntranslated()
{
    // No translation is applied at this point, as cleanup() goes back to English after each test,
    // so this is the reference for the loop.
    const QStringList english = untranslatedOutputs();
    // Catches the empty list of a failed load, with which the comparisons below would mean
    // nothing.
    QVERIFY(!english.isEmpty());
    for (const QString &language : UiLanguage::available()) {
        // The language last applied stays in force when the loop ends; cleanup() sets it back.
        QVERIFY(UiLanguage::apply(language));
        QCOMPARE(untranslatedOutputs(), english);
    }
}

// Supplies main() with the application object that widgets need. The class with Q_OBJECT is
// defined in a .cpp file, so moc's output has to be included here, after the class.
QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"

#include "uilanguage.h"

#include "config/qtcompat.h"
#include "config/settingskeys.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <algorithm>

namespace UiLanguage {

namespace {
const char kEnglish[] = "en";
// Where the build puts the compiled translations, and how they are named.
const char kEditorTranslations[] = ":/i18n";
const char kEditorPrefix[] = "taloxedit_";
// Qt's own texts in the system's Qt translations folder.
const char kQtPrefix[] = "qtbase_";
// The translators of the language applied, children of the application.
const char kEditorTranslator[] = "editorTranslator";
const char kQtTranslator[] = "qtTranslator";

struct Language
{
    const char *code;
    const char *nativeName;
};
// Each name is written in its own language, so that anyone finds theirs.
const Language kLanguages[]
    = {{kEnglish, "English"}, {"fr", "Français"}, {"de", "Deutsch"}, {"es", "Español"}};

QString currentCode = QString::fromLatin1(kEnglish);

// The language part of a locale name: "de" of "de-CH", "de_DE.UTF-8" or "de".
QString languageOf(const QString &name)
{
    // A plain scan: a regular expression here would load and compile its
    // engine during every start.
    const auto end = std::find_if(name.cbegin(), name.cend(), [](QChar c) {
        return c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char('.')
            || c == QLatin1Char('@');
    });
    return name.left(int(end - name.cbegin())).toLower();
}

void removeTranslator(QCoreApplication *app, const char *name)
{
    auto *translator
        = app->findChild<QTranslator *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

bool installTranslator(QCoreApplication *app, const char *name, const QString &file,
                       const QString &folder)
{
    auto *translator = new QTranslator(app);
    translator->setObjectName(QString::fromLatin1(name));
    if (!translator->load(file, folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
} // namespace

QStringList available()
{
    QStringList codes;
    for (const Language &language : kLanguages)
        codes << QString::fromLatin1(language.code);
    return codes;
}

QString nativeName(const QString &code)
{
    for (const Language &language : kLanguages)
        if (code == QLatin1String(language.code))
            return QString::fromUtf8(language.nativeName);
    return QString();
}

QString storedChoice(const QSettings &store)
{
    const QString choice = store.value(SettingsKeys::kLanguage).toString();
    return available().contains(choice) ? choice : QString();
}

void storeChoice(QSettings &store, const QString &choice)
{
    if (choice.isEmpty())
        store.remove(SettingsKeys::kLanguage);
    else
        store.setValue(SettingsKeys::kLanguage, choice);
    store.sync();
}

QString resolve(const QString &choice, const QStringList &uiLanguages)
{
    const QStringList spoken = available();
    if (spoken.contains(choice))
        return choice;
    // The first language the user understands that the window speaks: a
    // list "en-US, de-DE" stays English, it does not fall through to German.
    for (const QString &wanted : uiLanguages) {
        const QString language = languageOf(wanted);
        if (spoken.contains(language))
            return language;
    }
    return QString::fromLatin1(kEnglish);
}

bool apply(const QString &code)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    removeTranslator(app, kQtTranslator);
    removeTranslator(app, kEditorTranslator);
    currentCode = QString::fromLatin1(kEnglish);
    if (code == QLatin1String(kEnglish))
        return true;
    if (!available().contains(code)
        || !installTranslator(app, kEditorTranslator, QLatin1String(kEditorPrefix) + code,
                              QString::fromLatin1(kEditorTranslations)))
        return false;
    installTranslator(app, kQtTranslator, QLatin1String(kQtPrefix) + code,
                      QtCompat::qtTranslationsFolder());
    currentCode = code;
    return true;
}

QString current()
{
    return currentCode;
}

void applyStoredChoice(const QSettings &store)
{
    apply(resolve(storedChoice(store), QLocale::system().uiLanguages()));
}

} // namespace UiLanguage

#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The language of the window's texts. The sources speak English; French,
// German and Spanish come from the translations compiled into the program,
// and Qt's own texts (dialog buttons) from the system's Qt translations.
// The user chooses one in the settings store, or none: then the system's
// language is followed. Only texts for people are translated; what goes to
// the controller, into files and to scripts stays as it is.
namespace UiLanguage {
// The languages the window speaks, English first: ISO 639 codes.
QStringList available();
// The name of `code` in its own language ("Deutsch"); empty for an unknown code.
QString nativeName(const QString &code);

// The user's choice: a code of available(), or empty for the system's language.
QString storedChoice(const QSettings &store);
void storeChoice(QSettings &store, const QString &choice);

// The language shown for `choice`: the choice itself when the window speaks
// it, else the first of `uiLanguages` (the system's preferred languages, most
// wanted first, as "de-CH" or "fr_FR") that the window speaks, else English.
QString resolve(const QString &choice, const QStringList &uiLanguages);

// Installs the translations of `code` in the application (none for English)
// in place of those installed before; every window then gets a language
// change event. Returns false, and speaks English, when the program has no
// translation for `code`. A missing Qt translation only leaves Qt's own
// texts in English.
bool apply(const QString &code);
// The language applied last; English before any.
QString current();
// Applies the stored choice, or the system's language.
void applyStoredChoice(const QSettings &store);
} // namespace UiLanguage

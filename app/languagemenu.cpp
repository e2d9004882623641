/*
 * Fills a menu with mutually exclusive language choices and applies the one picked. Each entry
 * carries its choice as a property, empty for the system's language; entry() searches the group by
 * it and choose() reads it back.
 */
#include "languagemenu.h"

#include "app/uilanguage.h"

#include <QActionGroup>
#include <QMenu>
#include <QSettings>

namespace {
// Only marked for translation here; tr() looks it up at each use, which lets retranslate() fetch
// it in the current language.
const char *const kSystemText = QT_TRANSLATE_NOOP("LanguageMenu", "System");
// The property of an entry that holds its choice.
const char kChoiceProperty[] = "languageChoice";
} // namespace

LanguageMenu::LanguageMenu(QMenu *menu, QSettings &store, QObject *parent)
    : QObject(parent)
    , store(store)
    , group(new QActionGroup(this))
{
    setObjectName(QStringLiteral("languageMenu"));
    group->setExclusive(true);
    const auto add = [&](const QString &choice, const QString &text) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QStringLiteral("actionLanguage_")
                              + (choice.isEmpty() ? QStringLiteral("system") : choice));
        action->setCheckable(true);
        action->setProperty(kChoiceProperty, choice);
        group->addAction(action);
        return action;
    };
    systemEntry = add(QString(), tr(kSystemText));
    menu->addSeparator();
    // The languages keep their own names in every language.
    for (const QString &code : UiLanguage::available())
        add(code, UiLanguage::nativeName(code));
    // A stored choice without an entry checks the system entry, which must exist by now.
    // setChecked() does not emit triggered, so nothing is stored or applied here.
    entry(UiLanguage::storedChoice(store))->setChecked(true);
    connect(group, &QActionGroup::triggered, this, &LanguageMenu::choose);
}

QAction *LanguageMenu::entry(const QString &choice) const
{
    for (QAction *action : group->actions())
        if (action->property(kChoiceProperty).toString() == choice)
            return action;
    return systemEntry;
}

void LanguageMenu::retranslate()
{
    systemEntry->setText(tr(kSystemText));
}

void LanguageMenu::choose(QAction *entry)
{
    const QString choice = entry->property(kChoiceProperty).toString();
    UiLanguage::storeChoice(store, choice);
    // This takes the choice from the store, so storing it has to come first.
    UiLanguage::applyStoredChoice(store);
}

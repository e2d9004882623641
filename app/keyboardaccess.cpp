#include "keyboardaccess.h"

#include <QAction>

#include <algorithm>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>

namespace KeyboardAccess {

namespace {
const QLatin1Char kMnemonicMark('&');

// Marks the first letter of `text` not in `taken` (and takes it).
QString withMnemonic(const QString &text, QString &taken)
{
    if (text.contains(kMnemonicMark))
        return text;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i).toLower();
        if (!c.isLetterOrNumber() || taken.contains(c))
            continue;
        taken += c;
        return text.left(i) + kMnemonicMark + text.mid(i);
    }
    return text;
}

void step(QTabWidget *tabs, int by)
{
    const int count = tabs->count();
    if (count > 0)
        tabs->setCurrentIndex((tabs->currentIndex() + by + count) % count);
}

// The letters of the texts in `actions` that have a mnemonic already.
QString takenLetters(const QList<QAction *> &actions)
{
    QString taken;
    for (const QAction *action : actions) {
        const QString text = action->text();
        const int mark = text.indexOf(kMnemonicMark);
        if (mark >= 0 && mark + 1 < text.size())
            taken += text.at(mark + 1).toLower();
    }
    return taken;
}

// Gives each entry of `menu`, and of its submenus, a mnemonic of its own.
void assignInMenu(QMenu *menu)
{
    // Entries with the fewest letters choose first, so that a short text
    // still finds a letter of its own.
    QList<QAction *> entries;
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && !action->text().isEmpty())
            entries << action;
    const auto letters = [](const QAction *action) {
        QString distinct;
        for (const QChar c : action->text().toLower())
            if (c.isLetterOrNumber() && !distinct.contains(c))
                distinct += c;
        return distinct.size();
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const QAction *a, const QAction *b) { return letters(a) < letters(b); });
    QString taken = takenLetters(entries);
    for (QAction *action : entries) {
        action->setText(withMnemonic(action->text(), taken));
        if (QMenu *submenu = action->menu())
            assignInMenu(submenu);
    }
}
} // namespace

void assignMnemonics(QMenuBar *bar)
{
    QString takenInBar = takenLetters(bar->actions());
    for (QAction *menuAction : bar->actions()) {
        QMenu *menu = menuAction->menu();
        if (!menu || menu->title().isEmpty())
            continue;
        menu->setTitle(withMnemonic(menu->title(), takenInBar));
        assignInMenu(menu);
    }
}

void showShortcutsInToolTips(QToolBar *toolBar)
{
    for (QAction *action : toolBar->actions()) {
        QWidget *button = toolBar->widgetForAction(action);
        if (!button)
            continue;
        const auto showShortcut = [action, button] {
            if (!action->shortcut().isEmpty())
                button->setToolTip(QStringLiteral("%1 (%2)").arg(
                    action->toolTip(), action->shortcut().toString(QKeySequence::NativeText)));
        };
        showShortcut();
        // The button takes the action's tip again whenever the action
        // changes (enabled, new text in another language), before it tells.
        QObject::connect(action, &QAction::changed, button, showShortcut);
    }
}

void installPageSwitching(QTabWidget *tabs, QWidget *window)
{
    const auto add = [&](const QKeySequence &keys, int by) {
        auto *shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, tabs, [tabs, by] { step(tabs, by); });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    add(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    add(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

void setReadingOrder(const QList<QWidget *> &widgets)
{
    for (int i = 1; i < widgets.size(); ++i)
        if (widgets.at(i - 1) && widgets.at(i))
            QWidget::setTabOrder(widgets.at(i - 1), widgets.at(i));
}

} // namespace KeyboardAccess

QWidget *KeyboardAccess::pageArea(QTabWidget *tabs)
{
    // The tab widget's own stack of pages; its only stacked widget child.
    auto *stack = tabs->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return stack ? static_cast<QWidget *>(stack) : tabs;
}

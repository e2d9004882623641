#include "testsupport.h"

#include "listedports.h"

#include "app/mainwindow.h"
#include "controller/controllercommands.h"
#include "controller/controllerlink.h"
#include "controller/serialportlister.h"

#include <QAbstractButton>
#include <QAction>
#include <QColorDialog>
#include <QInputDialog>
#include <QMenu>
#include <QPointer>
#include <QtTest>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace TestSupport {

namespace {
constexpr int kPollIntervalMs = 5;
constexpr int kGiveUpAfterMs = 20000;
// The longest exchange a test waits for (reads that run out every wait).
constexpr int kExchangeEndMs = 60000;
} // namespace

void isolateSettings()
{
    // A settings folder of this process's own: test programs run in
    // parallel must not clear each other's settings. (QStandardPaths' test
    // mode would send every program to the same ~/.qttest folder.)
    static QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("talox-tests.example"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("talox-tests.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TALOXEdit"));
    clearSettings();
}

void clearSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

void answerNextModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer(qApp);
    auto *elapsed = new int(0);
    timer->setInterval(kPollIntervalMs);
    QObject::connect(timer, &QTimer::timeout, [timer, elapsed, answer]() {
        *elapsed += kPollIntervalMs;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            timer->stop();
            timer->deleteLater();
            delete elapsed;
            answer(modal);
            return;
        }
        if (*elapsed > kGiveUpAfterMs) {
            // Nothing appeared: give up so that no test waits forever.
            timer->stop();
            timer->deleteLater();
            delete elapsed;
        }
    });
    timer->start();
}

void clickMessageBoxButton(int standardButton)
{
    answerNextModal([standardButton](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        if (QAbstractButton *button
            = box->button(static_cast<QMessageBox::StandardButton>(standardButton)))
            button->click();
        else
            box->reject();
    });
}

void answerFileDialog(const QString &path)
{
    answerNextModal([path](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
}

namespace {
QStringList menuEntryTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

QAction *menuEntry(const QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (!action->isSeparator() && action->text() == text)
            return action;
    return nullptr;
}
} // namespace

void answerNextPopupMenu(const QStringList &path, QList<QStringList> *shownTexts)
{
    struct Walk
    {
        QStringList path;
        int level = 0;
        int elapsed = 0;
        QPointer<QMenu> handled; // the menu of the level answered last
    };
    auto walk = std::make_shared<Walk>();
    walk->path = path;
    auto *timer = new QTimer(qApp);
    timer->setInterval(kPollIntervalMs);
    QObject::connect(timer, &QTimer::timeout, [timer, walk, shownTexts]() {
        walk->elapsed += kPollIntervalMs;
        auto finish = [timer]() {
            timer->stop();
            timer->deleteLater();
        };
        if (walk->elapsed > kGiveUpAfterMs) {
            finish();
            return;
        }
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || menu == walk->handled)
            return;
        if (shownTexts)
            shownTexts->append(menuEntryTexts(menu));
        if (walk->path.isEmpty()) {
            finish();
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        QAction *entry = menuEntry(menu, walk->path.at(walk->level));
        if (!entry) {
            // Not offered: close everything, nothing chosen.
            finish();
            for (QWidget *popup = QApplication::activePopupWidget(); popup;
                 popup = QApplication::activePopupWidget())
                popup->close();
            return;
        }
        menu->setActiveAction(entry);
        if (entry->menu() && walk->level + 1 < walk->path.size()) {
            walk->handled = menu;
            ++walk->level;
            QTest::keyClick(menu, Qt::Key_Right); // opens the submenu
            return;
        }
        finish();
        QTest::keyClick(menu, Qt::Key_Return);
    });
    timer->start();
}

void answerInputDialog(const QString &text, bool accept)
{
    answerNextModal([text, accept](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        if (!dialog || !accept) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        dialog->setTextValue(text);
        dialog->accept();
    });
}

void answerColorDialog(const QColor &color, bool accept)
{
    answerNextModal([color, accept](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        if (!dialog || !accept) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        dialog->setCurrentColor(color);
        dialog->accept();
    });
}

namespace {
QtMessageHandler previousMessageHandler = nullptr;

void offscreenFilter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}
} // namespace

void quietOffscreenWarnings()
{
    if (!previousMessageHandler)
        previousMessageHandler = qInstallMessageHandler(offscreenFilter);
}

void closeStrayDialogs(int afterMs)
{
    struct Watch
    {
        QPointer<QWidget> widget;
        int openFor = 0;
    };
    auto watch = std::make_shared<Watch>();
    auto *timer = new QTimer(qApp);
    constexpr int kWatchIntervalMs = 100;
    timer->setInterval(kWatchIntervalMs);
    QObject::connect(timer, &QTimer::timeout, [watch, afterMs]() {
        QWidget *open = QApplication::activeModalWidget();
        if (!open)
            open = QApplication::activePopupWidget();
        if (!open || open != watch->widget) {
            watch->widget = open;
            watch->openFor = 0;
            return;
        }
        watch->openFor += kWatchIntervalMs;
        if (watch->openFor < afterMs)
            return;
        qWarning("Closing a dialog nobody answered: %s \"%s\"", open->metaObject()->className(),
                 qPrintable(open->windowTitle()));
        watch->widget = nullptr;
        watch->openFor = 0;
        if (auto *dialog = qobject_cast<QDialog *>(open))
            dialog->reject();
        else
            open->close();
    });
    timer->start();
}

QStringList startupSplashMessages()
{
    QStringList messages{kBaseTitle + QStringLiteral("\n")};
    for (int page = 1; page <= 16; ++page)
        messages << kBaseTitle + QStringLiteral(" - creating page %1\n").arg(page);
    messages << kBaseTitle + QStringLiteral(" - Looking for a connected TALOX\n");
    // Set after the splash screen is hidden: nothing visible changes.
    messages << kBaseTitle + QStringLiteral(" - Checking for an update\n");
    return messages;
}

EditorEnvironment offlineEnvironment()
{
    EditorEnvironment environment = EditorEnvironment::system();
    environment.ports = std::make_shared<ListedPorts>();
    // The discard port on the loopback interface: connections are refused.
    environment.updateServer = QUrl(QStringLiteral("http://127.0.0.1:9"));
    return environment;
}

bool getConfiguration(MainWindow &window)
{
    auto *commands = window.findChild<ControllerCommands *>(QStringLiteral("controllerCommands"));
    if (!commands)
        return false;
    QSignalSpy finished(commands, &ControllerCommands::getConfigurationFinished);
    window.getConfiguration();
    if (finished.isEmpty() && !finished.wait(kExchangeEndMs))
        return false;
    return finished.first().at(0).toBool();
}

bool waitForExchanges(MainWindow &window)
{
    auto *link = window.findChild<ControllerLink *>(QStringLiteral("controllerLink"));
    return link && QTest::qWaitFor([link] { return !link->isBusy(); }, kExchangeEndMs);
}

} // namespace TestSupport

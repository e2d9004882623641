#include "testsupport.h"

#include "dialogs/windowreport.h"

#include "config/builtinconfigs.h"

#include "eventwait.h"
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
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QtTest>
#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QFileDialog>
#include <QProcessEnvironment>
#include <QLineEdit>
#include <QMessageBox>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <cstring>
#include <QTimer>

namespace TestSupport {

namespace {
// Where a queued answer belongs: the test function and data row that queued
// it. An answer left over by one test never answers another test's dialog.
QString currentTestKey()
{
    const char *function = QTest::currentTestFunction();
    const char *tag = QTest::currentDataTag();
    return QString::fromLatin1(function ? function : "") + QLatin1Char('/')
        + QString::fromLatin1(tag ? tag : "");
}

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

// A walk through a popup menu and its submenus, one level per menu shown.
struct MenuWalk
{
    QString testKey;
    QStringList path;
    QList<QStringList> *shownTexts = nullptr;
    int level = 0;
};

// Answers dialogs and popup menus from the moment they are shown, in the
// order the answers were queued, without polling. A modal dialog that no
// answer was queued for fails the running test at once and is closed, so
// that nothing hangs and nothing is answered by a later test's answer.
class ModalAnswers : public QObject
{
public:
    static ModalAnswers &instance()
    {
        static auto *answers = new ModalAnswers(qApp);
        return *answers;
    }

    void queueModal(std::function<void(QWidget *)> answer)
    {
        modals.append({currentTestKey(), std::move(answer)});
    }
    void queueMenu(const QStringList &path, QList<QStringList> *shownTexts)
    {
        menus.append({currentTestKey(), path, shownTexts, 0});
    }
    int unusedModals() const { return modals.size(); }
    void pushScope(ModalScope *scope) { scopes.append(scope); }
    void popScope(ModalScope *scope) { scopes.removeAll(scope); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (auto *menu = qobject_cast<QMenu *>(widget)) {
            QPointer<QMenu> shown(menu);
            QMetaObject::invokeMethod(
                this,
                [this, shown] {
                    if (shown && shown->isVisible())
                        answerMenu(shown);
                },
                Qt::QueuedConnection);
        } else if (widget->isWindow() && widget->isModal()) {
            QPointer<QWidget> shown(widget);
            const int levelAtShow = QThread::currentThread()->loopLevel();
            // The answer runs once the dialog's own event loop (exec) runs,
            // or at once for the box of a question the editor asked without
            // waiting for its answer. A modal window that a test shows
            // itself, without an event loop of its own, is the test's to
            // handle.
            const bool requestBox = widget->property(WindowReport::kRequestBoxProperty).toBool();
            QMetaObject::invokeMethod(
                this,
                [this, shown, levelAtShow, requestBox] {
                    if (shown && shown->isVisible()
                        && (requestBox || QThread::currentThread()->loopLevel() > levelAtShow))
                        answerModal(shown);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    struct Pending
    {
        QString testKey;
        std::function<void(QWidget *)> answer;
    };

    explicit ModalAnswers(QObject *parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
    }

    // Drops the answers queued by earlier tests.
    template<typename List>
    void dropStale(List &list)
    {
        const QString key = currentTestKey();
        while (!list.isEmpty() && list.first().testKey != key) {
            qWarning("An answer queued by %s was never used", qPrintable(list.first().testKey));
            list.removeFirst();
        }
    }

    void answerModal(QWidget *dialog)
    {
        if (!scopes.isEmpty() && scopes.last()->answer(dialog))
            return;
        dropStale(modals);
        if (modals.isEmpty()) {
            const QByteArray what = QByteArray(dialog->metaObject()->className()) + " \""
                + dialog->windowTitle().toUtf8() + "\": "
                + (qobject_cast<QMessageBox *>(dialog)
                       ? qobject_cast<QMessageBox *>(dialog)->text().toUtf8()
                       : QByteArray());
            QTest::qVerify(false, "no answer queued",
                           ("A dialog no test expected: " + what).constData(), __FILE__, __LINE__);
            if (auto *box = qobject_cast<QDialog *>(dialog))
                box->reject();
            else
                dialog->close();
            return;
        }
        const Pending pending = modals.takeFirst();
        pending.answer(dialog);
    }

    void answerMenu(QMenu *menu)
    {
        dropStale(menus);
        // A menu nobody asked to answer is the test's own (it opens and
        // closes it itself).
        if (menus.isEmpty())
            return;
        MenuWalk &walk = menus.first();
        if (walk.shownTexts)
            walk.shownTexts->append(menuEntryTexts(menu));
        if (walk.path.isEmpty()) {
            menus.removeFirst();
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        QAction *entry = menuEntry(menu, walk.path.at(walk.level));
        if (!entry) {
            // Not offered: close everything, nothing chosen.
            menus.removeFirst();
            for (QWidget *popup = QApplication::activePopupWidget(); popup;
                 popup = QApplication::activePopupWidget())
                popup->close();
            return;
        }
        menu->setActiveAction(entry);
        if (entry->menu() && walk.level + 1 < walk.path.size()) {
            ++walk.level;
            QTest::keyClick(menu, Qt::Key_Right); // opens the submenu
            return;
        }
        menus.removeFirst();
        QTest::keyClick(menu, Qt::Key_Return);
    }

    QList<Pending> modals;
    QList<MenuWalk> menus;
    QList<ModalScope *> scopes;
};
} // namespace

void isolateSettings()
{
    // A settings folder of this process's own: test programs run in
    // parallel must not clear each other's settings. (QStandardPaths' test
    // mode would send every program to the same ~/.qttest folder.)
    static QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    // The same for the data folder (controller backups, recovery files).
    static QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("talox-tests.example"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("talox-tests.example"));
    QCoreApplication::setApplicationName(QStringLiteral("TALOXEdit"));
    clearSettings();
    // From now on a dialog no test expected fails the test at once.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()))
        ModalAnswers::instance();
}

void clearSettings()
{
    QSettings settings;
    settings.clear();
    // Backups and recovery files of earlier tests are gone too.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .removeRecursively();
    settings.sync();
}

QString writeFileIn(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

SingleInstance::HandOver handOverFiles(const QString &name, const QStringList &files)
{
    SingleInstance sender(name);
    QSignalSpy ended(&sender, &SingleInstance::handOverEnded);
    sender.handOver(files);
    if (!ended.wait(SingleInstance::kConnectTimeoutMs + SingleInstance::kAnswerTimeoutMs))
        return SingleInstance::HandOver::NoAnswer;
    return ended.first().first().value<SingleInstance::HandOver>();
}

void answerNextModal(std::function<void(QWidget *)> answer)
{
    ModalAnswers::instance().queueModal(std::move(answer));
}

int unusedModalAnswers()
{
    return ModalAnswers::instance().unusedModals();
}

ModalScope::ModalScope(std::function<bool(QWidget *)> answer)
    : answerFunction(std::move(answer))
{
    ModalAnswers::instance().pushScope(this);
}

ModalScope::~ModalScope()
{
    ModalAnswers::instance().popScope(this);
}

bool ModalScope::answer(QWidget *dialog)
{
    if (!answerFunction(dialog))
        return false;
    ++shown;
    return true;
}

void clickMessageBoxButton(int standardButton, QString *text)
{
    answerNextModal([standardButton, text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        if (text)
            *text = box->text();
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

void answerNextPopupMenu(const QStringList &path, QList<QStringList> *shownTexts)
{
    ModalAnswers::instance().queueMenu(path, shownTexts);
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

void speakEnglish(QProcessEnvironment &environment)
{
    // The first of the user's preferred languages, ahead of LC_MESSAGES.
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
}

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
        // A modal window that is no dialog (the harvest's progress, over the
        // editor while a job runs) goes when its job ends.
        if (open && !qobject_cast<QDialog *>(open))
            open = nullptr;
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

bool waitStarted(MainWindow &window, int timeoutMs)
{
    if (window.isStarted())
        return true;
    QSignalSpy started(&window, &MainWindow::started);
    if (!started.wait(timeoutMs) && !window.isStarted())
        return false;
    // What the start's last exchange left queued (the link's queue going
    // idle, ...) is served too, as it would be right after.
    QCoreApplication::processEvents();
    return true;
}

std::unique_ptr<MainWindow> started(std::unique_ptr<MainWindow> window)
{
    if (window && !waitStarted(*window))
        qWarning("The window's start did not end");
    return window;
}

EditorEnvironment offlineEnvironment()
{
    EditorEnvironment environment = EditorEnvironment::system();
    environment.ports = std::make_shared<ListedPorts>();
    // The discard port on the loopback interface: connections are refused.
    environment.updateServer = QUrl(QStringLiteral("http://127.0.0.1:9"));
    return environment;
}

void hoverStatusTip(QWidget *widget, const QString &tip)
{
    QStatusTipEvent event(tip);
    QCoreApplication::sendEvent(widget, &event);
}

bool getConfiguration(MainWindow &window)
{
    auto *commands = window.findChild<ControllerCommands *>(QStringLiteral("controllerCommands"));
    if (!commands)
        return false;
    QSignalSpy finished(commands, &ControllerCommands::getConfigurationFinished);
    commands->getConfiguration();
    if (finished.isEmpty() && !finished.wait(EventWait::kExchangeEndMs))
        return false;
    return finished.first().at(0).toBool();
}

bool waitForExchanges(MainWindow &window)
{
    auto *link = window.findChild<ControllerLink *>(QStringLiteral("controllerLink"));
    return link && EventWait::untilLinkIdle(*link);
}

ConfigRecord onDeviceConfiguration()
{
    ConfigRecord r;
    r.makeBlank();
    r.loadImage(BuiltinConfigs::defaultImage());
    std::memcpy(r.pages[0].name, "ON DEVICE\0", 10);
    return r;
}

} // namespace TestSupport

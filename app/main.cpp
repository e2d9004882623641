#include "app/applook.h"
#include "app/commandline.h"
#include "app/desktopbus.h"
#include "app/fileopenrequests.h"
#include "app/mainwindow.h"
#include "app/pendingrestart.h"
#include "app/resourceinit.h"
#include "app/scriptcommands.h"
#include "app/singleinstance.h"
#include "app/uilanguage.h"
#include "config/qtcompat.h"
#include "dialogs/resourcepictures.h"
#include "editor/pageeditor.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>

#include <cstdio>

namespace {
constexpr int kNoAnswerStatus = 1;

// Hands the files to a running editor; returns the exit status of this
// start when it must end, or -1 when it is the editor. The application's
// event loop runs until the hand-over is over (nothing else runs yet).
int handOverToRunningEditor(SingleInstance &instance, const QStringList &files)
{
    auto result = SingleInstance::HandOver::NoEditor;
    const auto ended = QObject::connect(&instance, &SingleInstance::handOverEnded,
                                        [&result](SingleInstance::HandOver outcome) {
                                            result = outcome;
                                            QCoreApplication::exit(0);
                                        });
    instance.handOver(files);
    QCoreApplication::exec();
    QObject::disconnect(ended);
    switch (result) {
    case SingleInstance::HandOver::Done:
        return 0;
    case SingleInstance::HandOver::NoAnswer:
        std::fprintf(stderr, "%s\n",
                     qPrintable(QCoreApplication::translate(
                         "main", "TALOXEdit is already running but does not answer.")));
        return kNoAnswerStatus;
    case SingleInstance::HandOver::NoEditor:
        break;
    }
    return -1;
}
// Names the application, which selects the settings store.
void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral(TALOX_MAKER_DOMAIN));
    QCoreApplication::setOrganizationDomain(QStringLiteral(TALOX_MAKER_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("TALOXEdit"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TALOX_VERSION));
}

// The texts of this application in the user's language: the stored choice
// or the system's language.
void applyLanguage()
{
    initEditorResources();
    UiLanguage::applyStoredChoice(QSettings());
}

// An operation that paints (the PDF) needs a GUI application for its fonts;
// it gets one on the window-less platform, whatever display there is.
int runPaintingOperation(int argc, char *argv[], const ScriptOperation &operation)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyLanguage();
    return ScriptCommands::run(operation);
}
} // namespace

int main(int argc, char *argv[])
{
    nameApplication();
    CommandLine commandLine;
    QString serverName;
    {
        // The command line is read, and a running editor is looked for,
        // before any window system is touched: --help, --version and a
        // hand-over need no display.
        QCoreApplication reader(argc, argv);
        applyLanguage();
        commandLine.parse(QCoreApplication::arguments());
        const int status = commandLine.printOutcome();
        if (status >= 0)
            return status;
        // Operations without the window run here, on this application,
        // unless they paint.
        if (commandLine.action() == CommandLine::Action::Script
            && !commandLine.operation().needsPainting())
            return ScriptCommands::run(commandLine.operation());
        if (commandLine.action() != CommandLine::Action::Script) {
            serverName = SingleInstance::defaultServerName();
            SingleInstance starter(serverName);
            const int handOverStatus = handOverToRunningEditor(starter, commandLine.files());
            if (handOverStatus >= 0)
                return handOverStatus;
        }
    }
    if (commandLine.action() == CommandLine::Action::Script)
        return runPaintingOperation(argc, argv, commandLine.operation());

    // Sharp at the desktop's own scale, fractional ones too.
    QtCompat::prepareHighDpi();
    QApplication app(argc, argv);
    DesktopBus::connectInBackground();
    // The look is in place before the first widget is made: no widget of
    // the window is polished twice.
    AppLook::applyToApplication(app);
    // The large pictures of the start are read while the window is built.
    initEditorResources();
    ResourcePictures::preload({QString::fromLatin1(ResourcePictures::kSplash)});
    PageEditor::preloadPictures();
    applyLanguage();
    QGuiApplication::setDesktopFileName(QStringLiteral(TALOX_APP_ID));

    SingleInstance instance(serverName);
    if (!instance.listen()) {
        // Another editor started at the same moment and won.
        const int handOverStatus = handOverToRunningEditor(instance, commandLine.files());
        if (handOverStatus >= 0)
            return handOverStatus;
        qWarning("TALOXEdit: %s", qPrintable(instance.errorString()));
    }

    int exitCode = 0;
    {
        // Files handed over while the window starts are opened once its
        // start is over (the window shows itself then).
        QStringList handedOver = commandLine.files();
        const auto early
            = QObject::connect(&instance, &SingleInstance::filesReceived,
                               [&handedOver](const QStringList &files) { handedOver << files; });
        MainWindow window;
        auto *requests = new FileOpenRequests(&window);
        const auto whenStarted = [&] {
            QObject::disconnect(early);
            QObject::connect(&instance, &SingleInstance::filesReceived, requests,
                             &FileOpenRequests::open);
            if (!handedOver.isEmpty())
                requests->open(handedOver);
        };
        if (window.isStarted())
            whenStarted();
        else
            QObject::connect(&window, &MainWindow::started, requests, whenStarted);
        exitCode = app.exec();
        // From here on a second start is an editor of its own (the freshly
        // installed one below, too).
        instance.close();
        // A freshly installed editor is started once this one has finished
        // its event loop; the path is passed whole, never split into words.
        if (!pendingRestartPath.isEmpty())
            QProcess::startDetached(pendingRestartPath, QStringList());
    }
    return exitCode;
}

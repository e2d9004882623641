#include "app/mainwindow.h"
#include "app/pendingrestart.h"

#include <QApplication>
#include <QProcess>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral(TALOX_MAKER_DOMAIN));
    QCoreApplication::setOrganizationDomain(QStringLiteral(TALOX_MAKER_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("TALOXEdit"));

    int exitCode = 0;
    {
        MainWindow window;
        window.show();
        exitCode = app.exec();
        // A freshly installed editor is started once this one has finished
        // its event loop; the path is passed whole, never split into words.
        if (!pendingRestartPath.isEmpty())
            QProcess::startDetached(pendingRestartPath, QStringList());
    }
    return exitCode;
}

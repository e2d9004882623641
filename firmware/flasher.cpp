/*
 * Picks the flasher executable and builds its argument list; nothing is run here.
 */
#include "flasher.h"

#include <QStandardPaths>

namespace Flasher {

#ifdef Q_OS_WIN
const char *const kProgramName = "bossac.exe";
#else
const char *const kProgramName = "bossac";
#endif

QString locate(const QString &configured)
{
    // A configured path is returned unchecked, so a wrong one shows up only when the process fails
    // to start.
    if (!configured.isEmpty())
        return configured;
    return QStandardPaths::findExecutable(QString::fromLatin1(kProgramName));
}

QStringList arguments(const QString &portName, const QString &imagePath, bool verify)
{
    // Each element reaches the process as one argument, so an image path with spaces needs no
    // quoting.
    QStringList args{QStringLiteral("--port=") + portName,
                     // A plain serial port (XMODEM transfers), not USB autodetection.
                     QStringLiteral("--usb-port=false"), QStringLiteral("-e"), QStringLiteral("-w"),
                     QStringLiteral("-b"), imagePath, QStringLiteral("-R")};
    if (verify)
        args << QStringLiteral("-v");
    return args;
}

} // namespace Flasher

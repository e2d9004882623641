#include "qtcompat.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMetaType>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_LINUX
// What a child whose parent was already gone when it started ends with.
constexpr int kOrphanExitCode = 127;
#endif

// Runs in the child between fork and exec. parent is the starting
// program's process id, taken before the fork.
void endWithParent(qint64 parent)
{
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that ended before the line above sends no signal: the child
    // would be left behind for good.
    if (qint64(::getppid()) != parent)
        ::_exit(kOrphanExitCode);
#else
    Q_UNUSED(parent);
#endif
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
class ParentBoundProcess : public QProcess
{
protected:
    void setupChildProcess() override { endWithParent(m_parent); }

private:
    const qint64 m_parent = QCoreApplication::applicationPid();
};
#endif

} // namespace

namespace QtCompat {

void prepareHighDpi()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void useWindowlessFont()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    static constexpr int kWindowlessFontPoints = 12;
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        return;
    const QFont font(QStringLiteral("DejaVu LGC Sans"), kWindowlessFontPoints);
    if (QGuiApplication::font() != font)
        QGuiApplication::setFont(font);
#endif
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

int metaTypeId(const char *name)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QMetaType::fromName(name).id();
#else
    return QMetaType::type(name);
#endif
}

QString qtTranslationsFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

std::unique_ptr<QProcess> processEndingWithParent()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    auto process = std::make_unique<QProcess>();
    const qint64 parent = QCoreApplication::applicationPid();
    process->setChildProcessModifier([parent] { endWithParent(parent); });
    return process;
#else
    return std::make_unique<ParentBoundProcess>();
#endif
}

} // namespace QtCompat

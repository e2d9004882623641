#include "qtcompat.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMetaType>
#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {

void endWithParent()
{
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
}

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
class ParentBoundProcess : public QProcess
{
protected:
    void setupChildProcess() override { endWithParent(); }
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
    process->setChildProcessModifier(endWithParent);
    return process;
#else
    return std::make_unique<ParentBoundProcess>();
#endif
}

} // namespace QtCompat

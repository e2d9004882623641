// Start-up as the user meets it: the editor program started as a process,
// from the start to its first painted frame, beside a bare Qt main window
// program of the same size started the same way, alternately, in the same
// run.
//
//   bench_startup [runs]
//
// Both programs report their first painted frame themselves (the
// TALOXEDIT_FIRST_FRAME_REPORT hook: the monotonic clock and their peak
// resident memory at that moment) and then end. The time runs from just
// before the process is started. Every run is done on the X display given by
// DISPLAY (run under xvfb-run -a) when there is one, and with the offscreen
// platform. Prints the medians, minimum and maximum, the median of the
// pairwise ratios, and "TABLE" lines for bench/run_all.sh. The editor and the
// bare program can be named by TALOXEDIT_BENCH_EDITOR and
// TALOXEDIT_BENCH_BARE (to measure another build).

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

constexpr int kDefaultRuns = 7;
// What the editor may cost over the bare window.
const char *const kTimeGoal = "1.3";
const char *const kMemoryGoal = "1.1";
constexpr int kChildTimeoutMs = 60000;
constexpr double kNsPerMs = 1e6;
constexpr double kKbPerMb = 1024.0;
const char *const kReportVariable = "TALOXEDIT_FIRST_FRAME_REPORT";

struct Start
{
    double ms = 0;
    double peakMb = 0;
    int width = 0;
    int height = 0;
    bool ok = false;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

Start startOnce(const QString &program, const QStringList &args, const QString &platform,
                const QString &configHome, QString *error)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("XDG_DATA_HOME"), configHome);
    // A runtime folder of its own: an editor the user (or another program)
    // runs would otherwise take this start's file as a second start.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), configHome);
    env.insert(QString::fromLatin1(kReportVariable), QStringLiteral("1"));
    if (platform == QLatin1String("offscreen"))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    else
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const long long started = monotonicNs();
    child.start(program, args);
    Start result;
    if (!child.waitForFinished(kChildTimeoutMs)) {
        *error = program + QStringLiteral(": did not end: ") + child.errorString();
        child.kill();
        child.waitForFinished();
        return result;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> f = line.trimmed().split(' ');
        if (f.size() == 5 && f[0] == "first-frame") {
            result.ms = double(f[1].toLongLong() - started) / kNsPerMs;
            result.peakMb = f[2].toDouble() / kKbPerMb;
            result.width = f[3].toInt();
            result.height = f[4].toInt();
            result.ok = true;
        }
    }
    if (!result.ok)
        *error = program + QStringLiteral(": no first frame reported; ")
            + QString::fromLocal8Bit(child.readAllStandardError().right(400));
    return result;
}

struct Spread
{
    double median = 0;
    double min = 0;
    double max = 0;
};

Spread spreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

QString fmt(const Spread &s, int decimals)
{
    return QStringLiteral("%1 [%2-%3]")
        .arg(s.median, 0, 'f', decimals)
        .arg(s.min, 0, 'f', decimals)
        .arg(s.max, 0, 'f', decimals);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc >= 2 ? std::max(1, QString::fromLatin1(argv[1]).toInt()) : kDefaultRuns;
    const QString editor = qEnvironmentVariableIsEmpty("TALOXEDIT_BENCH_EDITOR")
        ? QStringLiteral(TALOX_EDITOR)
        : qEnvironmentVariable("TALOXEDIT_BENCH_EDITOR");
    const QString bare = qEnvironmentVariableIsEmpty("TALOXEDIT_BENCH_BARE")
        ? QStringLiteral(TALOX_BARE_WINDOW)
        : qEnvironmentVariable("TALOXEDIT_BENCH_BARE");

    QStringList platforms;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        platforms << QStringLiteral("xcb");
    platforms << QStringLiteral("offscreen");

    QTextStream out(stdout);
    out << "editor: " << editor << "\nbare:   " << bare << "\n";
    int status = 0;
    for (const QString &platform : platforms) {
        // Each platform starts from no settings at all, as a first start.
        QTemporaryDir configHome;
        QString error;
        // Warm-up (file cache) and the editor's window size for the bare one.
        const Start warm = startOnce(editor, {}, platform, configHome.path(), &error);
        if (!warm.ok) {
            out << platform << ": " << error << "\n";
            status = 1;
            continue;
        }
        const QStringList bareArgs{QString::number(warm.width), QString::number(warm.height)};
        startOnce(bare, bareArgs, platform, configHome.path(), &error);
        std::vector<double> oursMs, bareMs, oursMb, bareMb, timeRatio, memRatio;
        for (int i = 0; i < runs && error.isEmpty(); ++i) {
            const Start b = startOnce(bare, bareArgs, platform, configHome.path(), &error);
            const Start e = startOnce(editor, {}, platform, configHome.path(), &error);
            if (!b.ok || !e.ok)
                break;
            oursMs.push_back(e.ms);
            bareMs.push_back(b.ms);
            oursMb.push_back(e.peakMb);
            bareMb.push_back(b.peakMb);
            timeRatio.push_back(e.ms / b.ms);
            memRatio.push_back(e.peakMb / b.peakMb);
        }
        if (!error.isEmpty()) {
            out << platform << ": " << error << "\n";
            status = 1;
            continue;
        }
        const QString name = platform == QLatin1String("xcb") ? QStringLiteral("Xvfb")
                                                              : QStringLiteral("offscreen");
        out << name << ", window " << warm.width << "x" << warm.height << ", " << runs
            << " alternating runs, median [min-max]\n";
        out << "  start to first frame (ms)  editor " << fmt(spreadOf(oursMs), 1) << "  bare "
            << fmt(spreadOf(bareMs), 1) << "  ratio " << fmt(spreadOf(timeRatio), 2)
            << " (target at most " << kTimeGoal << ")\n";
        out << "  peak memory (MB)           editor " << fmt(spreadOf(oursMb), 1) << "  bare "
            << fmt(spreadOf(bareMb), 1) << "  ratio " << fmt(spreadOf(memRatio), 2)
            << " (target at most " << kMemoryGoal << ")\n";
        out << "TABLE\tstart to first frame, " << name << " (ms)\t" << fmt(spreadOf(oursMs), 1)
            << "\tbare window " << fmt(spreadOf(bareMs), 1) << "\t" << fmt(spreadOf(timeRatio), 2)
            << " (goal <= " << kTimeGoal << ")\n";
        out << "TABLE\tpeak memory at first frame, " << name << " (MB)\t"
            << fmt(spreadOf(oursMb), 1) << "\tbare window " << fmt(spreadOf(bareMb), 1) << "\t"
            << fmt(spreadOf(memRatio), 2) << " (goal <= " << kMemoryGoal << ")\n";
        out.flush();
    }
    return status;
}

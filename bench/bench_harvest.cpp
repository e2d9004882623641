// The parameter harvest against the simulated AxeFx answering at once,
// beside the bare MIDI round trip of the same JACK setup measured in the same
// run.
//
//   bench_harvest [rounds]
//
// Starts a private JACK server (dummy backend) and the simulator (axefxsim),
// then, each round:
//   round trip  as many request/reply exchanges with the simulator as the
//               harvest makes, through plain RtMidi objects: a parameter-
//               information request out, its reply awaited in RtMidi's own
//               callback thread, no Qt on the way;
//   harvest     the editor's harvest job (identify, every parameter slot,
//               the amp names) with its progress window shown, as the user
//               meets it, run by an event loop as the editor's.
// Prints every round, the medians and the best round of each on stdout, the
// harvest also as a ratio to the round trip (the target is at most 1.2),
// with the processor time the measuring thread spent per exchange. Asserts
// nothing.
//
// An exchange takes one JACK period (a third of a millisecond) when both
// sides answer before the next process cycle begins and two or more when
// either misses it, so on a busy machine the figures scatter: several rounds
// are run and the medians and the best rounds are compared.

#include "tests/axefxsim.h"
#include "tests/jackserver.h"

#include "config/activityreport.h"
#include "midi/axefxlink.h"
#include "midi/harvestjob.h"
#include "midi/harvestprogresswindow.h"
#include "midi/parameterharvest.h"
#include "midi/qrtmidi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <RtMidi.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kDefaultRounds = 5;
constexpr double kTargetRatio = 1.2;
constexpr int kExitFailure = 1;
constexpr auto kReplyTimeout = std::chrono::milliseconds(AxeFxLink::kReplyTimeoutMs);
// A new JACK connection carries messages only from a later process cycle on:
// the first request is repeated at this pace until a reply comes, and then
// the replies to the repeats are let in before the measuring starts.
constexpr auto kWarmUpRetry = std::chrono::milliseconds(10);
constexpr int kWarmUpTries = 500;
constexpr auto kSettleTime = std::chrono::milliseconds(50);
constexpr auto kCloseGrace = std::chrono::milliseconds(QRtMidi::kCloseGraceMs);

// The slot the round trip asks for: the amp type, as the harvest does.
constexpr int kProbeBlock = ParameterHarvest::kAmpBlock;
constexpr int kProbeParam = ParameterHarvest::kAmpTypeParam;
// The model byte of the simulator's replies (axefxsim's default).
constexpr uint8_t kSimulatorModel = 3;

constexpr double kNsPerMs = 1e6;
constexpr double kUsPerSecond = 1e6;

// Processor time of the calling thread, in microseconds.
double threadCpuUs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * kUsPerSecond
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Plain RtMidi ports to and from the simulator; replies are counted in
// RtMidi's callback and awaited on a condition variable.
class PingPong
{
public:
    bool open(const QString &simulatorIn, const QString &simulatorOut, QString *error)
    {
        const std::string base
            = "talox-bench-" + std::to_string(QCoreApplication::applicationPid());
        try {
            m_in = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, base + " in");
            m_in->ignoreTypes(false, false, false);
            m_in->setCallback(&PingPong::received, this);
            m_out = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, base + " out");
            if (!openByName(*m_in, simulatorOut) || !openByName(*m_out, simulatorIn)) {
                *error = QStringLiteral("simulator ports not found");
                return false;
            }
        } catch (const RtMidiError &e) {
            *error = QString::fromStdString(e.getMessage());
            return false;
        }
        m_request = AxeFxLink::slotRequest(kSimulatorModel, AxeFxLink::kFunctionParamInfo,
                                           kProbeBlock, kProbeParam);
        for (int i = 0; i < kWarmUpTries; ++i) {
            if (exchange(kWarmUpRetry)) {
                settle();
                return true;
            }
        }
        *error = QStringLiteral("the simulator does not answer");
        return false;
    }

    ~PingPong()
    {
        if (m_in)
            m_in->closePort();
        if (m_out)
            m_out->closePort();
        // RtMidi's JACK output frees its buffers before it stops reading them.
        std::this_thread::sleep_for(kCloseGrace);
    }

    // Sends the request and waits for one reply; false on time-out.
    bool exchange(std::chrono::milliseconds timeout = kReplyTimeout)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const int before = m_replies;
        m_out->sendMessage(reinterpret_cast<const unsigned char *>(m_request.constData()),
                           std::size_t(m_request.size()));
        return m_arrived.wait_for(lock, timeout, [&] { return m_replies != before; });
    }

private:
    // Returns once no reply has come for kSettleTime.
    void settle()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (int seen = -1; seen != m_replies;) {
            seen = m_replies;
            m_arrived.wait_for(lock, kSettleTime, [&] { return m_replies != seen; });
        }
    }

    template<typename Port>
    static bool openByName(Port &port, const QString &name)
    {
        for (unsigned int i = 0; i < port.getPortCount(); ++i) {
            if (QString::fromStdString(port.getPortName(i)) == name) {
                port.openPort(i, "bench");
                return true;
            }
        }
        return false;
    }

    static void received(double, std::vector<unsigned char> *, void *userData)
    {
        auto *self = static_cast<PingPong *>(userData);
        {
            std::lock_guard<std::mutex> lock(self->m_mutex);
            ++self->m_replies;
        }
        self->m_arrived.notify_one();
    }

    std::unique_ptr<RtMidiIn> m_in;
    std::unique_ptr<RtMidiOut> m_out;
    QByteArray m_request;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    int m_replies = 0;
};

struct Round
{
    double roundTripMs = 0;
    double roundTripCpuUs = 0;
    double harvestMs = 0;
    double harvestCpuUs = 0;
    int requests = 0;
    int timeouts = 0;
    double ratio() const { return harvestMs / roundTripMs; }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The editor's harvest; the number of requests it made, or -1 when the
// simulator was not found.
int harvest(const AxeFxSim &sim, double *elapsedMs, double *cpuUs)
{
    const int before = sim.received().size();
    const double cpuBefore = threadCpuUs();
    QElapsedTimer timer;
    timer.start();
    {
        ActivityReport report;
        HarvestJob job(report);
        // As the user meets it: with the progress window shown.
        HarvestProgressWindow progress;
        QObject::connect(&job, &HarvestJob::walkStarted, &progress, &QWidget::show);
        QObject::connect(&job, &HarvestJob::rangeChanged, &progress,
                         &HarvestProgressWindow::setRange);
        QObject::connect(&job, &HarvestJob::slotStarted, &progress,
                         &HarvestProgressWindow::setSlot);
        bool harvested = false;
        QObject::connect(&job, &HarvestJob::harvested, [&harvested] { harvested = true; });
        QEventLoop loop;
        QObject::connect(&job, &HarvestJob::ended, &loop, &QEventLoop::quit);
        job.start();
        if (job.isRunning())
            loop.exec();
        progress.close();
        if (!harvested)
            return -1;
        *elapsedMs = double(timer.nsecsElapsed()) / kNsPerMs;
        *cpuUs = threadCpuUs() - cpuBefore;
    }
    return sim.received().size() - before;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : kDefaultRounds;

    JackServer server;
    if (!server.start()) {
        std::fprintf(stderr, "bench_harvest: %s\n", qPrintable(server.errorString()));
        return kExitFailure;
    }
    AxeFxSim sim;
    if (!sim.start()) {
        std::fprintf(stderr, "bench_harvest: simulator: %s\n", qPrintable(sim.errorText()));
        return kExitFailure;
    }
    std::printf("bench_harvest: JACK server %s (dummy backend), simulator answering at once, "
                "%d rounds\n",
                qPrintable(server.name()), rounds);

    std::vector<Round> results;
    for (int r = 0; r < rounds; ++r) {
        Round round;
        round.requests = harvest(sim, &round.harvestMs, &round.harvestCpuUs);
        if (round.requests < 0) {
            std::fprintf(stderr, "bench_harvest: the editor did not find the simulator\n");
            return kExitFailure;
        }

        PingPong pingPong;
        QString error;
        if (!pingPong.open(sim.inPortName(), sim.outPortName(), &error)) {
            std::fprintf(stderr, "bench_harvest: round trip: %s\n", qPrintable(error));
            return kExitFailure;
        }
        const double cpuBefore = threadCpuUs();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < round.requests; ++i) {
            if (!pingPong.exchange())
                ++round.timeouts;
        }
        round.roundTripMs = double(timer.nsecsElapsed()) / kNsPerMs;
        round.roundTripCpuUs = threadCpuUs() - cpuBefore;

        std::printf("round %d: round trip %d exchanges in %.1f ms (%.3f ms, cpu %.1f us each, "
                    "%d timed out); harvest %d requests in %.1f ms (%.3f ms, cpu %.1f us "
                    "each); ratio %.2f\n",
                    r + 1, round.requests, round.roundTripMs, round.roundTripMs / round.requests,
                    round.roundTripCpuUs / round.requests, round.timeouts, round.requests,
                    round.harvestMs, round.harvestMs / round.requests,
                    round.harvestCpuUs / round.requests, round.ratio());
        std::fflush(stdout);
        results.push_back(round);
    }

    std::vector<double> roundTrips;
    std::vector<double> harvests;
    std::vector<double> ratios;
    for (const Round &round : results) {
        roundTrips.push_back(round.roundTripMs);
        harvests.push_back(round.harvestMs);
        ratios.push_back(round.ratio());
    }
    const double bestRoundTrip = *std::min_element(roundTrips.begin(), roundTrips.end());
    const double bestHarvest = *std::min_element(harvests.begin(), harvests.end());
    std::printf("median: round trip %.1f ms, harvest %.1f ms (%d requests), ratio %.2f\n",
                median(roundTrips), median(harvests), results.front().requests, median(ratios));
    std::printf("best:   round trip %.1f ms, harvest %.1f ms, ratio %.2f (target at most %.1f)\n",
                bestRoundTrip, bestHarvest, bestHarvest / bestRoundTrip, kTargetRatio);
    std::vector<double> sortedRatios = ratios;
    std::sort(sortedRatios.begin(), sortedRatios.end());
    std::printf("TABLE\tharvest, %d requests, progress window shown (ms)\t%.1f\tbare JACK round "
                "trips %.1f\t%.2f [%.2f-%.2f] (goal <= %.1f)\n",
                results.front().requests, median(harvests), median(roundTrips), median(ratios),
                sortedRatios.front(), sortedRatios.back(), kTargetRatio);
    return 0;
}

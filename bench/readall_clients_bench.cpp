// "Read all from TRX" against the simulated radio on a 19,200 baud line in serial mode, alone,
// with three control port clients polling the transmit state ("t", a read the radio answers) at
// 5 Hz, and with five polling "f m s t" at 5 Hz as loggers and digital-mode programs do, side by
// side in one run: the read's time (from the command to its last frame leaving the queue), the
// line time of every frame sent and answered (the read's and the clients'), and the clients'
// waits from a poll to its last answer, the longest and the mean. The clients' requests take
// turns with the read's frames and among themselves, so a poll waits a frame or two of each
// and the read takes about the line time of both.
//
// BM_TunerBesideAPoller: one client sets the frequency as fast as it is answered (Doppler
// tracking), another polls the mode ("m") at 5 Hz: the poller's waits.
//
//     build-test/bench/readall_clients_bench

#include "QtBenchmarkMain.h"
#include "app/MainWindow.h"
#include "link/TransceiverLink.h"
#include "support/HamlibPeer.h"
#include "support/WindowFixture.h"

#include "control/ControlPort.h"
#include "control/ControlPortSettings.h"

#include <QAction>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBaud = 19200;
constexpr int kPollMs = 10;
constexpr int kClientPeriodMs = 200;

void fillRadio(qb::sim::RadioState &radio)
{
    for (int channel = 1; channel <= 99; ++channel)
        radio.memory(1, channel) = qb::sim::simplexChannel(145000000 + channel * 12500, qb::sim::FM,
                                                           1, "CH" + std::to_string(channel));
}

// The window started with the control port listening at port, the line open.
bool startWithPort(qb::test::WindowFixture &fixture, quint16 port)
{
    using qb::test::TestSandbox;
    return fixture.start({TestSandbox::boolean(qb::control::controlkeys::On, true),
                          TestSandbox::integer(qb::control::controlkeys::Port, port)}) &&
           fixture.openLink() && fixture.drain();
}

// What a poll sends, and the lines of each command's answer in order.
struct Poll
{
    QByteArray ask;
    std::vector<int> lines;
};
const Poll kTransmitState{"t\n", {1}};
const Poll kLoggerPoll{"f\nm\ns\nt\n", {1, 2, 2, 1}}; // m and s answer two lines each

// A client polling at its period (0: as soon as answered): one poll at a time, sent whole; each
// command's wait measured from the poll, or from the answer before, to its answer.
class PollingClient
{
public:
    explicit PollingClient(quint16 port, Poll poll = kTransmitState, int periodMs = kClientPeriodMs)
        : poll_(std::move(poll))
        , periodMs_(periodMs)
    {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        socket_.waitForConnected(5000);
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            while (socket_.canReadLine()) {
                socket_.readLine();
                if (!asked_.isValid() || ++linesTaken_ < poll_.lines.at(command_))
                    continue;
                waits_.push_back(double(asked_.nsecsElapsed()) / 1e6);
                linesTaken_ = 0;
                if (++command_ == poll_.lines.size())
                    asked_.invalidate();
                else
                    asked_.restart();
            }
        });
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (asked_.isValid())
                return;
            asked_.start();
            linesTaken_ = 0;
            command_ = 0;
            socket_.write(poll_.ask);
            socket_.flush();
        });
    }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void start() { timer_.start(periodMs_); }
    void stop() { timer_.stop(); }
    const std::vector<double> &waits() const { return waits_; }

private:
    const Poll poll_;
    const int periodMs_;
    QTcpSocket socket_;
    QTimer timer_;
    QElapsedTimer asked_;
    int linesTaken_ = 0;
    std::size_t command_ = 0;
    std::vector<double> waits_;
};

struct Waits
{
    double longest = 0;
    double mean = 0;
};

Waits waitsOf(const std::vector<double> &waits)
{
    Waits summary;
    for (const double wait : waits) {
        summary.longest = std::max(summary.longest, wait);
        summary.mean += wait / double(waits.size());
    }
    return summary;
}

void BM_ReadAllWithClients(benchmark::State &state)
{
    const int clients = static_cast<int>(state.range(0));
    const Poll poll = state.range(1) != 0 ? kLoggerPoll : kTransmitState;
    qb::test::WindowFixture fixture(qb::test::LinkMode::Serial, kPollMs, kBaud);
    fillRadio(*fixture.radio().state());
    const quint16 port = qb::test::freeTcpPort();
    if (!startWithPort(fixture, port)) {
        state.SkipWithError("the window or the radio did not start");
        return;
    }
    auto *readAll = fixture.window().findChild<QAction *>(QStringLiteral("TRCVRReadallfromTRX"));
    std::vector<std::unique_ptr<PollingClient>> polling;
    for (int i = 0; i < clients; ++i)
        polling.push_back(std::make_unique<PollingClient>(port, poll));
    if (!readAll || !std::all_of(polling.cbegin(), polling.cend(),
                                 [](const auto &client) { return client->connected(); })) {
        state.SkipWithError("no \"Read all from TRX\" command, or a client not connected");
        return;
    }

    QElapsedTimer clock;
    double seconds = 0;
    qint64 lineBytes = 0;
    int frames = 0;
    for (auto _ : state) {
        const auto before = fixture.radio().line()->counters();
        const std::size_t firstLogged = fixture.radio().line()->log().size();
        for (auto &client : polling)
            client->start();
        clock.start();
        readAll->trigger();
        // The read is done when its last frame has left the window's queue (and nothing of it
        // comes for a while): the same measure with clients or without, who poll on meanwhile.
        qint64 lastWaitingNs = 0;
        while (clock.nsecsElapsed() - lastWaitingNs < qint64(500) * 1000000 &&
               clock.elapsed() < 120000) {
            QTest::qWait(1);
            if (fixture.window().ToSend().size() > 0)
                lastWaitingNs = clock.nsecsElapsed();
        }
        for (auto &client : polling)
            client->stop();
        QTest::qWait(2 * kClientPeriodMs);
        seconds = static_cast<double>(lastWaitingNs) / 1e9;
        state.SetIterationTime(seconds);
        const qb::sim::LineModel line = *fixture.radio().line();
        const auto after = line.counters();
        frames = after.framesTaken - before.framesTaken;
        lineBytes = 0;
        for (std::size_t i = firstLogged; i < line.log().size(); ++i)
            lineBytes += static_cast<qint64>(line.log()[i].bytes.size());
    }
    std::vector<double> waits;
    for (const auto &client : polling)
        waits.insert(waits.end(), client->waits().begin(), client->waits().end());
    const auto [longest, mean] = waitsOf(waits);
    const double lineSeconds = static_cast<double>(lineBytes) * 10.0 / kBaud;
    state.counters["clients"] = clients;
    state.counters["frames_sent"] = frames;
    state.counters["line_s"] = lineSeconds;
    state.counters["time_per_line"] = lineSeconds > 0 ? seconds / lineSeconds : 0;
    state.counters["answers"] = static_cast<double>(waits.size());
    state.counters["longest_wait_ms"] = longest;
    state.counters["mean_wait_ms"] = mean;
    std::printf("%d clients polling %s: Read all %.2f s, %d frames on the line (%.2f s of line, "
                "%.3f x), %zu answers, longest wait %.0f ms, mean %.0f ms\n",
                clients, poll.ask.simplified().constData(), seconds, frames, lineSeconds,
                lineSeconds > 0 ? seconds / lineSeconds : 0, waits.size(), longest, mean);
}

void BM_TunerBesideAPoller(benchmark::State &state)
{
    qb::test::WindowFixture fixture(qb::test::LinkMode::Serial, kPollMs, kBaud);
    const quint16 port = qb::test::freeTcpPort();
    if (!startWithPort(fixture, port)) {
        state.SkipWithError("the window or the radio did not start");
        return;
    }
    PollingClient tuner(port, {"F 14074000\n", {1}}, 0);
    PollingClient poller(port, {"m\n", {2}});
    if (!tuner.connected() || !poller.connected()) {
        state.SkipWithError("a client not connected");
        return;
    }
    constexpr int kRunMs = 5000;
    for (auto _ : state) {
        tuner.start();
        poller.start();
        QTest::qWait(kRunMs);
        tuner.stop();
        poller.stop();
        QTest::qWait(2 * kClientPeriodMs);
        state.SetIterationTime(kRunMs / 1000.0);
    }
    const auto [longest, mean] = waitsOf(poller.waits());
    state.counters["tunes"] = static_cast<double>(tuner.waits().size());
    state.counters["polls"] = static_cast<double>(poller.waits().size());
    state.counters["longest_wait_ms"] = longest;
    state.counters["mean_wait_ms"] = mean;
    std::printf("A client tuning without pause (%zu sets in %d s) beside one polling m at 5 Hz: "
                "%zu polls answered, longest wait %.0f ms, mean %.0f ms\n",
                tuner.waits().size(), kRunMs / 1000, poller.waits().size(), longest, mean);
}

BENCHMARK(BM_TunerBesideAPoller)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReadAllWithClients)
    ->Args({0, 0})
    ->Args({3, 0})
    ->Args({5, 1})
    ->ArgNames({"clients", "fmst"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qb::bench::runWithQApplication(argc, argv);
}

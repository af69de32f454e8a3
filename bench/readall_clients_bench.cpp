// "Read all from TRX" against the simulated radio on a 19,200 baud line in serial mode, alone and
// with three control port clients polling the transmit state ("t", a read the radio answers) at
// 5 Hz, side by side in one run: the read's time (from the command to its last frame leaving the
// queue), the line time of every frame sent and answered (the read's and the clients'), and
// the clients' waits from a poll to its answer, the longest and the mean. The clients' requests
// take turns with the read's frames, so a poll waits a frame or two and the read takes about the
// line time of both.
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

// A client polling at its period: one request at a time, its wait measured to the answer.
class PollingClient
{
public:
    explicit PollingClient(quint16 port)
    {
        socket_.connectToHost(QHostAddress::LocalHost, port);
        socket_.waitForConnected(5000);
        QObject::connect(&socket_, &QTcpSocket::readyRead, [this] {
            while (socket_.canReadLine()) {
                socket_.readLine();
                if (asked_.isValid()) {
                    waits_.push_back(double(asked_.nsecsElapsed()) / 1e6);
                    asked_.invalidate();
                }
            }
        });
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (asked_.isValid())
                return;
            asked_.start();
            socket_.write("t\n");
            socket_.flush();
        });
    }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void start() { timer_.start(kClientPeriodMs); }
    void stop() { timer_.stop(); }
    const std::vector<double> &waits() const { return waits_; }

private:
    QTcpSocket socket_;
    QTimer timer_;
    QElapsedTimer asked_;
    std::vector<double> waits_;
};

void BM_ReadAllWithClients(benchmark::State &state)
{
    const int clients = static_cast<int>(state.range(0));
    qb::test::WindowFixture fixture(qb::test::LinkMode::Serial, kPollMs, kBaud);
    fillRadio(*fixture.radio().state());
    const quint16 port = qb::test::freeTcpPort();
    using qb::test::TestSandbox;
    const bool started =
        fixture.start({TestSandbox::boolean(qb::control::controlkeys::On, true),
                       TestSandbox::integer(qb::control::controlkeys::Port, port)});
    if (!started || !fixture.openLink() || !fixture.drain()) {
        state.SkipWithError("the window or the radio did not start");
        return;
    }
    auto *readAll = fixture.window().findChild<QAction *>(QStringLiteral("TRCVRReadallfromTRX"));
    std::vector<std::unique_ptr<PollingClient>> polling;
    for (int i = 0; i < clients; ++i)
        polling.push_back(std::make_unique<PollingClient>(port));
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
    const double longest = waits.empty() ? 0 : *std::max_element(waits.begin(), waits.end());
    double mean = 0;
    for (const double wait : waits)
        mean += wait / double(waits.size());
    const double lineSeconds = static_cast<double>(lineBytes) * 10.0 / kBaud;
    state.counters["clients"] = clients;
    state.counters["frames_sent"] = frames;
    state.counters["line_s"] = lineSeconds;
    state.counters["time_per_line"] = lineSeconds > 0 ? seconds / lineSeconds : 0;
    state.counters["polls"] = static_cast<double>(waits.size());
    state.counters["longest_wait_ms"] = longest;
    state.counters["mean_wait_ms"] = mean;
    std::printf("%d polling clients: Read all %.2f s, %d frames on the line (%.2f s of line, "
                "%.3f x), %zu polls answered, longest wait %.0f ms, mean %.0f ms\n",
                clients, seconds, frames, lineSeconds, lineSeconds > 0 ? seconds / lineSeconds : 0,
                waits.size(), longest, mean);
}

BENCHMARK(BM_ReadAllWithClients)
    ->Arg(0)
    ->Arg(3)
    ->ArgNames({"clients"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qb::bench::runWithQApplication(argc, argv);
}

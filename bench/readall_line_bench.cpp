// "Read all from TRX" against the simulated radio on a line that takes its time (19,200 and
// 9,600 baud, ten bits a byte) in serial mode, over a range of poll times. Whatever the menu
// command reads, page by page, is read here: the time from the command to the last byte the
// radio put on the line, the frames the program sent, and the replies lost (answers a collision
// cut short, and frames lost in a collision, which are never answered). The send queue lets a
// frame go on a poll tick once the answer to the one before is in, so a read takes at least its
// line time (the bytes of the requests and answers, ten bits each, at the baud rate; the echo is
// the same bytes on the one-wire line) and at least frames x poll time: the counters
// time_per_line and time_per_target show the time against each.
// The rows with slow:200 read a radio that answers every request 0.2 s late (a remote station, a
// router or an adapter that holds bytes): the link waits for it as long as it has been seen to
// need, so the read takes about frames x (line time + 0.2 s); time_per_paced shows the time
// against that.
//
//     build/bench/readall_line_bench --benchmark_filter='9600/poll:20'

#include "QtBenchmarkMain.h"
#include "app/MainWindow.h"
#include "link/TransceiverLink.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// Every channel of bank A used and named, so the memory read carries full records.
void fillRadio(qb::sim::RadioState &radio)
{
    for (int channel = 1; channel <= 99; ++channel)
        radio.memory(1, channel) = qb::sim::simplexChannel(145000000 + channel * 12500, qb::sim::FM,
                                                           1, "CH" + std::to_string(channel));
}

void BM_ReadAllOnTheLine(benchmark::State &state)
{
    const int baud = static_cast<int>(state.range(0));
    const int pollMs = static_cast<int>(state.range(1));
    const int slowMs = static_cast<int>(state.range(2));
    qb::test::WindowFixture fixture(qb::test::LinkMode::Serial, pollMs, baud);
    fillRadio(*fixture.radio().state());
    // Slow from the start, as a radio reached that way is: the program learns its pace first.
    fixture.radio().faults()->answerDelayMs = slowMs;
    const bool started = fixture.start();
    // Poll times below the Preferences slider's range are set on the timer itself.
    if (started)
        fixture.window().setPollPeriod(pollMs);
    if (!started || !fixture.openLink() || !fixture.drain()) {
        state.SkipWithError("the window or the radio did not start");
        return;
    }
    auto *readAll = fixture.window().findChild<QAction *>(QStringLiteral("TRCVRReadallfromTRX"));
    if (!readAll) {
        state.SkipWithError("no \"Read all from TRX\" command");
        return;
    }

    QElapsedTimer clock;
    qint64 lastByteNs = 0;
    // Heard on this thread, a little after the radio sent it.
    QObject::connect(&fixture.radio(), &qb::sim::SimulatedRadio::bytesSent,
                     [&clock, &lastByteNs] { lastByteNs = clock.nsecsElapsed(); });

    int frames = 0;
    int lost = 0;
    int collided = 0;
    qint64 lineBytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto before = fixture.radio().line()->counters();
        const std::size_t firstLogged = fixture.radio().line()->log().size();
        clock.start();
        lastByteNs = 0;
        readAll->trigger();
        // Done when the queue is empty, nothing is on the line and the radio has heard nothing
        // new for a few poll times.
        qsizetype heard = -1;
        QElapsedTimer quiet;
        quiet.start();
        const qint64 quietMs = 3 * pollMs + 100;
        while (!(fixture.window().ToSend().isEmpty() && fixture.radio().lineIdle() &&
                 quiet.elapsed() > quietMs)) {
            QTest::qWait(1);
            if (fixture.radio().receivedBytes().size() != heard || !fixture.radio().lineIdle()) {
                heard = fixture.radio().receivedBytes().size();
                quiet.restart();
            }
        }
        seconds = static_cast<double>(lastByteNs) / 1e9;
        state.SetIterationTime(seconds);
        // A copy: the line lives on the radio's thread.
        const qb::sim::LineModel line = *fixture.radio().line();
        const auto after = line.counters();
        collided = after.framesCollided - before.framesCollided;
        frames = after.framesTaken - before.framesTaken + collided;
        lost = after.transmissionsCut - before.transmissionsCut + collided;
        // What the line carried: the requests (as their echoes), the answers and any jam, each
        // byte as it was meant, cut or not.
        lineBytes = 0;
        for (std::size_t i = firstLogged; i < line.log().size(); ++i)
            lineBytes += static_cast<qint64>(line.log()[i].bytes.size());
    }
    const double target = static_cast<double>(frames) * pollMs / 1000.0;
    const double lineSeconds = static_cast<double>(lineBytes) * 10.0 / baud;
    const double paced = lineSeconds + static_cast<double>(frames) * slowMs / 1000.0;
    state.counters["baud"] = baud;
    state.counters["poll_ms"] = pollMs;
    state.counters["frames_sent"] = frames;
    state.counters["replies_lost"] = lost;
    state.counters["frames_collided"] = collided;
    state.counters["time_per_target"] = target > 0 ? seconds / target : 0;
    state.counters["line_bytes"] = static_cast<double>(lineBytes);
    state.counters["line_s"] = lineSeconds;
    state.counters["time_per_line"] = lineSeconds > 0 ? seconds / lineSeconds : 0;
    state.counters["slow_ms"] = slowMs;
    state.counters["time_per_paced"] = paced > 0 ? seconds / paced : 0;
    std::printf("%5d baud, poll %3d ms, answers %3d ms late: %.2f s, %d frames sent, %d replies "
                "lost; line %lld bytes, %.2f s, %.3f x line time; %.3f x frames x poll time; "
                "%.3f x (line time + frames x %d ms)\n",
                baud, pollMs, slowMs, seconds, frames, lost, static_cast<long long>(lineBytes),
                lineSeconds, lineSeconds > 0 ? seconds / lineSeconds : 0.0,
                target > 0 ? seconds / target : 0.0, paced > 0 ? seconds / paced : 0.0, slowMs);
}

void pollTimes(benchmark::internal::Benchmark *b)
{
    for (const int baud : {19200, 9600})
        for (const int poll : {5, 10, 20, 25, 30, 40, 60, 80, 100})
            b->Args({baud, poll, 0});
    // A radio 0.2 s slow, beside the prompt rows of the same run.
    b->Args({19200, 10, 200});
}

BENCHMARK(BM_ReadAllOnTheLine)
    ->Apply(pollTimes)
    ->ArgNames({"baud", "poll", "slow"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qb::bench::runWithQApplication(argc, argv);
}

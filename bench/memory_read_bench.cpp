// "Read from TRX" of a whole bank from the simulated radio over the router socket, at poll
// periods of 10, 50 and 200 ms: the time from the press to the last row filed, and how many of
// the 107 rows arrived. The send queue lets one frame go per poll tick, so a bank takes about
// 107 poll periods; the counters show the time against that target.

#include "QtBenchmarkMain.h"
#include "pages/channels/MemoryRow.h"
#include "support/WindowFixture.h"
#include "ui/ListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = qb::kMemoryRows;
const QString kNotYet = QStringLiteral("?");

// Every channel of bank A used and named, so each row's arrival shows.
void fillRadio(qb::sim::RadioState &radio)
{
    for (int channel = 1; channel <= qb::kRegularChannels; ++channel)
        radio.memory(1, channel) = qb::sim::simplexChannel(145000000 + channel * 12500, qb::sim::FM,
                                                           1, "CH" + std::to_string(channel));
    for (int channel = qb::kRegularChannels + 1; channel <= kRows; ++channel) {
        auto &slot = radio.memory(1, channel);
        if (slot)
            slot->name = "SP" + std::to_string(channel);
    }
}

int rowsArrived(const qb::ListBox &list)
{
    int arrived = 0;
    for (int row = 0; row < kRows; ++row) {
        if (list.cell(row, qb::ColName) != kNotYet)
            ++arrived;
    }
    return arrived;
}

void BM_ReadBankOverRouter(benchmark::State &state)
{
    const int pollMs = static_cast<int>(state.range(0));
    qb::test::WindowFixture fixture(qb::test::LinkMode::Router, pollMs);
    fillRadio(*fixture.radio().state());
    if (!fixture.start()) {
        state.SkipWithError(qPrintable(fixture.errorString()));
        return;
    }
    auto *list = fixture.control<qb::ListBox>(QStringLiteral("ListMem"));
    auto *read = fixture.control<QPushButton>(QStringLiteral("PushRead1"));
    const qint64 target = qint64(kRows) * pollMs;

    int arrived = 0;
    double worstRatio = 0;
    for (auto _ : state) {
        fixture.drain();
        for (int row = 0; row < kRows; ++row)
            list->setCell(row, qb::ColName, kNotYet);

        // The loop ends when the last name cell is filed, or after a generous time-out (three
        // times the target, at least five seconds).
        QEventLoop loop;
        QObject::connect(list->model(), &QAbstractItemModel::dataChanged, &loop,
                         [&loop, list](const QModelIndex &first, const QModelIndex &last) {
                             if (first.column() <= qb::ColName && last.column() >= qb::ColName &&
                                 rowsArrived(*list) == kRows)
                                 loop.quit();
                         });
        QTimer::singleShot(std::max<qint64>(3 * target, 5000), &loop, &QEventLoop::quit);

        QElapsedTimer clock;
        clock.start();
        read->click();
        if (rowsArrived(*list) < kRows)
            loop.exec();
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        arrived = rowsArrived(*list);
        worstRatio = std::max(worstRatio, elapsed * 1000.0 / static_cast<double>(target));
    }
    state.counters["rows_arrived"] = arrived;
    state.counters["rows"] = kRows;
    state.counters["target_ms"] = static_cast<double>(target);
    state.counters["worst_time_per_target"] = worstRatio;
    std::printf("poll %d ms: %d of %d rows arrived; worst time %.3f x the target of %lld ms\n",
                pollMs, arrived, kRows, worstRatio, static_cast<long long>(target));
}

BENCHMARK(BM_ReadBankOverRouter)
    ->Arg(10)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBankOverRouter)
    ->Arg(50)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBankOverRouter)
    ->Arg(200)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qb::bench::runWithQApplication(argc, argv);
}

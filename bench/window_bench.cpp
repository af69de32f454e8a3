// Building the main window with every control, offscreen: time per build and the process's
// peak memory. The first build (fonts, style, first allocations) is reported on its own.

#include "app/MainWindow.h"
#include "support/LayoutHarness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_BuildWinMain(benchmark::State &state)
{
    int controls = 0;
    for (auto _ : state) {
        qb::MainWindow window;
        controls = window.controls().size();
        benchmark::DoNotOptimize(controls);
    }
    state.counters["controls"] = controls;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_BuildWinMain)->Unit(benchmark::kMillisecond);

void BM_BuildLayoutOnly(benchmark::State &state)
{
    for (auto _ : state) {
        qb::test::LayoutHarness harness;
        benchmark::DoNotOptimize(harness.registry().size());
    }
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(BM_BuildLayoutOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing here reads or writes the user's preferences, but keep the run private anyway.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);

    QElapsedTimer first;
    first.start();
    {
        qb::MainWindow window;
        std::printf("first build: %.1f ms, %d controls, peak %.1f MB\n",
                    static_cast<double>(first.nsecsElapsed()) / 1e6, window.controls().size(),
                    peakMegabytes());
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("peak memory of the process: %.1f MB\n", peakMegabytes());
    return 0;
}

#pragma once
// The main() of a benchmark that needs a QApplication (widgets, timers, sockets): offscreen unless
// the caller chose a platform.

#include <QApplication>

#include <benchmark/benchmark.h>

namespace qb::bench {

inline int runWithQApplication(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qb::bench

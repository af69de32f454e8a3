// Five programs of the station polling the radio together, as WSJT-X, fldigi, xlog, grig and
// gpredict with a satellite engaged do (tests/support/StationPrograms.h), through the program's
// control port on the simulated radio (serial mode, a 19,200 baud line) and through Hamlib's own
// rigctld driving a simulated radio of its own as the IC-7000, side by side in one run: each
// program's longest wait for an answer, and the longest of all. The program runs at the
// preferences' poll time (200 ms) and at the shortest (10 ms), with the "Real Time" page polling
// the radio meanwhile, during "Read all from TRX", "Write all to TRX" and a bank write, alone and
// beside two clients that flood; the window's writes in both link modes.
//
//     build-test/bench/station_programs_bench

#include "QtBenchmarkMain.h"
#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "link/TransceiverLink.h"
#include "support/HamlibPeer.h"
#include "support/StationPrograms.h"
#include "support/WindowFixture.h"

#include "control/ControlPortSettings.h"
#include "pages/channels/MemoryRow.h"
#include "ui/ListBox.h"
#include "ui/PageTabs.h"
#include "ui/TabPanel.h"

#include <QPushButton>

#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kBaud = 19200;
constexpr int kRunMs = 10000;

enum class Server { Program, Rigctld };
enum class Window { LivePage, ReadAll, WriteAll, BankWrite };

void onFt8(qb::sim::RadioState &radio)
{
    radio.vfo[0].frequency = 14074000;
    radio.vfo[0].mode = qb::sim::USB;
    radio.vfo[0].filter = 2;
    for (int channel = 1; channel <= 99; ++channel)
        radio.memory(1, channel) = qb::sim::simplexChannel(145000000 + channel * 12500, qb::sim::FM,
                                                           1, "CH" + std::to_string(channel));
}

// Lets the programs poll for kRunMs, then waits for each one's last answer: a program still
// waiting for it would leave its longest wait untold. False, with the benchmark told, when one
// was never answered.
bool runFor(const std::vector<std::unique_ptr<qb::test::PollingProgram>> &programs,
            benchmark::State &state)
{
    for (const auto &program : programs)
        program->start();
    QTest::qWait(kRunMs);
    for (const auto &program : programs)
        program->stop();
    for (const auto &program : programs) {
        if (!QTest::qWaitFor([&program] { return program->idle(); }, 60000)) {
            state.SkipWithError("a program's last command was never answered");
            return false;
        }
    }
    return true;
}

// The programs polled for kRunMs, then waited for: each one's longest wait, in ms; with
// `flooders` clients beside them that send as fast as they are answered, whose waits are not
// counted.
std::vector<double> pollTogether(quint16 port, benchmark::State &state, int flooders = 0)
{
    std::vector<std::unique_ptr<qb::test::PollingProgram>> programs;
    QList<qb::test::StationProgram> all = qb::test::stationPrograms();
    for (int i = 0; i < flooders; ++i)
        all.append(qb::test::floodingProgram());
    for (const qb::test::StationProgram &program : all) {
        programs.push_back(std::make_unique<qb::test::PollingProgram>(port, program));
        if (!programs.back()->connected()) {
            state.SkipWithError("a program did not connect");
            return {};
        }
    }
    if (!runFor(programs, state))
        return {};
    std::vector<double> longest;
    std::string refused;
    for (const auto &program : programs) {
        if (longest.size() < std::size_t(qb::test::stationPrograms().size()))
            longest.push_back(program->longestWait());
        if (!program->refused().isEmpty())
            refused += std::string(program->name()) + ": " +
                       program->refused().join(", ").toStdString() + "; ";
    }
    if (!refused.empty())
        std::printf("  refused: %s\n", refused.c_str());
    return longest;
}

void report(benchmark::State &state, const char *what, const std::vector<double> &longest)
{
    std::string line = std::string(what) + ": longest wait";
    const auto &programs = qb::test::stationPrograms();
    for (std::size_t i = 0; i < longest.size(); ++i) {
        line += std::string(i == 0 ? " " : ", ") + programs.at(qsizetype(i)).name + " " +
                std::to_string(int(longest[i] + 0.5)) + " ms";
        state.counters[std::string(programs.at(qsizetype(i)).name) + "_ms"] = longest[i];
    }
    const double all = longest.empty() ? 0 : *std::max_element(longest.cbegin(), longest.cend());
    state.counters["longest_ms"] = all;
    std::printf("%s; of all %d ms\n", line.c_str(), int(all + 0.5));
}

void BM_StationPrograms(benchmark::State &state)
{
    const int pollMs = int(state.range(0));
    const Window window = Window(state.range(1));
    const int flooders = int(state.range(2));
    const auto mode = state.range(3) != 0 ? qb::test::LinkMode::Router : qb::test::LinkMode::Serial;
    qb::test::WindowFixture fixture(mode, pollMs, kBaud);
    const quint16 port = qb::test::freeTcpPort();
    using qb::test::TestSandbox;
    if (!fixture.startOn(onFt8, {TestSandbox::boolean(qb::control::controlkeys::On, true),
                                 TestSandbox::integer(qb::control::controlkeys::Port, port)}) ||
        !fixture.openLink() || !fixture.drain()) {
        state.SkipWithError("the window or the radio did not start");
        return;
    }
    std::vector<double> longest;
    for (auto _ : state) {
        if (window == Window::BankWrite) {
            // Bank A read, and every channel of it marked: the bank write writes them all.
            fixture.control<QPushButton>("PushRead1")->click();
            if (!fixture.drain(120000)) {
                state.SkipWithError("the bank read did not end");
                return;
            }
            auto *list = fixture.control<qb::ListBox>("ListMem");
            for (int row = 0; row < 99; ++row)
                list->setCellCheck(row, qb::ColWrite, true);
            fixture.control<QPushButton>("PushWrite1")->click();
        } else if (window != Window::LivePage) {
            // "Write all" writes what the window holds, read or not: asked, the user says Yes.
            fixture.notifier().setDefaultYesNo(qb::Notifier::Answer::Yes);
            auto *menu = qobject_cast<qb::MenuBar1 *>(fixture.window().menuBar());
            const QString item = window == Window::ReadAll ? QStringLiteral("TRCVRReadallfromTRX")
                                                           : QStringLiteral("TRCVRWritealltoTRX");
            if (!menu || !menu->choose(item)) {
                state.SkipWithError("no \"Read all from TRX\" or \"Write all to TRX\"");
                return;
            }
        } else {
            fixture.control<qb::TabPanel>("TabMain")->setValue(qb::tabOf(qb::Page::RealTime));
        }
        longest = pollTogether(port, state, flooders);
        fixture.window().link().stopCommand();
        fixture.drain(60000);
        state.SetIterationTime(kRunMs / 1000.0);
    }
    const char *during = window == Window::ReadAll     ? "during Read all"
                         : window == Window::WriteAll  ? "during Write all"
                         : window == Window::BankWrite ? "during a bank write"
                                                       : "live page polling";
    const std::string what = std::string("program, ") +
                             (mode == qb::test::LinkMode::Router ? "router" : "serial") +
                             ", poll " + std::to_string(pollMs) + " ms, " + during +
                             (flooders > 0 ? ", " + std::to_string(flooders) + " flooders" : "");
    report(state, what.c_str(), longest);
}

void BM_StationProgramsRigctld(benchmark::State &state)
{
    if (!qb::test::hamlibFound()) {
        state.SkipWithError("rigctld is not installed");
        return;
    }
    qb::test::HamlibServer server;
    if (!server.start()) {
        state.SkipWithError(qPrintable(server.errorString()));
        return;
    }
    std::vector<double> longest;
    for (auto _ : state) {
        longest = pollTogether(server.port(), state);
        state.SetIterationTime(kRunMs / 1000.0);
    }
    report(state, "rigctld", longest);
}

// Six clients polling `f m s t` at 5 Hz and two flooders, on an instant line at a 20 ms poll,
// during "Read all from TRX" or "Write all to TRX": the pollers' longest wait.
void BM_SixPollersTwoFlooders(benchmark::State &state)
{
    const Window window = Window(state.range(0));
    const auto mode = state.range(1) != 0 ? qb::test::LinkMode::Router : qb::test::LinkMode::Serial;
    qb::test::WindowFixture fixture(mode, 20, 0);
    const quint16 port = qb::test::freeTcpPort();
    using qb::test::TestSandbox;
    if (!fixture.startOn(onFt8, {TestSandbox::boolean(qb::control::controlkeys::On, true),
                                 TestSandbox::integer(qb::control::controlkeys::Port, port)}) ||
        !fixture.openLink() || !fixture.drain()) {
        state.SkipWithError("the window or the radio did not start");
        return;
    }
    auto *menu = qobject_cast<qb::MenuBar1 *>(fixture.window().menuBar());
    menu->choose(QStringLiteral("TRCVRReadallfromTRX"));
    fixture.drain(120000);
    const qb::test::StationProgram poller{"poller", 200, {{"f", 1}, {"m", 2}, {"s", 2}, {"t", 1}}};
    double longest = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<qb::test::PollingProgram>> programs;
        for (int i = 0; i < 8; ++i)
            programs.push_back(std::make_unique<qb::test::PollingProgram>(
                port, i < 6 ? poller : qb::test::floodingProgram()));
        menu->choose(window == Window::ReadAll ? QStringLiteral("TRCVRReadallfromTRX")
                                               : QStringLiteral("TRCVRWritealltoTRX"));
        if (!runFor(programs, state))
            return;
        for (int i = 0; i < 6; ++i)
            longest = std::max(longest, programs.at(std::size_t(i))->longestWait());
        fixture.window().link().stopCommand();
        fixture.drain(60000);
        state.SetIterationTime(kRunMs / 1000.0);
    }
    state.counters["longest_ms"] = longest;
    std::printf("six pollers, two flooders, %s, %s: longest wait %d ms\n",
                window == Window::ReadAll ? "Read all" : "Write all",
                mode == qb::test::LinkMode::Router ? "router" : "serial", int(longest + 0.5));
}

BENCHMARK(BM_SixPollersTwoFlooders)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->ArgNames({"window", "router"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StationProgramsRigctld)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StationPrograms)
    ->Args({200, 0, 0, 0})
    ->Args({200, 1, 0, 0})
    ->Args({10, 0, 0, 0})
    ->Args({10, 1, 0, 0})
    ->Args({200, 2, 2, 0})
    ->Args({200, 1, 2, 0})
    ->Args({10, 1, 2, 0})
    // At the shortest poll time the window's writes wait for the line the whole run: "Write all"
    // and a bank write, alone and beside two flooders, serial and router.
    ->Args({10, 2, 0, 0})
    ->Args({10, 2, 2, 0})
    ->Args({10, 3, 0, 0})
    ->Args({10, 3, 2, 0})
    ->Args({10, 2, 0, 1})
    ->Args({10, 2, 2, 1})
    ->Args({10, 3, 0, 1})
    ->Args({10, 3, 2, 1})
    ->ArgNames({"poll", "window", "flooders", "router"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return qb::bench::runWithQApplication(argc, argv);
}

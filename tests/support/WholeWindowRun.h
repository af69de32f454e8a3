#pragma once
// The long run of the whole window against the simulated IC-7000 that app/record_behaviour
// records and app/test_whole_window_frames compares with its record: on a radio unlike its
// factory state in every part a page shows, "Real Time" shown once (its state read, without its
// timed polls), each page with buttons shown and its "Read from TRX" pressed, then its "Reset"
// (where it has one) and its "Write to TRX"; then "Read all from TRX" and "Write all to TRX".
//
//     qb::test::WindowFixture f(qb::test::LinkMode::Router);
//     qb::test::fillRadioForRun(*f.radio().state());
//     QVERIFY(f.start() && f.openLink());
//     qb::test::runWholeWindow(f, [&](const QString &title) { ...f.drain(), the frames... });
//
// step(title) runs after each step, the line not drained yet; a step that fails (QVERIFY) ends
// the run, QTest::currentTestFailed() says so.

#include <QString>

#include <functional>

namespace qb::sim {
struct RadioState;
}

namespace qb::test {

class WindowFixture;

// Every part a page shows set unlike the factory state, with a split channel and a repeater
// channel besides.
void fillRadioForRun(sim::RadioState &radio);
// The steps, from the window started with its link open ("start") to "Write all to TRX".
void runWholeWindow(WindowFixture &f, const std::function<void(const QString &title)> &step);

} // namespace qb::test

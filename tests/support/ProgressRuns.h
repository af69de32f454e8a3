#pragma once
// Long work and its "Stop" against a slow simulated radio, as the progress tests share them
// (app/test_progress_end_to_end, app/test_progress_stop_x11): the window started on a radio unlike
// its factory state that answers every request a little late, "Read all from TRX" chosen, how far
// the command is, and what must hold once "Stop" was pressed half-way through it.

#include "support/WindowFixture.h"

namespace qb::test::progress {

// The radio's lateness: long enough for the strip to be seen counting, short enough for a run.
inline constexpr int kSlowMs = 15;

// start() with the extra preferences, the link opened and quiet, the radio unlike its factory
// state and slow.
bool startSlow(WindowFixture &f, const QList<TestSandbox::Entry> &extraPreferences = {});
// Chooses "Read all from TRX" in the menu, with the notifier and the radio's record cleared.
bool chooseReadAll(WindowFixture &f);
// The frames of the command that runs gone to the line (0 when none runs).
qsizetype sentOf(WindowFixture &f);
// Waits until the line is quiet, the link idle and the command's box said.
bool drainAll(WindowFixture &f);
// After "Stop" was pressed half-way through "Read all from TRX": the queue empties, nothing
// more of it reaches the radio but the frame on the line, one box names what was left, the strip
// clears, and a read of the CW/RTTY page then reads the radio's values and says nothing.
void verifyStopped(WindowFixture &f);

} // namespace qb::test::progress

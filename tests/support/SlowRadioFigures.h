#pragma once
// What README and docs/radio-line.md promise of a radio that pauses, answers late or falls
// silent: app/test_radio_falls_silent_end_to_end runs the window through each, and
// arch/test_documented_limits holds the documents' words to these numbers.

#include <QtGlobal>

namespace qb::test {

// A radio, an adapter or a router that holds its answers this long and then goes on is read or
// written whole.
inline constexpr int kLongestPauseReadThroughMs = 3000;
// A radio whose every answer comes this late is read whole.
inline constexpr int kLongestLateAnswerMs = 2000;
// A radio fallen silent is named within this long of its last answer.
inline constexpr qint64 kSilenceNamedWithinMs = 10000;

} // namespace qb::test

#pragma once
// The tuning steps the "Real Time" page tunes by. The program works the step out itself and sends
// whole frequencies; it never sets the radio's own step (command 10), so a step's code is the
// number the program keeps for it: its place in the page's list, stored under "TS".

#include <span>

namespace qb::civ {

struct TuningStep
{
    int hertz;         // 0: no step ("Off")
    int code;          // the list row, 0..8
    const char *label; // the list text: "100Hz", "12.5KHz"
};

// "Off" and the eight steps, in list order: tuningSteps()[code].code == code.
std::span<const TuningStep> tuningSteps();
// The step of a code; nothing for a code outside the list.
const TuningStep *findTuningStep(int code);

} // namespace qb::civ

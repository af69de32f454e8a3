/*
 * Holds the tuning steps in one constant table and finds a step by using its code as the index.
 */
#include "civ/TuningSteps.h"

#include <array>

namespace qb::civ {
namespace {

constexpr std::array<TuningStep, 9> kSteps{{
    {0, 0, "Off"},
    {100, 1, "100Hz"},
    {1000, 2, "1KHz"},
    {5000, 3, "5KHz"},
    {10000, 4, "10KHz"},
    {12500, 5, "12.5KHz"},
    {20000, 6, "20KHz"},
    {25000, 7, "25KHz"},
    {100000, 8, "100KHz"},
}};

} // namespace

std::span<const TuningStep> tuningSteps()
{
    return kSteps;
}

const TuningStep *findTuningStep(int code)
{
    // Checked while still signed: -1 cast to size_t would become a huge index.
    if (code < 0 || code >= static_cast<int>(kSteps.size()))
        return nullptr;
    return &kSteps[static_cast<std::size_t>(code)];
}

} // namespace qb::civ

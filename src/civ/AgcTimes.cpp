#include "civ/AgcTimes.h"

#include <array>

namespace qb::civ {
namespace {

constexpr std::array kTenths{0, 1, 2, 3, 5, 8, 12, 16, 20, 25, 30, 40, 50, 60};
constexpr std::array kTenthsAm{0, 3, 5, 8, 12, 16, 20, 25, 30, 40, 50, 60, 70, 80};
// One command carries both: the codes run alike.
static_assert(kTenths.size() == kTenthsAm.size());

} // namespace

std::span<const int> agcTimeTenths()
{
    return kTenths;
}

std::span<const int> agcTimeTenthsAm()
{
    return kTenthsAm;
}

} // namespace qb::civ

#include "civ/FilterWidths.h"

#include "civ/Modes.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace qb::civ {
namespace {

// Widths from first to last, step apart.
struct Run
{
    int first, last, step;

    constexpr std::size_t count() const { return std::size_t((last - first) / step + 1); }
};

// The CW and SSB filters: the narrow class, then the wide.
constexpr Run kNarrow{50, 500, 50};
constexpr Run kWide{600, 3600, 100};
constexpr Run kAm{200, 10000, 200};
constexpr int kWidestRttyHz = 2700;

template<std::size_t N>
constexpr void fill(std::array<int, N> &widths, std::size_t &at, const Run &run)
{
    for (int hz = run.first; hz <= run.last; hz += run.step)
        widths[at++] = hz;
}

constexpr auto kCwSsbWidths = [] {
    std::array<int, kNarrow.count() + kWide.count()> widths{};
    std::size_t at = 0;
    fill(widths, at, kNarrow);
    fill(widths, at, kWide);
    return widths;
}();

constexpr auto kAmWidths = [] {
    std::array<int, kAm.count()> widths{};
    std::size_t at = 0;
    fill(widths, at, kAm);
    return widths;
}();

constexpr std::size_t kRttyWidthCount = std::size_t(std::count_if(
    kCwSsbWidths.begin(), kCwSsbWidths.end(), [](int hz) { return hz <= kWidestRttyHz; }));

constexpr int kLastNarrowCode = int(kNarrow.count()) - 1;

} // namespace

std::span<const int> cwSsbFilterWidths()
{
    return kCwSsbWidths;
}

std::span<const int> rttyFilterWidths()
{
    return cwSsbFilterWidths().first(kRttyWidthCount);
}

std::span<const int> amFilterWidths()
{
    return kAmWidths;
}

std::span<const int> filterWidthsOfMode(int mode)
{
    const Mode *found = findMode(mode);
    if (!found)
        return {};
    switch (found->group) {
    case ModeGroup::Cw:
    case ModeGroup::Ssb:
        return cwSsbFilterWidths();
    case ModeGroup::Rtty:
        return rttyFilterWidths();
    case ModeGroup::Am:
        return amFilterWidths();
    case ModeGroup::Fm:
        return {};
    }
    return {};
}

std::optional<int> fixedFilterWidth(int mode, int filter)
{
    static constexpr std::array<int, 3> kFm{15000, 10000, 7000};
    static constexpr int kWfm = 280000;
    if (filter < kFirstFilter || filter > kLastFilter)
        return std::nullopt;
    if (mode == kFM)
        return kFm[std::size_t(filter - 1)];
    if (mode == kWFM)
        return kWfm;
    return std::nullopt;
}

bool isNarrowFilterCode(int code)
{
    return code <= kLastNarrowCode;
}

} // namespace qb::civ

/*
 * Holds the mode table and the lookups over it. findMode is the bounds-checked way from a code to
 * its row; modeName and the group tests go through it, so an unknown code yields empty text or
 * false. modeCode goes the other way, searching the same rows by name.
 */
#include "civ/Modes.h"

#include <array>

namespace qb::civ {
namespace {

using enum ModeGroup;

// Rows must stand in code order, since findMode uses the code as the index.
constexpr std::array<Mode, kModeCount> kModes{{
    {kLSB, "LSB", Ssb},
    {kUSB, "USB", Ssb},
    {kAM, "AM", Am},
    {kCW, "CW", Cw},
    {kRTTY, "RTTY", Rtty},
    {kFM, "FM", Fm},
    {kWFM, "WFM", Fm},
    {kCWR, "CW-R", Cw},
    {kRTTYR, "RTTY-R", Rtty},
}};

// The size is fixed at kModeCount, so a code listed twice would push another mode out of the
// lists.
constexpr std::array<int, kModeCount> kListOrder{kCW,  kLSB, kUSB, kRTTY, kFM,
                                                 kWFM, kAM,  kCWR, kRTTYR};

bool inGroup(int code, ModeGroup group)
{
    const Mode *mode = findMode(code);
    return mode && mode->group == group;
}

} // namespace

std::span<const Mode> modes()
{
    return kModes;
}

const Mode *findMode(int code)
{
    if (code < 0 || code >= static_cast<int>(kModes.size()))
        return nullptr;
    return &kModes[static_cast<std::size_t>(code)];
}

QString modeName(int code)
{
    const Mode *mode = findMode(code);
    return mode ? QString::fromLatin1(mode->name) : QString();
}

std::optional<int> modeCode(QStringView name)
{
    for (const Mode &mode : kModes) {
        if (name.compare(QLatin1StringView(mode.name), Qt::CaseInsensitive) == 0)
            return mode.code;
    }
    return std::nullopt;
}

bool isFmKind(int code)
{
    return inGroup(code, Fm);
}

bool isCwKind(int code)
{
    return inGroup(code, Cw);
}

bool isRttyKind(int code)
{
    return inGroup(code, Rtty);
}

bool isSsbKind(int code)
{
    return inGroup(code, Ssb);
}

bool isKeyedMode(int code)
{
    return isCwKind(code) || isRttyKind(code);
}

bool usesSubTones(int code)
{
    return code == kFM;
}

std::span<const int> modeListOrder()
{
    return kListOrder;
}

bool isFilter(int filter)
{
    return filter >= kFirstFilter && filter <= kLastFilter;
}

} // namespace qb::civ

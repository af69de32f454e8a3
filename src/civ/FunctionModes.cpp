#include "civ/FunctionModes.h"

#include "civ/Modes.h"

#include <algorithm>
#include <array>

namespace qb::civ {

namespace {

bool notFm(int mode)
{
    return !isFmKind(mode);
}

bool voiceNotWfm(int mode) // LSB, USB, AM, FM
{
    return !isKeyedMode(mode) && mode != kWFM;
}

bool notKeyed(int mode)
{
    return !isKeyedMode(mode);
}

struct FunctionModes
{
    Cmd command;
    bool (*actsIn)(int mode);
};

constexpr std::array<FunctionModes, 5> kFunctionModes{{
    {Cmd::NoiseBlanker, notFm},
    {Cmd::AutoNotch, voiceNotWfm},
    {Cmd::ManualNotch1, notFm},
    {Cmd::ManualNotch2, notFm},
    {Cmd::VoiceSquelch, notKeyed},
}};

} // namespace

bool functionActsIn(Cmd command, int mode)
{
    const auto row =
        std::find_if(kFunctionModes.begin(), kFunctionModes.end(),
                     [command](const FunctionModes &r) { return r.command == command; });
    return row == kFunctionModes.end() || row->actsIn(mode);
}

} // namespace qb::civ

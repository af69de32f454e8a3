/*
 * Turns a button, a popup row, a slider position or an item's text into the bytes of a command
 * body, and sends nothing. Button, slider and tone switch bodies go through the command table's
 * writeBody; a mode without a known filter is put together by hand. Input that fails a check gives
 * an empty optional or list, so the caller has to test the result before making a frame.
 */
#include "pages/realtime/RealTimeFunctionFrames.h"

#include "civ/Bcd.h"
#include "civ/Modes.h"
#include "civ/Tones.h"

#include <array>

namespace qb::realtime {

namespace {

using civ::Cmd;

// The name is also the stem of the handler's name, so it must match the control in the layout
// letter for letter, including the 1 in BevelANOn1.
constexpr std::array kButtons = std::to_array<FunctionButton>({
    {"BevelTunerOn", Cmd::Tuner, 1},
    {"BevelTunerOff", Cmd::Tuner, 0},
    {"BevelVOXOn", Cmd::Vox, 1},
    {"BevelVOXOff", Cmd::Vox, 0},
    {"BevelCOMOn", Cmd::Compressor, 1},
    {"BevelCOMOff", Cmd::Compressor, 0},
    {"BevelVSCOn", Cmd::VoiceSquelch, 1},
    {"BevelVSCOff", Cmd::VoiceSquelch, 0},
    {"BevelNROn", Cmd::NoiseReduction, 1},
    {"BevelNROff", Cmd::NoiseReduction, 0},
    {"BevelNBOn", Cmd::NoiseBlanker, 1},
    {"BevelNBOff", Cmd::NoiseBlanker, 0},
    {"BevelANOn1", Cmd::AutoNotch, 1},
    {"BevelANOff", Cmd::AutoNotch, 0},
    {"BevelMN1On", Cmd::ManualNotch1, 1},
    {"BevelMN1Off", Cmd::ManualNotch1, 0},
    {"BevelMN2On", Cmd::ManualNotch2, 1},
    {"BevelMN2Off", Cmd::ManualNotch2, 0},
});

// The tone switches in the order PopTones sends them; row 2 names the first.
constexpr std::array kToneSwitchCommands = {Cmd::ToneSwitch, Cmd::ToneSquelch, Cmd::DtcsSwitch};
constexpr int kToneOffRow = 1;
constexpr int kFirstToneSwitchRow = 2;

} // namespace

std::span<const FunctionButton> functionButtons()
{
    return kButtons;
}

std::optional<QByteArray> functionBody(const FunctionButton &button)
{
    return civ::writeBody(button.command, button.value);
}

bool readsModeAfter(const FunctionButton &button, int mode)
{
    return button.command == Cmd::VoiceSquelch && button.value == 1 && mode == civ::kFM;
}

std::optional<QByteArray> sliderBody(const realtime::RealItem &item, int value, int maximum)
{
    const auto *slider = std::get_if<realtime::Slider>(&item.shows);
    if (!slider)
        return std::nullopt;
    // The slider's position is not the level: the row's scale converts it with the slider's
    // maximum, and a position without a level ends here.
    const std::optional<int> level = realtime::levelForSliderValue(slider->scale, value, maximum);
    if (!level)
        return std::nullopt;
    const civ::Command *row = item.civRow();
    return row ? civ::writeBody(*row, *level) : std::nullopt;
}

std::optional<QByteArray> modeBody(int mode, int rememberedFilter)
{
    const civ::Command *setMode = civ::command(Cmd::ModeReport);
    if (!setMode)
        return std::nullopt;
    // A remembered filter outside 1..3, such as 0 when none is known, falls through to the form
    // without a filter.
    if (civ::isFilter(rememberedFilter)) {
        civ::Value value;
        value.number = mode;
        value.second = rememberedFilter;
        return civ::writeBody(*setMode, value);
    }
    // Without a filter the radio takes the mode's own: the command with the mode byte alone.
    if (!civ::findMode(mode))
        return std::nullopt;
    // This body bypasses writeBody, so the mode is looked up first and its byte encoded here.
    const std::optional<QByteArray> modeByte = civ::encodeBcd1(mode);
    if (!modeByte)
        return std::nullopt;
    return civ::readBody(*setMode) + *modeByte;
}

int nextFilter(int filterx)
{
    // 1 gives 2; 3 gives 4, which is no filter, so the first one follows. Any other number without
    // a valid successor also restarts there.
    const int next = filterx + 1;
    return civ::isFilter(next) ? next : civ::kFirstFilter;
}

QList<QByteArray> toneFunctionBodies(int row)
{
    // The last row accepted is 2 + 3 - 1 = 4; row 0 gives an empty list.
    if (row < kToneOffRow || row >= kFirstToneSwitchRow + int(kToneSwitchCommands.size()))
        return {};
    QList<QByteArray> bodies;
    for (int i = 0; i < int(kToneSwitchCommands.size()); ++i) {
        // Row 3 gives 0, 1, 0, while row 1 matches no switch and gives 0, 0, 0, which turns all
        // three off.
        const int on = row == kFirstToneSwitchRow + i ? 1 : 0;
        if (const auto body = civ::writeBody(kToneSwitchCommands[std::size_t(i)], on))
            bodies << *body;
    }
    return bodies;
}

std::optional<int> toneFromText(QStringView text)
{
    // "88.5" is 885 tenths: the digits without the point (and without a thousands comma).
    QString digits = text.toString();
    digits.remove(u',');
    digits.remove(u'.');
    bool ok = false;
    // The decimal has to be in the text: "100.0" becomes 1000 tenths, but "100" would be read as
    // 10.0 Hz, which is no tone.
    const int tenths = digits.toInt(&ok);
    if (!ok || digits.isEmpty() || !civ::isCtcssTone(tenths))
        return std::nullopt;
    return tenths;
}

std::optional<int> dtcsCodeFromText(QStringView text)
{
    bool ok = false;
    // toInt reads base 10 by default, so the leading zero of "023" is dropped and the code is 23,
    // not an octal number.
    const int code = text.toString().toInt(&ok);
    if (!ok || !civ::isDtcsCode(code))
        return std::nullopt;
    return code;
}

} // namespace qb::realtime

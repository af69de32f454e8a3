#include "pages/realtime/RealTimeItems.h"

#include "civ/FunctionModes.h"
#include "link/ReplyDispatch.h"
#include "pages/realtime/RealTimeExtraRows.h"
#include "ui/WindowState.h"

#include <QDebug>

#include <algorithm>

namespace qb::realtime {

namespace {

using enum SliderScale;
using civ::Cmd;

// The radio answers a batch in the order it was asked, so the reply to the extended read's last
// row, a slider, ends that batch; a row added after it takes that part over.
std::vector<RealItem> withExtendedBatchEnd(std::vector<RealItem> rows)
{
    const auto last = std::find_if(rows.rbegin(), rows.rend(),
                                   [](const RealItem &row) { return row.readIn & kExtendedRead; });
    auto *slider = last == rows.rend() ? nullptr : std::get_if<Slider>(&last->shows);
    Q_ASSERT(slider);
    if (slider)
        slider->endsBatch = true;
    return rows;
}

const std::vector<RealItem> &table()
{
    // Replies are told apart by their command bytes, so the order is that of the read lists.
    static const std::vector<RealItem> rows = withExtendedBatchEnd({
        // The levels of the state read (RealTimeReads.cpp names the items it reads).
        {Cmd::AfLevel, 0, Slider{"SliderAF", Maximum}},
        {Cmd::RfLevel, 0, Slider{"SliderRF", Maximum}},
        {Cmd::SquelchLevel, 0, Slider{"SliderSql", Maximum, nullptr, true}},
        // Front end and function switches.
        {Cmd::Attenuator, 0, Flag{&WindowState::ATT}, kRefresh},
        {Cmd::Preamp, 0, Flag{&WindowState::PRE}, kRefresh},
        {Cmd::NoiseBlanker, 0, Lamp{"RoundNB", "StaticNB", &WindowState::NB}},
        {Cmd::AutoNotch, 0, Lamp{"RoundAN", "StaticAN", &WindowState::AN}},
        {Cmd::NoiseReduction, 0, Lamp{"RoundNR", "StaticNR"}},
        {Cmd::ManualNotch1, 0, Lamp{"RoundMN1", "StaticMN1", &WindowState::MN1, true}},
        {Cmd::ManualNotch2, 0, Lamp{"RoundMN2", "StaticMN2", &WindowState::MN2, true}},
        {Cmd::VoiceSquelch, 0, Lamp{nullptr, "StaticVSC", &WindowState::VSC, true}},
        // Transmitter and meter.
        {Cmd::Tuner, 0, Lamp{"RoundTuner", "StaticTuner"}, kRefresh},
        {Cmd::Transmit, 0, Lamp{"RoundTRX", "StaticTRX"}, kRefresh},
        {Cmd::SMeter, 0, MeterWidth{"RectMeter"}, kMeterPoll, true},
        // Tone functions and the read-outs of their tones and code.
        {Cmd::ToneSwitch, 0, ToneFunction{"TONE", {Cmd::RepeaterTone}}, kToneSwitches},
        {Cmd::ToneSquelch, 0, ToneFunction{"TSQL", {Cmd::RepeaterTone, Cmd::SquelchTone}, true},
         kToneSwitches},
        {Cmd::DtcsSwitch, 0, ToneFunction{"DTCS", {Cmd::DtcsCode}, true}, kToneSwitches},
        // The duplex the radio holds: read wherever the page reads the mode again (its start,
        // "Reload", a VFO or memory chosen, a mode report), as a mode report in FM asks.
        {Cmd::SplitDuplex, 0, DuplexState{"StaticDUP"}, kFmState},
        {Cmd::RepeaterTone, 0, Readout{"StaticTX", {"PopTXSubReal"}}},
        {Cmd::SquelchTone, 0, Readout{"StaticRX", {"PopRXSubReal"}}},
        {Cmd::DtcsCode, 0, Readout{"StaticDTCS", {"PopDTCSReal", "PopCodeReal"}}},
        // The extended controls, read in this order when "Show more Controls" is ticked.
        {Cmd::Notch1Width, 0, PopupRow{"PopMN1Width"}, kExtendedRead},
        {Cmd::Notch2Width, 0, PopupRow{"PopMN2Width"}, kExtendedRead},
        {Cmd::PowerLevel, 0, Slider{"SliderPwr", MaximumExact, "Power: %1%"}, kExtendedRead},
        {Cmd::MicGainLevel, 0, Slider{"SliderMicGain", MaximumExact, "Gain: %1%"}, kExtendedRead},
        {Cmd::CwSpeedLevel, 0, Slider{"SliderCWSpeed", CwSpeed, "CW : %1WpM"}, kExtendedRead},
        {Cmd::SetModeItem, 114, Slider{"SliderNR", Level, "NR: %1"}, kExtendedRead},
        {Cmd::SetModeItem, 112, Slider{"SliderNBL", Percent, "NB Lvl: %1%"}, kExtendedRead},
        {Cmd::SetModeItem, 113, Slider{"SliderNBW", Percent, "NB Width: %1%"}, kExtendedRead},
        {Cmd::Notch1Level, 0, Slider{"SliderMN1", Level}, kExtendedRead},
        {Cmd::Notch2Level, 0, Slider{"SliderMN2", Level}, kExtendedRead},
    });
    return rows;
}

} // namespace

int Slider::captionIndex() const
{
    return captionFormat ? extraRowCaption(name) : -1;
}

const civ::Command *RealItem::civRow() const
{
    return civ::command(command, item);
}

QByteArray RealItem::readBytes() const
{
    const civ::Command *row = civRow();
    return row ? row->body.toByteArray() : QByteArray();
}

QString RealItem::readBody() const
{
    const civ::Command *row = civRow();
    return row ? row->body.toHex() : QString();
}

std::span<const RealItem> realItems()
{
    return table();
}

const RealItem *realItem(civ::Cmd command, int item)
{
    const std::vector<RealItem> &rows = table();
    const auto found = std::find_if(rows.begin(), rows.end(), [command, item](const RealItem &row) {
        return row.command == command && row.item == item;
    });
    if (found != rows.end())
        return &*found;
    qWarning() << "Real Time: no item of command" << int(command) << "item" << item
               << "- nothing is read, sent or shown for it";
    return nullptr;
}

void routeItemReplies(ReplyDispatch &dispatch, const QString &decoder)
{
    for (const RealItem &row : table()) {
        if (row.civRow())
            dispatch.route(decoder, row.readBytes());
    }
}

QStringList readBodies(ReadIn list)
{
    QStringList bodies;
    for (const RealItem &row : table()) {
        if ((row.readIn & list) && row.civRow())
            bodies << row.readBody();
    }
    return bodies;
}

bool lampShowsIn(civ::Cmd command, int mode)
{
    const RealItem *row = realItem(command);
    const Lamp *lamp = row ? std::get_if<Lamp>(&row->shows) : nullptr;
    return lamp && civ::functionActsIn(command, mode);
}

} // namespace qb::realtime

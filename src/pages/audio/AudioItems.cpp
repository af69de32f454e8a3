#include "pages/audio/AudioItems.h"

namespace qb::pages {
namespace {

using civ::Cmd;
using enum ItemValue;

constexpr ItemBinding item(int number, ItemValue value, const char *control, int index = kNoIndex)
{
    return setModeItem(number, value, control, index);
}

// The width in use (PopupTBW(6)) keeps its value on "Reset".
// clang-format off
constexpr ItemBinding kItems[] = {
    // The three transmit widths, each a lower and an upper edge.
    item(3, PopupRow, "PopupTBW", 0).resetTo(0).stored("TBW.0"),
    item(4, PopupRow, "PopupTBW", 1).resetTo(3).stored("TBW.1"),
    item(5, PopupRow, "PopupTBW", 2).resetTo(2).stored("TBW.2"),
    item(6, PopupRow, "PopupTBW", 3).resetTo(1).stored("TBW.3"),
    item(7, PopupRow, "PopupTBW", 4).resetTo(3).stored("TBW.4"),
    item(8, PopupRow, "PopupTBW", 5).resetTo(0).stored("TBW.5"),
    // The width in use.
    commandItem(Cmd::TxBandwidth, PopupRow, "PopupTBW", 6).stored("TBW.6"),
    commandItem(Cmd::MonitorLevel, Percent, "SliderAudio", 0).resetTo(50).stored("AudioSlider.0"),
    commandItem(Cmd::VoxGainLevel, Percent, "SliderAudio", 1).resetTo(50).stored("AudioSlider.1"),
    commandItem(Cmd::AntiVoxLevel, Percent, "SliderAudio", 2).resetTo(50).stored("AudioSlider.2"),
    // Tenths of a second.
    item(117, Plain, "SliderAudio", 3).resetTo(2).stored("AudioSlider.3"),
    item(15, Percent, "SliderAudio", 4).resetTo(50).stored("AudioSlider.4"),
    item(94, Plain, "SliderAudio", 5).resetTo(5).stored("AudioSlider.5"),
    commandItem(Cmd::Compressor, PopupRow, "PopCompressor").resetTo(0).stored("AudioComp"),
    commandItem(Cmd::Monitor, PopupRow, "PopTXMonitor").resetTo(0).stored("AudioTXMon"),
    commandItem(Cmd::Vox, PopupRow, "PopVOX").resetTo(0).stored("AudioVOX"),
    item(16, PopupRow, "PopLimiter").resetTo(1).stored("AudioCWLimit"),
};
// clang-format on

} // namespace

std::span<const ItemBinding> audioBindings()
{
    return kItems;
}

} // namespace qb::pages

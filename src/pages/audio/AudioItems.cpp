#include "pages/audio/AudioItems.h"

#include "civ/TxBandwidths.h"

namespace qb::pages {
namespace {

using civ::Cmd;
using civ::TxBandwidth;
using enum ItemValue;

constexpr ItemBinding item(int number, ItemValue value, const char *control, int index = kNoIndex)
{
    return setModeItem(number, value, control, index);
}

// The set-mode item of one edge of a transmit width, as the radio numbers them.
constexpr int edge(std::size_t width, int civ::TxBandwidth::*which)
{
    return civ::kTxBandwidths[width].*which;
}

// The width in use (PopupTBW(6)) keeps its value on "Reset". Messages name the items by their
// civ rows (the page's captions repeat "Lower Edge:" and "Compressor:"); the text report prints
// each width's edges on one line, the levels under their captions and the switch on the monitor
// before the compressor's, each row at its place.
// clang-format off
constexpr ItemBinding kItems[] = {
    // The three transmit widths, each a lower and an upper edge.
    item(edge(0, &TxBandwidth::lowerEdgeItem), PopupRow, "PopupTBW", 0).resetTo(0).stored("TBW.0").reported("TX Band Width Wide:     ", 1),
    item(edge(0, &TxBandwidth::upperEdgeItem), PopupRow, "PopupTBW", 1).resetTo(3).stored("TBW.1").reportedOnLineBefore(" - ").reportedAt(2),
    item(edge(1, &TxBandwidth::lowerEdgeItem), PopupRow, "PopupTBW", 2).resetTo(2).stored("TBW.2").reported("TX Band Width Middle:   ", 3),
    item(edge(1, &TxBandwidth::upperEdgeItem), PopupRow, "PopupTBW", 3).resetTo(1).stored("TBW.3").reportedOnLineBefore(" - ").reportedAt(4),
    item(edge(2, &TxBandwidth::lowerEdgeItem), PopupRow, "PopupTBW", 4).resetTo(3).stored("TBW.4").reported("TX Band Width Narrow:   ", 5),
    item(edge(2, &TxBandwidth::upperEdgeItem), PopupRow, "PopupTBW", 5).resetTo(0).stored("TBW.5").reportedOnLineBefore(" - ").reportedAt(6),
    // The width in use.
    commandItem(Cmd::TxBandwidth, PopupRow, "PopupTBW", 6).stored("TBW.6").reported("Selected TX Band Width: ", 7),
    commandItem(Cmd::MonitorLevel, Percent, "SliderAudio", 0).resetTo(50).stored("AudioSlider.0").reportCaptioned("StaticAudioSlider", 0).reportedAt(8),
    commandItem(Cmd::VoxGainLevel, Percent, "SliderAudio", 1).resetTo(50).stored("AudioSlider.1").reportCaptioned("StaticAudioSlider", 1).reportedAt(9),
    commandItem(Cmd::AntiVoxLevel, Percent, "SliderAudio", 2).resetTo(50).stored("AudioSlider.2").reportCaptioned("StaticAudioSlider", 2).reportedAt(10),
    item(117, Plain, "SliderAudio", 3).readOutInTenths("sec").resetTo(2).stored("AudioSlider.3").reportCaptioned("StaticAudioSlider", 3).reportedAt(11),
    item(15, Percent, "SliderAudio", 4).resetTo(50).stored("AudioSlider.4").reportCaptioned("StaticAudioSlider", 4).reportedAt(12),
    item(94, Plain, "SliderAudio", 5).resetTo(5).stored("AudioSlider.5").reportCaptioned("StaticAudioSlider", 5).reportedAt(13),
    commandItem(Cmd::Compressor, PopupRow, "PopCompressor").resetTo(0).stored("AudioComp").reported("Compressor:", 15),
    commandItem(Cmd::Monitor, PopupRow, "PopTXMonitor").resetTo(0).stored("AudioTXMon").reported("TX Monitor:", 14),
    commandItem(Cmd::Vox, PopupRow, "PopVOX").resetTo(0).stored("AudioVOX").reported("VOX:", 16),
    item(16, PopupRow, "PopLimiter").resetTo(1).stored("AudioCWLimit").reported("CW Limiter:", 17),
};
// clang-format on

} // namespace

std::span<const ItemBinding> audioBindings()
{
    return kItems;
}

} // namespace qb::pages

#include "pages/cwrtty/CwRttyItems.h"

#include "civ/ContestNumber.h"

namespace qb::pages {
namespace {

using civ::Cmd;
using enum ItemValue;

constexpr ItemBinding keyer(Cmd cmd, int memory)
{
    return commandItem(cmd, KeyerText, "EditCW", memory);
}

constexpr ItemBinding popup(int number, const char *control, int offset = 0)
{
    return setModeItem(number, PopupRow, control, kNoIndex, offset);
}

// The offsets: the repeat time's row 0 is 1 s, the ratio's 1:2.8, the break-in delay's 2.0
// (in tenths), the count-up trigger's M1, which the radio numbers 1. "Reset" gives the keyer's
// factory values; the stored places are the order "Save Default" writes the keys in, the report
// places the order of the text report's lines (the keyer memories first, "M1: " and its text).
// clang-format off
constexpr ItemBinding kItems[] = {
    keyer(Cmd::KeyerMemory1, 1).labelled("M1").resetTo("CQ TEST CQ TEST DE ICOM ICOM").stored("CWText.1", "", 1).reportedAt(1),
    keyer(Cmd::KeyerMemory2, 2).labelled("M2").resetTo("UR 5NN* BK").stored("CWText.2", "", 2).reportedAt(2),
    keyer(Cmd::KeyerMemory3, 3).labelled("M3").resetTo("CFM TU").stored("CWText.3", "", 3).reportedAt(3),
    keyer(Cmd::KeyerMemory4, 4).labelled("M4").resetTo("QRZ?").stored("CWText.4", "", 4).reportedAt(4),
    popup(14, "PopPitch").labelled("Pitch").resetTo(60).stored("CWPitch", "", 11).reported("CW Pitch:", 11),                          // 600Hz
    commandItem(Cmd::BreakIn, PopupRow, "PopBK").labelled("Break-in").resetTo(0).stored("CWBreak", "", 14).reported("CW Break in Mode: ", 14), // Off
    popup(78, "PopSync").labelled("CW/SSB Synchron").resetTo(0).stored("CWSync", "", 15).reported("CW/SSB Synchron Tuning: ", 16),                   // Off
    popup(79, "PopSide").labelled("Side").resetTo(0).stored("CWSide", "", 16).reported("CW Side Band: ", 17),                              // LSB
    popup(97, "PopCWAbv").labelled("Abrevation").resetTo(0).stored("CWAbv", "", 6).reported("CW Keyer Numberstyle: ", 6),                         // Normal
    popup(98, "PopInc", 1).labelled("Increment").resetTo(1).stored("CWInc", "", 5).reported("CW Keyer Count up Trigger: ", 5),                         // M2
    // The radio counts from 1: a load without the key starts the count.
    setModeItem(civ::kContestNumberItem, QsoNumber, "EditQSO").labelled("QSO #").resetTo("001").stored("CWNumber", "001", 8).reported("CW Keyer Present Number: ", 7),
    popup(119, "PopBKDelay", 20).labelled("BK Delay").resetTo(55).stored("CWDelay", "", 18).reported("CW Braek in Delay: ", 15),                // 7.5
    popup(100, "PopRepeat", 1).labelled("Repeat Time").resetTo(2).stored("CWRpt", "", 7).reported("CW Keyer Repeat Time: ", 8),                   // 3 s
    popup(101, "PopRatio", 28).labelled("./- Ratio").resetTo(2).stored("CWRatio", "", 10).reported("CW Dot/Dash Ratio: ", 10),                  // 1:3.0
    popup(102, "PopRise").labelled("Rise Time").resetTo(1).stored("CWRise", "", 17).reported("CW Rise Time: ", 18),                        // 4 ms
    popup(103, "PopPolartity").labelled("Paddle Polarity").resetTo(0).stored("CWPaddle", "", 13).reported("CW Paddle Polarity: ", 13),           // Normal
    popup(104, "PopKeyerType").labelled("Keyer Type").resetTo(2).stored("CWKeyer", "", 9).reported("CW Keyer Type:", 9),                  // Elec-Key
    popup(105, "PopUpDown").labelled("U/D Keyer").resetTo(0).stored("CWUD", "", 12).reported("Mic's Up/Down key for CW: ", 12),                        // Off
    popup(106, "PopUSOS").labelled("USOS").resetTo(1).stored("RYUSOS", "", 21).reported("RTTY Decode Unshift on Space: ", 21),                             // On
    popup(107, "PopNewLine").labelled("New Line").resetTo(0).stored("RYLine", "", 22).reported("RTTY Decode New Line Code: ", 22),                      // CR or LF
    popup(9, "PopTwin").labelled("Twin Peak").resetTo(1).stored("RYTwin", "", 24).reported("RTTY Twin Peak Filter: ", 24),                          // On
    popup(10, "PopMark").labelled("Mark").resetTo(2).stored("RYMark", "", 19).reported("RTTY Mark: ", 19),                              // 2125 Hz
    popup(11, "PopShift").labelled("Shift").resetTo(0).stored("RYShift", "", 20).reported("RTTY Shift: ", 20),                           // 170 Hz
    popup(12, "PopRTTYKey").labelled("Keying").resetTo(0).stored("RYKeying", "", 23).reported("RTTY Keying Polarity: ", 23),                       // Normal
};
// clang-format on

} // namespace

std::span<const ItemBinding> cwRttyBindings()
{
    return kItems;
}

} // namespace qb::pages

#pragma once
// The IC-7000's operating modes and filters. A mode's code is the byte of the CI-V mode commands
// (01, 04, 06) and of the channel data set; its group decides what the pages do with it.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace qb::civ {

enum class ModeGroup { Ssb, Cw, Rtty, Am, Fm };

struct Mode
{
    int code;         // 0..8
    const char *name; // as the radio's display and every list of the program write it
    ModeGroup group;
};

// The mode codes by name, for code that tests for one mode.
enum ModeCode : int {
    kLSB = 0,
    kUSB = 1,
    kAM = 2,
    kCW = 3,
    kRTTY = 4,
    kFM = 5,
    kWFM = 6,
    kCWR = 7,
    kRTTYR = 8,
};

inline constexpr int kModeCount = 9;

// The nine modes in code order: modes()[code].code == code.
std::span<const Mode> modes();
// The mode of a code; nothing for a code the radio does not have.
const Mode *findMode(int code);
// "USB" for 1; the empty text for a code the radio does not have.
QString modeName(int code);
// The code of a mode name, letter case ignored; nothing for any other text.
std::optional<int> modeCode(QStringView name);

// FM and WFM: fixed filters, no AGC choice, the sub tones.
bool isFmKind(int code);
// CW and CW-R.
bool isCwKind(int code);
// RTTY and RTTY-R.
bool isRttyKind(int code);
// LSB and USB.
bool isSsbKind(int code);
// The keyed modes, CW and RTTY in either sideband: no VOX, no voice squelch.
bool isKeyedMode(int code);
// FM alone: the mode whose memory channels use the repeater tone, tone squelch and DTCS. WFM
// only receives broadcasts, so the memory pages neither show nor take sub tones for it.
bool usesSubTones(int code);

// The order in which the memory pages' mode lists offer the modes (not the code order):
// CW, LSB, USB, RTTY, FM, WFM, AM, CW-R, RTTY-R.
std::span<const int> modeListOrder();

// The radio's three IF filters, 1..3.
inline constexpr int kFirstFilter = 1;
inline constexpr int kLastFilter = 3;
bool isFilter(int filter);

} // namespace qb::civ

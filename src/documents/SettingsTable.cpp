#include "documents/SettingsTable.h"

namespace qb {
namespace {

using K = SettingKind;

constexpr SettingRow kRows[] = {
    // "Filter Width"
    {"Filterwidth.", "PopWidth", K::ListRow, 1, 12},
    {"Sharp.", "CheckSharp", K::Check, 1, 3},
    {"Sharp.", "CheckSharp", K::Check, 7, 9},
    // "AGC Time"
    {"AGC.", "PopAGC", K::ListRow, 1, 12},
    // "CW/RTTY"
    {"CWText.", "EditCW", K::Text, 1, 4},
    {"CWInc", "PopInc", K::Popup},
    {"CWAbv", "PopCWAbv", K::Popup},
    {"CWRpt", "PopRepeat", K::Popup},
    {"CWNumber", "EditQSO", K::Text, -1, -1, "1"},
    {"CWKeyer", "PopKeyerType", K::Popup},
    {"CWRatio", "PopRatio", K::Popup},
    {"CWPitch", "PopPitch", K::Popup},
    {"CWUD", "PopUpDown", K::Popup},
    {"CWPaddle", "PopPolartity", K::Popup},
    {"CWBreak", "PopBK", K::Popup},
    {"CWSync", "PopSync", K::Popup},
    {"CWSide", "PopSide", K::Popup},
    {"CWRise", "PopRise", K::Popup},
    {"CWDelay", "PopBKDelay", K::Popup},
    {"RYMark", "PopMark", K::Popup},
    {"RYShift", "PopShift", K::Popup},
    {"RYUSOS", "PopUSOS", K::Popup},
    {"RYLine", "PopNewLine", K::Popup},
    {"RYKeying", "PopRTTYKey", K::Popup},
    {"RYTwin", "PopTwin", K::Popup},
    // "VFO Register"
    {"ListVFO", "ListVFO", K::List},
    // "Audio"
    {"TBW.", "PopupTBW", K::Popup, 0, 6},
    {"AudioSlider.", "SliderAudio", K::Slider, 0, 5},
    {"AudioTXMon", "PopTXMonitor", K::Popup},
    {"AudioCWLimit", "PopLimiter", K::Popup},
    {"AudioComp", "PopCompressor", K::Popup},
    {"AudioVOX", "PopVOX", K::Popup},
    // "Setup"
    {"DisplaySlider.", "SliderDisplay", K::Slider, 1, 5},
    {"DisplayPopups.", "PopDisplay", K::Popup, 6, 20},
    {"DisplayPopups.", "PopDisplay", K::Popup, 22, 22},
    {"EditMyCall", "EditMyCall", K::Text, -1, -1, nullptr},
    {"S1TXMon", "PopTXMonitor2", K::Popup},
    {"S1MonLevel", "SliderTXMon", K::Slider},
    {"S1Popups.", "PopSetup1", K::Popup, 0, 11},
    {"S1BeepLevel", "SliderBeep", K::Slider},
    {"S1Sign", "PopSign", K::Popup},
    {"EditSplitOffeset", "EditSplitOffeset", K::Text, -1, -1, nullptr},
    {"S1Dup.", "EditDup", K::Text, 0, 3},
    {"S2SpeechLevel", "SliderSpeachlevel", K::Slider},
    {"S2Popups.", "PopSetup2", K::Popup, 0, 19},
    {"S3Popups.", "PopSetup3", K::Popup, 0, 6},
};

} // namespace

std::span<const SettingRow> settingRows()
{
    return kRows;
}

} // namespace qb

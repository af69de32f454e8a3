#pragma once
// The extra rows of the "Real Time" page: sliders that lie in the window itself below the tab
// panel and come into sight only when the window is made taller. The layout places them, the
// item rows caption them, "Show more Controls" shows the hidden ones; all three find a control's
// row and its caption here, so a slider's caption element is never picked by hand.

#include <string_view>

namespace qb::realtime {

inline constexpr int kExtraRowSlots = 4;

struct ExtraRow
{
    // Left to right; slot s of row r is captioned by element r * kExtraRowSlots + s of StaticRT.
    std::string_view sliders[kExtraRowSlots];
    std::string_view popup; // at the row's right end; empty for none
    // The first row, at y 450, starts hidden because the status strip covers it at the design
    // height; the rows below it start visible, below the window's bottom edge, and nothing ever
    // hides them.
    bool hidden;
};

inline constexpr ExtraRow kExtraRows[] = {
    {{"SliderPwr", "SliderCWSpeed", "SliderNBL", "SliderMN1"}, "PopMN1Width", true},
    {{"SliderMicGain", "SliderNR", "SliderNBW", "SliderMN2"}, "PopMN2Width", false},
};

// The number of the row that holds the control (a slider or a row's popup), counted from 0 at
// the top; -1 for any other control.
constexpr int extraRowNumber(std::string_view control)
{
    int number = 0;
    for (const ExtraRow &row : kExtraRows) {
        if (row.popup == control)
            return number;
        for (const std::string_view slider : row.sliders) {
            if (slider == control)
                return number;
        }
        ++number;
    }
    return -1;
}

constexpr const ExtraRow *extraRowOf(std::string_view control)
{
    const int number = extraRowNumber(control);
    return number < 0 ? nullptr : &kExtraRows[number];
}

// The element of StaticRT that captions a slider of the extra rows; -1 for any other control.
constexpr int extraRowCaption(std::string_view slider)
{
    int row = 0;
    for (const ExtraRow &extra : kExtraRows) {
        for (int slot = 0; slot < kExtraRowSlots; ++slot) {
            if (extra.sliders[slot] == slider)
                return row * kExtraRowSlots + slot;
        }
        ++row;
    }
    return -1;
}

static_assert(extraRowCaption("SliderPwr") == 0 && extraRowCaption("SliderMN2") == 7);

} // namespace qb::realtime

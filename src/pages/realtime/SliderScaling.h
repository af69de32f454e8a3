#pragma once
// How a "Real Time" level slider stands for the radio's level L (0..255), both ways: what the
// slider shows for a level the radio reports, and what level its own change handler sends for a
// value. Each scale's two directions sit side by side in SliderScaling.cpp, so a change to one
// is made beside the other. Pure arithmetic, no widget.

#include <optional>

namespace qb::realtime {

// A slider's scaling, the fraction each direction drops, and whether what its own change
// handler sends reads back as the value it came from.
enum class SliderScale {
    Maximum,      // L / 255 x Maximum; the handler sends 255 x value / Maximum, fraction dropped,
                  // so the echo of a move may read back one step lower
    MaximumExact, // L / 255 x Maximum; the handler rounds up, so its echo reads back unchanged
    CwSpeed,      // the radio's keyer speed, 6..48 words per minute, round-tripping exactly
    Percent,      // L x 100 / 255; the handler rounds up
    Level,        // L itself
};

// What a slider of the scale shows for the radio's level (0..255), on a slider of 0..maximum.
int sliderValueForLevel(SliderScale scale, int level, int maximum);
// The level a slider's own move sends for a value: AF, squelch and RF 255 x value / maximum with
// the fraction dropped; power and microphone gain value x 255 / maximum rounded up; the keyer
// speed in the radio's 6..48 words per minute; the noise blanker's percentages rounded up; the
// noise reduction and the notch positions the value itself. Nothing for a value outside
// 0..maximum or one the scaling does not hold.
std::optional<int> levelForSliderValue(SliderScale scale, int value, int maximum);
// The same level where the handler drops a fraction (the Maximum scale: AF, RF, squelch), so
// that the echo of the move may read back lower; nothing for the scales that round-trip exactly.
std::optional<int> levelSentForSlider(SliderScale scale, int value, int maximum);

} // namespace qb::realtime

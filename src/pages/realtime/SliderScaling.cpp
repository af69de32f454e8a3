#include "pages/realtime/SliderScaling.h"

#include "civ/Bcd.h"
#include "civ/KeySpeed.h"

#include <cmath>

namespace qb::realtime {

namespace {

// A scale's two directions; `sends` is asked only with maximum above 0.
struct Directions
{
    int (*shows)(int level, int maximum);                // the radio's level as the slider's value
    std::optional<int> (*sends)(int value, int maximum); // a value as the level its handler sends
};

Directions directions(SliderScale scale)
{
    switch (scale) {
    case SliderScale::Maximum:
        // Both ways the fraction is dropped.
        return {[](int level, int maximum) {
                    return static_cast<int>(level / double(civ::kMaxLevel) * maximum);
                },
                [](int value, int maximum) -> std::optional<int> {
                    return static_cast<int>(double(civ::kMaxLevel * value) / maximum);
                }};
    case SliderScale::MaximumExact:
        // Shown with the fraction dropped, sent rounded up: the echo reads back unchanged.
        return {[](int level, int maximum) {
                    return static_cast<int>(level / double(civ::kMaxLevel) * maximum);
                },
                [](int value, int maximum) -> std::optional<int> {
                    return static_cast<int>(std::ceil(double(value * civ::kMaxLevel) / maximum));
                }};
    case SliderScale::CwSpeed:
        return {[](int level, int) {
                    return civ::keySpeedFromLevel(level).value_or(civ::kSlowestKeySpeed);
                },
                [](int value, int) { return civ::levelFromKeySpeed(value); }};
    case SliderScale::Percent:
        // Shown with the fraction dropped, sent rounded up.
        return {[](int level, int) { return level * 100 / civ::kMaxLevel; },
                [](int value, int) { return civ::levelFromPercent(value); }};
    case SliderScale::Level:
        return {[](int level, int) { return level; },
                [](int value, int) -> std::optional<int> { return value; }};
    }
    return {[](int level, int) { return level; },
            [](int, int) -> std::optional<int> { return std::nullopt; }};
}

} // namespace

int sliderValueForLevel(SliderScale scale, int level, int maximum)
{
    return directions(scale).shows(level, maximum);
}

std::optional<int> levelForSliderValue(SliderScale scale, int value, int maximum)
{
    if (maximum <= 0 || value < 0 || value > maximum)
        return std::nullopt;
    return directions(scale).sends(value, maximum);
}

std::optional<int> levelSentForSlider(SliderScale scale, int value, int maximum)
{
    if (scale != SliderScale::Maximum || maximum <= 0)
        return std::nullopt;
    return directions(scale).sends(value, maximum);
}

} // namespace qb::realtime

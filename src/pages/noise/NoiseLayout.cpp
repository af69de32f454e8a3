#include "pages/noise/NoiseLayout.h"

#include "ui/PageRows.h"
#include "ui/PageTabs.h"

namespace qb::layout {
namespace {

constexpr PageRows kRows{layoutPageOf(Page::Noise)};

ControlSpec button(const char *name, int left, int width, const char *caption)
{
    return kRows.button(name, {left, 404, width, 20}, caption);
}

} // namespace

ControlTable noisePage()
{
    return {
        kRows.group("GroupBoxNoise", {97, 189, 670, 180}, ""),
        kRows.label("StaticNoiseSlider", 0, {119, 203, 74, 20}, "NR Level:", "GroupBoxNoise"),
        kRows.control("SliderNoise", 0, ControlKind::Slider, {{199, 205}, QSize(100, 16)},
                      "GroupBoxNoise", {{"Minimum", 0}, {"Maximum", 100}, {"Value", 0}},
                      {"ValueChanged"}),
        kRows.label("StaticNoise", 0, {230, 224, 40, 20}, "0%", "GroupBoxNoise", {{"TextAlign", 1}}),
        kRows.label("StaticNoiseSlider", 1, {119, 263, 74, 20}, "Inner PBT:", "GroupBoxNoise"),
        kRows.control("SliderNoise", 1, ControlKind::Slider, {{199, 265}, QSize(100, 16)},
                      "GroupBoxNoise", {{"Minimum", 0}, {"Maximum", 100}, {"Value", 0}},
                      {"ValueChanged"}),
        kRows.label("StaticNoise", 1, {230, 284, 40, 20}, "0%", "GroupBoxNoise", {{"TextAlign", 1}}),
        button(pages::kNoiseButtons.read, 46, 120, "Read from TRX"),
        button(pages::kNoiseButtons.write, 180, 120, "Write to TRX"),
        button(pages::kNoiseButtons.load, 342, 120, "Load Default"),
        button(pages::kNoiseButtons.save, 476, 120, "Save Default"),
        button(pages::kNoiseButtons.reset, 653, 69, "Reset"),
    };
}

} // namespace qb::layout

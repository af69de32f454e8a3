#include "pages/noise/NoiseItems.h"

#include "pages/items/ItemPage.h"
#include "pages/noise/NoiseLayout.h"

namespace qb::pages {
namespace {

using civ::Cmd;
using enum ItemValue;

// clang-format off
constexpr ItemBinding kItems[] = {
    commandItem(Cmd::NrLevel, Percent, "SliderNoise", 0).captioned("StaticNoiseSlider", 0).resetTo(50).stored("NoiseSlider.0"),
    commandItem(Cmd::PbtInnerLevel, Percent, "SliderNoise", 1).captioned("StaticNoiseSlider", 1).resetTo(50).stored("NoiseSlider.1"),
};
// clang-format on

} // namespace

std::span<const ItemBinding> noiseBindings()
{
    return kItems;
}

std::unique_ptr<Subsystem> installNoisePage(PageHost &host)
{
    return makeItemPage(host, kItems,
                        {.page = Page::Noise,
                         .title = QStringLiteral("Noise"),
                         .answersFollower = QStringLiteral("NoiseAnswers"),
                         .defaultsKeys = DefaultsPass::Keys::EachKey,
                         .buttons = kNoiseButtons,
                         .decoder = QStringLiteral("GetNoise")});
}

} // namespace qb::pages

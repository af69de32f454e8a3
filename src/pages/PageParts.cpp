#include "pages/PageParts.h"

#include "pages/agctime/AgcTimeLayout.h"
#include "pages/agctime/AgcTimePage.h"
#include "pages/audio/AudioItems.h"
#include "pages/audio/AudioLayout.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/cwrtty/CwRttyLayout.h"
#include "pages/filterwidth/FilterWidthLayout.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/memories/MemoriesLayout.h"
#include "pages/realtime/RealTimeLayout.h"
#include "pages/setup/SetupItems.h"
#include "pages/setup/SetupLayout.h"
#include "pages/vforegister/VfoRegisterLayout.h"
#include "pages/vforegister/VfoRegisterPage.h"

#include <array>

namespace qb::pages {
namespace {

std::span<const ItemBinding> noBindings()
{
    return {};
}

std::span<const StoredControl> noStored()
{
    return {};
}

constexpr std::array<PageParts, kPageTabs.size()> kParts = {{
    {Page::Memories, layout::memoriesPage, noBindings, noStored},
    {Page::FilterWidth, layout::filterWidthPage, noBindings, filterWidthStoredControls},
    {Page::AgcTime, layout::agcTimePage, noBindings, agcTimeStoredControls},
    {Page::CwRtty, layout::cwRttyPage, cwRttyBindings, noStored},
    {Page::VfoRegister, layout::vfoRegisterPage, noBindings, vfoRegisterStoredControls},
    {Page::Audio, layout::audioPage, audioBindings, noStored},
    {Page::Setup, layout::setupPage, setupBindings, noStored},
    {Page::RealTime, layout::realTimePage, noBindings, noStored},
}};

consteval bool partsInTabOrder()
{
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        if (tabOf(kParts[i].page) != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(partsInTabOrder(), "a page's parts sit at its tab");

} // namespace

std::span<const PageParts> pageParts()
{
    return kParts;
}

const PageParts &partsOf(Page page)
{
    return kParts[static_cast<std::size_t>(tabOf(page))];
}

std::vector<StoredControl> keptControls(const PageParts &parts)
{
    std::vector<StoredControl> rows = storedControls(parts.bindings());
    const std::span<const StoredControl> own = parts.stored();
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

} // namespace qb::pages

#include "pages/PageParts.h"

#include "pages/agctime/AgcTimeLayout.h"
#include "pages/agctime/AgcTimePage.h"
#include "pages/audio/AudioItems.h"
#include "pages/audio/AudioLayout.h"
#include "pages/audio/AudioPage.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/cwrtty/CwRttyLayout.h"
#include "pages/cwrtty/CwRttyPage.h"
#include "pages/filterwidth/FilterWidthLayout.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/memories/MemoriesLayout.h"
#include "pages/memories/MemoriesStart.h"
#include "pages/memories/MemoryPage.h"
#include "pages/realtime/BandButtons.h"
#include "pages/realtime/BankNamesKeeping.h"
#include "pages/realtime/RealTimeDecodersAndRefresh.h"
#include "pages/realtime/RealTimeLayout.h"
#include "pages/realtime/RealTimeStartClose.h"
#include "pages/realtime/RealTimeSwitchesAndLevels.h"
#include "pages/realtime/RealTimeTuningMemoryScan.h"
#include "pages/setup/SetupItems.h"
#include "pages/setup/SetupLayout.h"
#include "pages/setup/SetupPage.h"
#include "pages/vforegister/VfoRegisterLayout.h"
#include "pages/vforegister/VfoRegisterPage.h"

#include <algorithm>

namespace qb::pages {
namespace {

// The button names are the page's position from 1, except "Audio" (7) and "Setup" (6); the "AGC
// Time" page's save button is spelled Pushsave3.
constexpr std::array kParts{
    PageParts{
        .page = Page::Memories,
        .title = "Memories",
        .buttons = {"PushLoad1", "PushSave1", "PushRead1", "PushWrite1"},
        .layout = layout::memoriesPage,
        .subsystems = {{{installMemoryPage, 1}}},
        .atStart = [](plist &, WindowState &state,
                      const ControlRegistry &controls) { memoriesAtStart(state, controls); },
        .livesByHandlers = true,
    },
    PageParts{
        .page = Page::FilterWidth,
        .title = "Filter Width",
        .buttons = {"PushLoad2", "PushSave2", "PushRead2", "PushWrite2"},
        .subject = "Filters",
        .defaultsInPreferences = true,
        .layout = layout::filterWidthPage,
        .stored = filterWidthStoredControls,
        .subsystems = {{{installFilterWidthPage, 6}}},
    },
    PageParts{
        .page = Page::AgcTime,
        .title = "AGC Time",
        .buttons = {"PushLoad3", "Pushsave3", "PushRead3", "PushWrite3"},
        .subject = "AGC",
        .defaultsInPreferences = true,
        .layout = layout::agcTimePage,
        .stored = agcTimeStoredControls,
        .subsystems = {{{installAgcTimePage, 7}}},
    },
    PageParts{
        .page = Page::CwRtty,
        .title = "CW/RTTY",
        .buttons = {"PushLoad4", "PushSave4", "PushRead4", "PushWrite4"},
        .subject = "CW/RTTY",
        .defaultsInPreferences = true,
        .layout = layout::cwRttyPage,
        .bindings = cwRttyBindings,
        .subsystems = {{{installCwRttyPage, 8}}},
    },
    PageParts{
        .page = Page::VfoRegister,
        .title = "VFO Register",
        .buttons = {"PushLoad5", "PushSave5", "PushRead5", "PushWrite5"},
        .subject = "Registers",
        .layout = layout::vfoRegisterPage,
        .stored = vfoRegisterStoredControls,
        .subsystems = {{{installVfoRegisterPage, 4}}},
    },
    PageParts{
        .page = Page::Audio,
        .title = "Audio",
        .buttons = {"PushLoad7", "PushSave7", "PushRead7", "PushWrite7"},
        .subject = "Audio",
        .defaultsInPreferences = true,
        .layout = layout::audioPage,
        .bindings = audioBindings,
        .subsystems = {{{installAudioPage, 9}}},
    },
    PageParts{
        .page = Page::Setup,
        .title = "Setup",
        .buttons = {"PushLoad6", "PushSave6", "PushRead6", "PushWrite6"},
        .subject = "Setup",
        .defaultsInPreferences = true,
        .layout = layout::setupPage,
        .bindings = setupBindings,
        .subsystems = {{{installSetupPage, 10}}},
    },
    PageParts{
        .page = Page::RealTime,
        .title = "Real Time",
        .layout = layout::realTimePage,
        // Its decoders and refresh go first: the live replies reach them before any page's.
        .subsystems = {{{installRealTimeDecodersAndRefresh, 0},
                        {installRealTimeTuningMemoryScan, 2},
                        {installRealTimeSwitchesAndLevels, 3},
                        {installBandButtons, 5}}},
        .beforePortSetUp = restoreBankPopups,
        .atStart = realTimeAtStart,
        .atClose = realTimeAtClose,
        .livesByHandlers = true,
    },
};

consteval bool rowsInTabOrder()
{
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        if (tabOf(kParts[i].page) != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(rowsInTabOrder(), "a page's row sits at its tab");

consteval std::size_t subsystemCount()
{
    std::size_t count = 0;
    for (const PageParts &page : kParts) {
        for (const PageSubsystem &subsystem : page.subsystems)
            count += subsystem.install != nullptr ? 1 : 0;
    }
    return count;
}

// The installers by their places, which must be 0, 1, ... each taken once.
consteval std::array<PageInstaller, subsystemCount()> installOrder()
{
    std::array<PageInstaller, subsystemCount()> order{};
    for (const PageParts &page : kParts) {
        for (const PageSubsystem &subsystem : page.subsystems) {
            if (subsystem.install == nullptr)
                continue;
            const auto place = static_cast<std::size_t>(subsystem.place);
            if (subsystem.place < 0 || place >= order.size() || order[place] != nullptr)
                throw "a subsystem's install place is outside 0..count-1 or taken twice";
            order[place] = subsystem.install;
        }
    }
    return order;
}

constexpr std::array kInstallOrder = installOrder();

// The install place of the page's first subsystem; past every place for a page without any.
int firstPlaceOf(const PageParts &page)
{
    int first = static_cast<int>(kInstallOrder.size());
    for (const PageSubsystem &subsystem : page.subsystems) {
        if (subsystem.install != nullptr)
            first = std::min(first, subsystem.place);
    }
    return first;
}

} // namespace

std::span<const PageParts> pageParts()
{
    return kParts;
}

const PageParts &partsOf(Page page)
{
    return kParts[static_cast<std::size_t>(tabOf(page))];
}

const PageParts *partsAt(int tab)
{
    return tab >= 0 && tab < static_cast<int>(kParts.size())
               ? &kParts[static_cast<std::size_t>(tab)]
               : nullptr;
}

std::vector<const PageParts *> pagesInStartOrder()
{
    std::vector<const PageParts *> order;
    for (const PageParts &page : kParts)
        order.push_back(&page);
    std::stable_sort(order.begin(), order.end(), [](const PageParts *a, const PageParts *b) {
        return firstPlaceOf(*a) < firstPlaceOf(*b);
    });
    return order;
}

std::span<const PageInstaller> pageInstallers()
{
    return kInstallOrder;
}

QStringList pageTitles()
{
    QStringList titles;
    for (const PageParts &page : kParts)
        titles << QLatin1String(page.title);
    return titles;
}

std::vector<StoredControl> keptControls(const PageParts &parts)
{
    std::vector<StoredControl> rows = storedControls(parts.bindings());
    const std::span<const StoredControl> own = parts.stored();
    rows.insert(rows.end(), own.begin(), own.end());
    return rows;
}

} // namespace qb::pages

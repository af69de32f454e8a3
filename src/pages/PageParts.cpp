#include "pages/PageParts.h"

#include "pages/agctime/AgcTimeLayout.h"
#include "pages/agctime/AgcTimePage.h"
#include "pages/agctime/AgcTimeReport.h"
#include "pages/audio/AudioItems.h"
#include "pages/audio/AudioLayout.h"
#include "pages/audio/AudioPage.h"
#include "pages/cwrtty/CwRttyItems.h"
#include "pages/cwrtty/CwRttyLayout.h"
#include "pages/cwrtty/CwRttyPage.h"
#include "pages/filterwidth/FilterWidthLayout.h"
#include "pages/filterwidth/FilterWidthPage.h"
#include "pages/filterwidth/FilterWidthReport.h"
#include "pages/memories/BankListsLayout.h"
#include "pages/memories/MemoriesLayout.h"
#include "pages/memories/MemoriesStart.h"
#include "pages/memories/MemoryEditorBindings.h"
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
#include "pages/vforegister/RegisterReport.h"
#include "pages/vforegister/VfoRegisterLayout.h"
#include "pages/vforegister/VfoRegisterPage.h"

#include <algorithm>

namespace qb::pages {
namespace {

constexpr std::array kParts{
    PageParts{
        .page = Page::Memories,
        .title = "Memories",
        .buttons = kMemoriesButtons,
        .defaultsPerBank = true,
        .bankDefaultFile = MemoryPage::bankDefaultFileName,
        .layout = layout::memoriesPage,
        .windowControls = layout::memoriesWindowControls,
        .controlRules = SetupBindings,
        .subsystems = {{{installMemoryPage}}},
        .atStart = [](plist &, WindowState &state,
                      const ControlRegistry &controls) { memoriesAtStart(state, controls); },
        .livesByHandlers = true,
        .startValues = StartValuesWrite::BankOnShow,
        .offersMemoryMenu = true,
        .report = {ReportPart::Channels},
        .bankChoice = "PopBank",
        .bankLists = "ListBackUp",
    },
    PageParts{
        .page = Page::FilterWidth,
        .title = "Filter Width",
        .buttons = kFilterWidthButtons,
        .subject = "Filters",
        .defaultsInPreferences = true,
        .layout = layout::filterWidthPage,
        .stored = filterWidthStoredControls,
        .subsystems = {{{installFilterWidthPage}}},
        .report = {.part = ReportPart::Own, .lines = filterWidthReport},
    },
    PageParts{
        .page = Page::AgcTime,
        .title = "AGC Time",
        .buttons = kAgcTimeButtons,
        .subject = "AGC",
        .defaultsInPreferences = true,
        .layout = layout::agcTimePage,
        .stored = agcTimeStoredControls,
        .subsystems = {{{installAgcTimePage}}},
        .report = {.part = ReportPart::Own, .lines = agcTimeReport},
    },
    PageParts{
        .page = Page::CwRtty,
        .title = "CW/RTTY",
        .buttons = kCwRttyButtons,
        .subject = "CW/RTTY",
        .defaultsInPreferences = true,
        .layout = layout::cwRttyPage,
        .bindings = cwRttyBindings,
        .subsystems = {{{installCwRttyPage}}},
        .report = {ReportPart::Items, "CW/RTTY", 0, ReportLabel::NameColon},
    },
    PageParts{
        .page = Page::VfoRegister,
        .title = "VFO Register",
        .buttons = kVfoRegisterButtons,
        .subject = "Registers",
        .shippedFile = VfoRegisterPage::suppliedFileName,
        .layout = layout::vfoRegisterPage,
        .stored = vfoRegisterStoredControls,
        .subsystems = {{{installVfoRegisterPage}}},
        .startValues = StartValuesWrite::Never,
        .report = {.part = ReportPart::Own, .lines = registerReport},
        .registerList = "ListVFO",
    },
    PageParts{
        .page = Page::Audio,
        .title = "Audio",
        .buttons = kAudioButtons,
        .subject = "Audio",
        .defaultsInPreferences = true,
        .layout = layout::audioPage,
        .bindings = audioBindings,
        .subsystems = {{{installAudioPage}}},
        .report = {ReportPart::Items, "Audio", 13, ReportLabel::Name},
    },
    PageParts{
        .page = Page::Setup,
        .title = "Setup",
        .buttons = kSetupButtons,
        .subject = "Setup",
        .defaultsInPreferences = true,
        .layout = layout::setupPage,
        .bindings = setupBindings,
        .subsystems = {{{installSetupPage}}},
        // The set-mode items by their numbers, which their captions' indexes are.
        .report = {ReportPart::Items, "Display Set Mode", 24, ReportLabel::ItemNumber},
    },
    PageParts{
        .page = Page::RealTime,
        .title = "Real Time",
        .layout = layout::realTimePage,
        // Its decoders and refresh go first: the live replies reach them before any page's.
        .subsystems = {{{installRealTimeDecodersAndRefresh, true},
                        {installRealTimeTuningMemoryScan},
                        {installRealTimeSwitchesAndLevels},
                        {installBandButtons}}},
        .beforePortSetUp = restoreBankPopups,
        .atStart = realTimeAtStart,
        .atClose = realTimeAtClose,
        .livesByHandlers = true,
        .startValues = StartValuesWrite::Never,
        .live = true,
        .reload = "PushReload",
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

// The installers in install order: those that go ahead, then the rest, each in row order.
consteval std::array<PageInstaller, subsystemCount()> installOrder()
{
    std::array<PageInstaller, subsystemCount()> order{};
    std::size_t next = 0;
    for (const bool ahead : {true, false}) {
        for (const PageParts &page : kParts) {
            for (const PageSubsystem &subsystem : page.subsystems) {
                if (subsystem.install != nullptr && subsystem.ahead == ahead)
                    order[next++] = subsystem.install;
            }
        }
    }
    return order;
}

constexpr std::array kInstallOrder = installOrder();

// The install place of the page's first subsystem; past every place for a page without any.
std::size_t firstPlaceOf(const PageParts &page)
{
    std::size_t first = kInstallOrder.size();
    for (const PageSubsystem &subsystem : page.subsystems) {
        if (subsystem.install == nullptr)
            continue;
        const auto place = static_cast<std::size_t>(
            std::find(kInstallOrder.begin(), kInstallOrder.end(), subsystem.install) -
            kInstallOrder.begin());
        first = std::min(first, place);
    }
    return first;
}

// The one row that has the mark.
template<typename Mark>
consteval std::size_t theOneRow(Mark PageParts::*mark)
{
    std::size_t found = kParts.size();
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        if (kParts[i].*mark) {
            if (found != kParts.size())
                throw "two rows have the mark";
            found = i;
        }
    }
    if (found == kParts.size())
        throw "no row has the mark";
    return found;
}

constexpr std::size_t kLiveRow = theOneRow(&PageParts::live);
constexpr std::size_t kBankedRow = theOneRow(&PageParts::defaultsPerBank);
constexpr std::size_t kRegistersRow = theOneRow(&PageParts::registerList);
constexpr bool namesBankFiles(const PageParts &part)
{
    return part.bankDefaultFile != nullptr;
}
static_assert(namesBankFiles(kParts[kBankedRow]),
              "the page whose defaults are kept per bank names their files");
consteval bool onlyTheBankedRowNamesBanks()
{
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        const bool names = kParts[i].bankChoice != nullptr && kParts[i].bankLists != nullptr;
        const bool namesAny = kParts[i].bankChoice != nullptr || kParts[i].bankLists != nullptr;
        if (i == kBankedRow ? !names : namesAny)
            return false;
    }
    return true;
}
consteval bool ownReportPartsWriteLines()
{
    for (const PageParts &page : kParts) {
        if ((page.report.part == ReportPart::Own) != (page.report.lines != nullptr))
            return false;
    }
    return true;
}
static_assert(ownReportPartsWriteLines(), "a page writes its own report part, and only that");
static_assert(onlyTheBankedRowNamesBanks(),
              "the page whose defaults are kept per bank, and no other, names its bank controls");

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

const PageParts &livePage()
{
    return kParts[kLiveRow];
}

const PageParts &bankedPage()
{
    return kParts[kBankedRow];
}

const PageParts &registersPage()
{
    return kParts[kRegistersRow];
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

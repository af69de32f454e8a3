#pragma once
// The window's pages, one row each in TabMain's order: the title its tab shows, the buttons the
// menu commands press on it, and what it keeps. A page's tab, the page number its layout gives
// its controls, whether it is shown and the steps of "Load all Default" all follow from these
// rows; the pages' own tables (layout, binding rows, the keys it keeps) join them in
// pages/PageParts.h.

#include <QStringList>

#include <array>
#include <cstddef>

namespace qb {

class ControlRegistry;

// In TabMain's order: a page's value is its tab.
enum class Page { Memories, FilterWidth, AgcTime, CwRtty, VfoRegister, Audio, Setup, RealTime };

// The page's "Load Default", "Save Default", "Read from TRX" and "Write to TRX"; null for a page
// without them.
struct PageButtonNames
{
    const char *load = nullptr;
    const char *save = nullptr;
    const char *read = nullptr;
    const char *write = nullptr;
};

struct PageTab
{
    Page page;
    const char *title;
    PageButtonNames buttons;
    // The page as the progress text of "Load all Default" and "Save all Default" names it; null
    // for a page those steps do not name ("Memories" has a step per bank).
    const char *subject;
    // Its "Save Default" writes the preferences file "Quillbarrow.plist" (the banks and the
    // band-stacking registers have files of their own).
    bool defaultsInPreferences;
};

// The button names are the page's position from 1, except "Audio" (7) and "Setup" (6); the "AGC
// Time" page's save button is spelled Pushsave3.
inline constexpr std::array<PageTab, 8> kPageTabs = {{
    {Page::Memories,
     "Memories",
     {"PushLoad1", "PushSave1", "PushRead1", "PushWrite1"},
     nullptr,
     false},
    {Page::FilterWidth,
     "Filter Width",
     {"PushLoad2", "PushSave2", "PushRead2", "PushWrite2"},
     "Filters",
     true},
    {Page::AgcTime, "AGC Time", {"PushLoad3", "Pushsave3", "PushRead3", "PushWrite3"}, "AGC", true},
    {Page::CwRtty,
     "CW/RTTY",
     {"PushLoad4", "PushSave4", "PushRead4", "PushWrite4"},
     "CW/RTTY",
     true},
    {Page::VfoRegister,
     "VFO Register",
     {"PushLoad5", "PushSave5", "PushRead5", "PushWrite5"},
     "Registers",
     false},
    {Page::Audio, "Audio", {"PushLoad7", "PushSave7", "PushRead7", "PushWrite7"}, "Audio", true},
    {Page::Setup, "Setup", {"PushLoad6", "PushSave6", "PushRead6", "PushWrite6"}, "Setup", true},
    {Page::RealTime, "Real Time", {}, nullptr, false},
}};

constexpr int tabOf(Page page)
{
    return static_cast<int>(page);
}

// The page number a layout row gives the controls of the page: TabMain's pages count from 1.
constexpr int layoutPageOf(Page page)
{
    return tabOf(page) + 1;
}

constexpr const PageTab &pageTab(Page page)
{
    return kPageTabs[static_cast<std::size_t>(page)];
}

// The row of the page TabMain shows at tab; null outside the tabs.
constexpr const PageTab *pageTabAt(int tab)
{
    return tab >= 0 && tab < static_cast<int>(kPageTabs.size())
               ? &kPageTabs[static_cast<std::size_t>(tab)]
               : nullptr;
}

constexpr bool hasPageButtons(const PageTab &tab)
{
    return tab.buttons.read != nullptr;
}

consteval bool rowsInTabOrder()
{
    for (std::size_t i = 0; i < kPageTabs.size(); ++i) {
        if (tabOf(kPageTabs[i].page) != static_cast<int>(i))
            return false;
    }
    return true;
}
static_assert(rowsInTabOrder(), "a page's row sits at its tab");

// The tabs' titles, for TabMain.
QStringList pageTitles();

// Whether TabMain shows the page (false before TabMain is made).
bool pageShown(const ControlRegistry &controls, Page page);

} // namespace qb

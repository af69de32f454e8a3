#pragma once
// What every layer may know of the window's pages: a page's value, which is its tab in TabMain's
// order, the page number its layout gives its controls and whether it is shown. Everything else
// about a page (its title, buttons, tables, subsystems, start and close) is its row of
// pages/PageParts.h, which checks that its rows sit at these values.

namespace qb {

class ControlRegistry;

// In TabMain's order: a page's value is its tab.
enum class Page { Memories, FilterWidth, AgcTime, CwRtty, VfoRegister, Audio, Setup, RealTime };

constexpr int tabOf(Page page)
{
    return static_cast<int>(page);
}

// The page number a layout row gives the controls of the page: TabMain's pages count from 1.
constexpr int layoutPageOf(Page page)
{
    return tabOf(page) + 1;
}

// Whether TabMain shows the page (false before TabMain is made).
bool pageShown(const ControlRegistry &controls, Page page);

} // namespace qb

#pragma once
// The window's pages, one row each in TabMain's order, and all the window knows of a page: the
// title its tab shows and the buttons the menu commands press on it; its own tables (layout,
// binding rows, the keys it keeps); the subsystems that handle its controls, each at its place
// in the window's install order; what it does at the window's start and close; and whether its
// value controls may live by their own events' handlers. The window, the menu commands, the
// settings document and the tests that walk the pages take their pages from here, so a new page
// is its value in ui/PageTabs.h and its row here.

#include "pages/ItemBinding.h"
#include "pages/StoredControl.h"
#include "ui/ControlSpec.h"
#include "ui/PageTabs.h"
#include "ui/Subsystem.h"

#include <QStringList>

#include <array>
#include <span>
#include <vector>

namespace qb {

class ControlRegistry;
class plist;
class plistDict;
struct WindowState;

namespace pages {

// The page's "Load Default", "Save Default", "Read from TRX" and "Write to TRX"; null for a page
// without them.
struct PageButtonNames
{
    const char *load = nullptr;
    const char *save = nullptr;
    const char *read = nullptr;
    const char *write = nullptr;
};

// One of a page's subsystems. The window installs every page's subsystems in one order, by
// `place` (0, 1, ...): it decides which handler and which reply decoder run first, and pages
// interleave in it.
struct PageSubsystem
{
    PageInstaller install = nullptr;
    int place = -1;
};

inline constexpr std::size_t kMostSubsystemsOfAPage = 4;

inline std::span<const ItemBinding> noBindings()
{
    return {};
}

inline std::span<const StoredControl> noStoredControls()
{
    return {};
}

struct PageParts
{
    Page page;
    const char *title;
    PageButtonNames buttons{};
    // The page as the progress text of "Load all Default" and "Save all Default" names it; null
    // for a page those steps do not name ("Memories" has a step per bank).
    const char *subject = nullptr;
    // Its "Save Default" writes the preferences file "Quillbarrow.plist" (the banks and the
    // band-stacking registers have files of their own).
    bool defaultsInPreferences = false;

    ControlTable (*layout)();
    // The binding rows of "CW/RTTY", "Audio" and "Setup"; empty for the other pages.
    std::span<const ItemBinding> (*bindings)() = noBindings;
    // The keys a page without binding rows keeps; empty for the others.
    std::span<const StoredControl> (*stored)() = noStoredControls;

    std::array<PageSubsystem, kMostSubsystemsOfAPage> subsystems{};

    // The page's own start and close, each null for a page without it. Pages start and close in
    // the order their first subsystems are installed. `beforePortSetUp` reads the preferences
    // before the port set-up, whose report of their errors counts a bad entry of the page's;
    // `atStart` runs once the port is set up; `atClose` has the preferences to store into, or
    // null when the file did not read and is not saved.
    void (*beforePortSetUp)(plist &preferences, const ControlRegistry &controls) = nullptr;
    void (*atStart)(plist &preferences, WindowState &state,
                    const ControlRegistry &controls) = nullptr;
    void (*atClose)(plistDict *preferences, const ControlRegistry &controls) = nullptr;

    // Its value controls may live by a handler of one of their events (what the user's move of
    // one does) rather than by a row of its tables: "Real Time" and "Memories".
    bool livesByHandlers = false;
};

// Every page's row, in tab order.
std::span<const PageParts> pageParts();

const PageParts &partsOf(Page page);

// The row of the page TabMain shows at tab; null outside the tabs.
const PageParts *partsAt(int tab);

// The pages in the order they start and close: by their first subsystem's install place.
std::vector<const PageParts *> pagesInStartOrder();

// Every page's subsystems' installers, in the window's install order.
std::span<const PageInstaller> pageInstallers();

constexpr bool hasPageButtons(const PageParts &page)
{
    return page.buttons.read != nullptr;
}

// The tabs' titles, for TabMain.
QStringList pageTitles();

// The keys the page keeps under: its binding rows' keys, then its own stored rows.
std::vector<StoredControl> keptControls(const PageParts &parts);

} // namespace pages
} // namespace qb

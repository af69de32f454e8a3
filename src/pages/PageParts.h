#pragma once
// The window's pages, one row each in TabMain's order, and all the window knows of a page: the
// title its tab shows and the buttons the menu commands press on it; its own tables (layout,
// binding rows, the keys it keeps); the subsystems that handle its controls, each at its place
// in the window's install order; what it does at the window's start and close; and whether its
// value controls may live by their own events' handlers. The window, the menu commands, the
// settings document and the tests that walk the pages take their pages from here, so a new page
// is its value in ui/PageTabs.h, its own folder and its row here.

#include "pages/common/PageButtonNames.h"
#include "pages/common/StoredControl.h"
#include "pages/items/ItemBinding.h"
#include "ui/ControlSpec.h"
#include "ui/PageTabs.h"
#include "ui/Subsystem.h"

#include <QString>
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

// One of a page's subsystems. The window installs every page's subsystems in one order, which
// decides which handler and which reply decoder run first: those that go `ahead` of every page's
// (the live replies' decoders), in row order, then every other one, row by row, each row's in
// the order it lists them.
struct PageSubsystem
{
    PageInstaller install = nullptr;
    bool ahead = false;
};

// How a write of the page may send the window's start values (ui/StartValues.h), and so whether
// "Write to TRX" asks first (pages/StartValuesQuestion.h).
enum class StartValuesWrite {
    // While the page holds them.
    Page,
    // While its "Write All" is ticked and the bank on show holds them (unticked it writes only
    // the rows marked "Write", which are the user's edits); the question names the bank.
    BankOnShow,
    // Never: it writes only what was read, loaded or edited ("VFO Register" writes no empty
    // register, and a marked one is the user's edit), or it has no "Write to TRX".
    Never,
};

// What the page gives the text report of "Save all as text file..." (documents/TextReport.h),
// which lists the pages in row order, each part followed by an empty line but the last.
enum class ReportPart {
    None,
    // The scan edges and call channels of the table on show, then every bank.
    Channels,
    // A line per binding row that the report lists: a label, then the text of the row's control.
    Items,
    // The lines the page writes of its own controls (`ReportSection::lines`).
    Own,
};

// How an `Items` part labels a row that gives no label of its own, from the item's name.
enum class ReportLabel {
    // The name, a colon and a blank.
    NameColon,
    // The name as it stands.
    Name,
    // The set-mode item's number (its caption's index) in two places, a blank and the name.
    ItemNumber,
};

struct ReportSection
{
    ReportPart part = ReportPart::None;
    // The heading of an `Items` part.
    const char *title = nullptr;
    // The width labels are filled to; 0: each label as it stands.
    int labelWidth = 0;
    ReportLabel label = ReportLabel::Name;
    // An `Own` part's lines, added to the report.
    void (*lines)(QStringList &out, const ControlRegistry &controls) = nullptr;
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
    // for a page those steps do not name.
    const char *subject = nullptr;
    // Its defaults are kept per bank: "Load all Default" and "Save all Default" press its buttons
    // once for each bank, before any other page's.
    bool defaultsPerBank = false;
    // Its "Save Default" writes the preferences file "Quillbarrow.plist" (the banks and the
    // band-stacking registers have files of their own).
    bool defaultsInPreferences = false;
    // For the page whose defaults are kept per bank: the name of a bank's (0..4) default file in
    // the preferences folder, which "Load all Default" loads the newest of last.
    QString (*bankDefaultFile)(int bank) = nullptr;
    // The name of a file shipped with the program that the page reads (found beside it, or in
    // the installed data folder), which the command line's help says where it found; null for
    // a page without one.
    QString (*shippedFile)() = nullptr;

    ControlTable (*layout)();
    // Its controls that are not on its tab (hidden lists, timers), which the window makes after
    // every page's table; null for a page without any.
    ControlTable (*windowControls)() = nullptr;
    // Binds its controls to each other by rules that hold for the window's life; run once the
    // controls are built, before any page's subsystem is made. Answers the number of bindings
    // made. Null for a page without them.
    int (*controlRules)(const ControlRegistry &controls) = nullptr;
    // The binding rows of a page made of them (pages/items/ItemPage.h); empty for the others.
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

    StartValuesWrite startValues = StartValuesWrite::Page;
    // The "Memory" menu's commands act on its table: they are offered while it is shown.
    bool offersMemoryMenu = false;
    // The live page: while it is shown the live replies' decoders show what they decode and the
    // refresh and the link's poll follow the radio (replies/LiveContext.h).
    bool live = false;
    ReportSection report{};

    // The page's controls the window and the documents act on, named by its row so that nothing
    // above the pages spells a page's control; each null for a page without it.
    // The popup choosing the bank on show (the page whose defaults are kept per bank).
    const char *bankChoice = nullptr;
    // The hidden lists holding each bank's rows, one element a bank (0..4), kept in the
    // settings document under their names.
    const char *bankLists = nullptr;
    // The list of registers, which the settings document may carry and the report lists.
    const char *registerList = nullptr;
    // The button that reads the page's values again, pressed as the page is shown.
    const char *reload = nullptr;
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

// The row of the live page, whose shown tab the live context follows; one row is it.
const PageParts &livePage();

// The row whose defaults are kept per bank; one row is it.
const PageParts &bankedPage();

// The row whose list of registers the settings document may carry; one row is it.
const PageParts &registersPage();

// The tabs' titles, for TabMain.
QStringList pageTitles();

// The keys the page keeps under: its binding rows' keys, then its own stored rows.
std::vector<StoredControl> keptControls(const PageParts &parts);

} // namespace pages
} // namespace qb

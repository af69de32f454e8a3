/*
 * Describes, as plain data, the controls that belong to the window itself and to no page.
 * windowLayoutParts() takes this table first, so the tab panel precedes every page's controls in
 * the joined layout.
 */
#include "app/WindowLayout.h"

#include "pages/PageParts.h"

namespace qb::layout {

ControlTable windowControls()
{
    const QString window; // no parent: the window itself
    // Coordinates are the window's own. The tab panel covers y 5 to 435, so the status text at 443
    // and the progress bar at 446 lie below it, side by side: the text ends at x 333 and the bar
    // starts at 531. A serial control has no place on screen, so TX gets an empty rectangle. The
    // tab captions come from pages::pageTitles(), so they change there and not here.
    return {
        {.name = QStringLiteral("TabMain"),
         .kind = ControlKind::TabPanel,
         .rect = QRect(15, 5, 870, 430),
         .parent = window,
         .props = {{QStringLiteral("Tabs"), pages::pageTitles()}, {QStringLiteral("Value"), 0}},
         .events = {QStringLiteral("Change")}},
        // The serial control: 19200 baud (position 10 of the baud list), eight data bits, one
        // stop bit, no parity; XON off, DTR and CTS handshakes on. No port until start-up.
        {.name = QStringLiteral("TX"),
         .kind = ControlKind::Serial,
         .rect = {},
         .parent = window,
         .props = {{QStringLiteral("Baud"), 10},
                   {QStringLiteral("Bits"), 3},
                   {QStringLiteral("Stop"), 0},
                   {QStringLiteral("Parity"), 0},
                   {QStringLiteral("XON"), false},
                   {QStringLiteral("DTR"), true},
                   {QStringLiteral("CTS"), true}},
         .events = {QStringLiteral("DataAvailable")}},
        {.name = QStringLiteral("ProgressMem"),
         .kind = ControlKind::ProgressBar,
         .rect = QRect(531, 446, 200, 16),
         .parent = window,
         .props = {{QStringLiteral("Visible"), false},
                   {QStringLiteral("Value"), 0},
                   {QStringLiteral("Maximum"), 102},
                   {QStringLiteral("LockBottom"), true}},
         .events = {}},
        {.name = QStringLiteral("StaticStatus"),
         .kind = ControlKind::StaticText,
         .rect = QRect(38, 443, 295, 20),
         .parent = window,
         .props = {{QStringLiteral("Text"), QStringLiteral("COM Port closed")},
                   {QStringLiteral("TextAlign"), 1},
                   {QStringLiteral("LockBottom"), true}},
         .events = {}},
    };
}

} // namespace qb::layout

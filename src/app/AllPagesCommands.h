#pragma once
// The menu commands that act on all seven pages with page buttons: "Load all Default", "Save
// all Default", "Read all from TRX" and "Write all to TRX". Each presses the pages' own buttons
// in page order. Load and save go through the five memory banks by selecting each in PopBank
// before pressing the "Memories" button, and show their progress in StaticBarText; the load
// takes the banks' files oldest first, so that the scan edges and call channels, which each
// bank's load takes from its file, come back from the one saved last (bankLoadOrder). Beyond order
// they decide two things: when the preferences file, which five of the pages share, is there but
// does not read, they say so once and leave those pages alone; and the two that talk to the radio
// first open the port as a page button would, so a port that is gone is said once rather than by
// each page, or not at all.

#include "app/PageButtons.h"

#include <QStringList>

#include <functional>

namespace qb {

class ControlRegistry;
class HandlerTable;
struct WindowState;

class AllPagesCommands
{
public:
    // True while the serial port is open or the router socket is connected.
    using PortOpenOrRouterConnected = std::function<bool()>;
    // Makes the link usable as a page button does before it queues: in serial mode it opens
    // the port when it is closed (also after the device went away) and says "Can't open COM
    // Port" when that fails. Answers whether the port could be opened (router mode: true).
    using OpenPort = std::function<bool()>;
    // Has the memory page take a drop's renumbering that is still due.
    using SettleMemoryTable = std::function<void()>;

    // With the window's state, "Write all to TRX" first asks about the pages that hold their
    // start values (pages/StartValuesQuestion.h); without it, it asks nothing. With
    // settleMemoryTable, each command first has the memory table renumbered as a drop left it
    // due, so that the marks it counts and the rows the pages' buttons take are the ones shown.
    AllPagesCommands(const ControlRegistry &registry,
                     PortOpenOrRouterConnected portOpenOrRouterConnected, OpenPort openPort = {},
                     WindowState *state = nullptr, SettleMemoryTable settleMemoryTable = {});

    // Registers the four handlers; returns their names.
    QStringList install(HandlerTable &handlers);

    bool FileLoadallfromFile_Action();
    bool FileSavealltoFile_Action();
    bool TRCVRReadallfromTRX_Action();
    bool TRCVRWritealltoTRX_Action();

private:
    void runLoadSaveAll(PageRole role);

    // Answers whether the batch may go on; a port that cannot be opened has been said once.
    bool portOpens() const;
    void settleMemoryTable() const;

    const ControlRegistry &registry_;
    PortOpenOrRouterConnected portOpenOrRouterConnected_;
    OpenPort openPort_;
    WindowState *state_;
    SettleMemoryTable settleMemoryTable_;
};

} // namespace qb

#pragma once
// What the application shell needs of the main window besides its controls and handler table:
// the link check and the port opening of "Read all from TRX" and "Write all to TRX", the
// Preferences dialog, whether the memory clipboard is empty (the Memory menu's enabling) and the
// window's shared properties (the pages' start values "Write all to TRX" asks about), and the
// memory table's renumbering after a drop, which the commands over every page take before they
// read the table. The main window implements it; tests hand a fake.

namespace qb {

struct WindowState;

class ShellHost
{
public:
    virtual ~ShellHost() = default;

    // The serial port is open or the router socket is connected, whichever mode is chosen.
    virtual bool portOpenOrRouterConnected() const = 0;
    // The link's OpenPort: serial mode opens a closed port (saying why it cannot); router mode
    // answers true.
    virtual bool openPort() = 0;
    // Shows the Preferences dialog modally and returns when it has closed.
    virtual void showPreferences() = 0;
    // The memory clipboard memclip holds no entry.
    virtual bool memoryClipboardEmpty() const = 0;
    // The window's shared properties.
    virtual WindowState &state() = 0;
    // The memory page takes a drop's renumbering that is still due (BankTables::settleRenumbering).
    virtual void settleMemoryTable() = 0;
};

} // namespace qb

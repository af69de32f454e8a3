#pragma once
// The menu commands that act on all seven pages with page buttons: "Load all Default", "Save
// all Default", "Read all from TRX" and "Write all to TRX". Each presses the pages' own buttons
// in page order. Load and save go through the five memory banks by selecting each in PopBank
// before pressing the "Memories" button, and show their progress in StaticBarText. Beyond order
// they decide one thing: when the preferences file, which five of the pages share, is there but
// does not read, they say so once and leave those pages alone.

#include "app/PageButtons.h"

#include <QStringList>

#include <functional>

namespace qb {

class ControlRegistry;
class HandlerTable;

class AllPagesCommands
{
public:
    // True while the serial port is open or the router socket is connected.
    using LinkIsUp = std::function<bool()>;

    AllPagesCommands(const ControlRegistry &registry, LinkIsUp linkIsUp);

    // Registers the four handlers; returns their names.
    QStringList install(HandlerTable &handlers);

    bool FileLoadallfromFile_Action();
    bool FileSavealltoFile_Action();
    bool TRCVRReadallfromTRX_Action();
    bool TRCVRWritealltoTRX_Action();

private:
    void runLoadSaveAll(PageRole role);

    const ControlRegistry &registry_;
    LinkIsUp linkIsUp_;
};

} // namespace qb

#pragma once
// The menu commands that act on all seven pages with page buttons: "Load all Default", "Save
// all Default", "Read all from TRX" and "Write all to TRX". They have no logic of their own
// beyond order: each presses the pages' own buttons in page order. Load and save go through
// the five memory banks by selecting each in PopBank before pressing the "Memories" button,
// and show their progress in StaticBarText.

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

#include "app/AppShell.h"
#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "app/Subsystems.h"

namespace qb {

void installMenuCommands(MainWindow &window)
{
    AppShell &shell =
        window.addSubsystem<AppShell>(&window, window.controls(), window.handlers(), window);
    // The window shows the program's menu bar as its own.
    window.setMenuBar(shell.menuBar());
}

} // namespace qb

#include "app/AppShell.h"
#include "app/MainWindow.h"
#include "app/MenuBar1.h"
#include "app/Subsystems.h"
#include "link/RouterSocket.h"
#include "link/WinConfig.h"

namespace qb {

void installMenuCommands(MainWindow &window)
{
    AppShell::Hooks hooks{
        .linkIsUp = [&window] { return window.PortIsOpen() || window.IPCRouter().IsConnected(); },
        .showPreferences = [&window] { WinConfig::ShowModal(window.link(), &window); },
        .clipboardEmpty = [&window] { return window.state().memclip.isEmpty(); },
    };
    AppShell &shell = window.addSubsystem<AppShell>(&window, window.controls(), window.handlers(),
                                                    std::move(hooks));
    // The window shows the program's menu bar as its own.
    window.setMenuBar(shell.menuBar());
}

} // namespace qb

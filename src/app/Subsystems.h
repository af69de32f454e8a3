#pragma once
// The one list of the main window's handler groups. The application shell's groups are made on
// the window itself; each page subsystem is made by its installer on the window's PageHost and
// kept by the window (MainWindow::addSubsystem). The window runs the list once, after its
// controls are built and before their Open events.

#include "ui/Subsystem.h"

#include <span>

namespace qb {

class MainWindow;

using SubsystemInstaller = void (*)(MainWindow &window);

// Runs every installer in the list's order: the shell's groups, then the pages.
void installSubsystems(MainWindow &window);

// The page subsystems' installers in the window's order, from the page table
// (pages/PageParts.h), without the document files, which need the
// memory table's keeper (pages/channels/BankTables.h).
std::span<const PageInstaller> pageInstallers();

// The application shell's own groups: start-up and shutdown, page switching.
void installApplicationShell(MainWindow &window);

// The menu bar and its commands, the Memory menu's enabling and the memory editor's bindings.
void installMenuCommands(MainWindow &window);

} // namespace qb

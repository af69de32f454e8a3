#pragma once
// The one list of the main window's handler groups. Each entry makes its group on the window
// (MainWindow::addSubsystem), which registers its handlers and decoders; the window runs the
// list once, after its controls are built and before their Open events.

namespace qb {

class MainWindow;

using SubsystemInstaller = void (*)(MainWindow &window);

// Runs every installer in the list's order.
void installSubsystems(MainWindow &window);

// The application shell's own groups: start-up and shutdown, page switching.
void installApplicationShell(MainWindow &window);

// The menu bar and its commands, the Memory menu's enabling and the memory editor's bindings.
void installMenuCommands(MainWindow &window);

} // namespace qb

#pragma once
// What the application shell installs on the main window when the window is created: the menu
// bar with its 23 command bindings, the "Memory" menu's enabling rules, the page and all-pages
// commands, the About and Preferences commands and the memory editor's control bindings.
//
// The menu's commands reach their handlers through the window's HandlerTable by name; the
// commands of subsystems that register later (memory clipboard, document files) plug in there.
// The enabling pass runs before a menu opens, after every command and whenever the page shown,
// the memory table's selection or (through updateMenus()) the memory clipboard changes.

#include "app/AllPagesCommands.h"
#include "app/MenuEnabling.h"
#include "app/PageCommands.h"
#include "app/ShellHost.h"
#include "ui/Subsystem.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace qb {

class ControlRegistry;
class HandlerTable;
class MenuBar1;

class AppShell
    : public QObject
    , public Subsystem
{
    Q_OBJECT
public:
    // The window's controls must exist (the layout is built); the bar is made as the window's
    // child, and the caller places it (QMainWindow::setMenuBar or a layout's menu bar). The
    // window holds the shell and destroys it before its handler table: the shell takes its
    // handlers out again.
    AppShell(QWidget *window, const ControlRegistry &registry, HandlerTable &handlers,
             ShellHost &host);
    ~AppShell() override;

    MenuBar1 *menuBar() const { return bar_; }
    PageCommands &pageCommands() { return pages_; }
    AllPagesCommands &allPagesCommands() { return allPages_; }

    // The window's Event_EnableMenuItems.
    void Event_EnableMenuItems(MenuBar1 &bar) const;
    // What the enabling rules read, now.
    MemoryMenuInputs menuInputs() const;
    // Runs an enabling pass (the memory clipboard changed outside a menu command).
    void updateMenus();

private:
    const ControlRegistry &registry_;
    HandlerTable &handlers_;
    QStringList installed_;
    ShellHost &host_;
    PageCommands pages_;
    AllPagesCommands allPages_;
    QPointer<MenuBar1> bar_;
};

} // namespace qb

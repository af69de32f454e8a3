#pragma once
// The menu bar as data: every menu and item with its name, caption, shortcut text and
// auto-enable flag, in order, and the table that binds items to the window's command handlers.
//
// Items are addressed everywhere by their names; a bound item runs the handler named
// "_" + item name + "_Action" from the window's handler table.

#include <QList>
#include <QString>

namespace qb {

struct MenuItemSpec
{
    enum class Role {
        Plain,       // an ordinary command
        About,       // goes to the application menu where the platform has one
        Preferences, // likewise
        Quit,        // likewise; closes the main window
        Separator,   // caption "-"
    };

    QString name;
    QString caption;
    // The shortcut as the menu stores it ("Cmd+Option R"); empty for none.
    QString shortcut;
    // On: enabled whenever the menu is shown. Off: disabled unless the window's enabling pass
    // enables it.
    bool autoEnable = true;
    Role role = Role::Plain;

    bool isSeparator() const { return role == Role::Separator; }
};

struct MenuSpec
{
    QString name;
    QString caption;
    bool autoEnable = true;
    QList<MenuItemSpec> items;
};

// The menus of the bar in order: "&File", "&TRCVR", "&Edit", "&Memory".
const QList<MenuSpec> &menuBarTable();

// One binding of the window's handler table: an item and the handler it runs.
struct MenuBinding
{
    QString item;
    QString handler;
};

// The 23 bindings, in the order the window installs them.
const QList<MenuBinding> &menuHandlerTable();

// "_" + item + "_Action".
QString menuHandlerName(const QString &item);

} // namespace qb

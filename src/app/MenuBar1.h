#pragma once
// The application's menu bar, built from menuBarTable(): one QMenu per menu and one QAction per
// item, each with its name as objectName, its stored shortcut text in the property
// "shortcutText" and its auto-enable flag in the property "autoEnable".
//
// Attached to the main window, a chosen item runs the window's handler bound to it (by name,
// through the window's HandlerTable, so subsystems plug their commands in whenever they are
// ready), "Quit" closes the window, and the "&Edit" items act on the focused text field.
//
// Enabling: items with AutoEnable on are always enabled; the others are disabled at every
// enabling pass unless the window's Event_EnableMenuItems enables them. A pass runs before a
// menu opens, after every command, and whenever the window asks for one (its tab, the memory
// table's selection or the memory clipboard changed), so a shortcut of a disabled item does
// nothing, as the menu shows.

#include <QHash>
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace qb {

class HandlerTable;

class MenuBar1 : public QMenuBar
{
    Q_OBJECT
public:
    using Enabler = std::function<void(MenuBar1 &bar)>;

    explicit MenuBar1(QWidget *parent = nullptr);

    // A menu by its name ("FileMenu"), an item by its name ("MemoryCut"); letter case ignored.
    QMenu *menu(const QString &name) const;
    QAction *item(const QString &name) const;
    // Every item, separators included, in table order.
    QList<QAction *> items() const { return items_; }

    // Binds the bar to the main window: bound items run their handlers from `handlers`, Quit
    // closes `window`, and each enabling pass ends with `enableMenuItems`. The window's
    // shortcuts then reach the items even where the bar is not part of the window.
    void attach(QWidget *window, const HandlerTable *handlers, Enabler enableMenuItems);

    // One menu-enabling pass.
    void runEnablingPass();

    // Chooses an item as the user would (nothing when it is disabled or unknown).
    bool choose(const QString &name);

private:
    void build();
    void onTriggered(const QString &name);
    void quit();

    QHash<QString, QMenu *> menus_;
    QHash<QString, QAction *> byName_;
    QList<QAction *> items_;
    QPointer<QWidget> window_;
    const HandlerTable *handlers_ = nullptr;
    Enabler enabler_;
};

} // namespace qb

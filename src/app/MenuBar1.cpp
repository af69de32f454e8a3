#include "app/MenuBar1.h"

#include "app/EditCommands.h"
#include "app/MenuTable.h"
#include "app/ShortcutText.h"
#include "ui/ControlSpec.h"
#include "ui/HandlerTable.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace qb {
namespace {

QAction::MenuRole menuRole(MenuItemSpec::Role role)
{
    switch (role) {
    case MenuItemSpec::Role::About:
        return QAction::AboutRole;
    case MenuItemSpec::Role::Preferences:
        return QAction::PreferencesRole;
    case MenuItemSpec::Role::Quit:
        return QAction::QuitRole;
    case MenuItemSpec::Role::Plain:
    case MenuItemSpec::Role::Separator:
        break;
    }
    // Never let the platform guess from the caption: "Copy" and "Preferences..." alike stay
    // where the table puts them unless their role says otherwise.
    return QAction::NoRole;
}

} // namespace

MenuBar1::MenuBar1(QWidget *parent)
    : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar1"));
    build();
    runEnablingPass();
}

void MenuBar1::build()
{
    for (const MenuSpec &spec : menuBarTable()) {
        QMenu *menu = addMenu(spec.caption);
        menu->setObjectName(spec.name);
        menu->menuAction()->setObjectName(spec.name);
        menu->menuAction()->setProperty("autoEnable", spec.autoEnable);
        menus_.insert(spec.name.toLower(), menu);
        connect(menu, &QMenu::aboutToShow, this, &MenuBar1::runEnablingPass);

        for (const MenuItemSpec &itemSpec : spec.items) {
            QAction *action = nullptr;
            if (itemSpec.isSeparator()) {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(itemSpec.caption);
                action->setShortcut(shortcutFromText(itemSpec.shortcut));
            }
            action->setObjectName(itemSpec.name);
            action->setMenuRole(menuRole(itemSpec.role));
            action->setProperty("shortcutText", itemSpec.shortcut);
            action->setProperty("autoEnable", itemSpec.autoEnable);
            byName_.insert(itemSpec.name.toLower(), action);
            items_.append(action);
            if (itemSpec.isSeparator())
                continue;
            const QString name = itemSpec.name;
            if (itemSpec.role == MenuItemSpec::Role::Quit) {
                connect(action, &QAction::triggered, this, &MenuBar1::quit);
            } else if (spec.name == QLatin1String("EditMenu")) {
                connect(action, &QAction::triggered, this,
                        [name] { runEditCommand(name, QApplication::focusWidget()); });
            } else {
                connect(action, &QAction::triggered, this, [this, name] { onTriggered(name); });
            }
        }
    }
}

QMenu *MenuBar1::menu(const QString &name) const
{
    return menus_.value(name.toLower());
}

QAction *MenuBar1::item(const QString &name) const
{
    return byName_.value(name.toLower());
}

void MenuBar1::attach(QWidget *window, const HandlerTable *handlers, Enabler enableMenuItems)
{
    window_ = window;
    handlers_ = handlers;
    enabler_ = std::move(enableMenuItems);
    if (window && window != parentWidget()) {
        for (QAction *action : std::as_const(items_)) {
            if (!action->isSeparator())
                window->addAction(action);
        }
    }
    runEnablingPass();
}

void MenuBar1::runEnablingPass()
{
    for (QAction *action : std::as_const(items_))
        action->setEnabled(action->property("autoEnable").toBool());
    if (enabler_)
        enabler_(*this);
}

bool MenuBar1::choose(const QString &name)
{
    runEnablingPass();
    QAction *action = item(name);
    if (!action || action->isSeparator() || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

void MenuBar1::quit()
{
    // Closing the window runs its close handler, which saves and quits.
    if (window_)
        window_->close();
}

void MenuBar1::onTriggered(const QString &name)
{
    if (window_ && handlers_)
        handlers_->invoke(menuHandlerName(name), item(name), kNoIndex);
    // A command may have changed what the enabling rules read (the memory clipboard).
    runEnablingPass();
}

} // namespace qb

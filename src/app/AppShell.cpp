/*
 * Ties the main window's menu bar to its commands and keeps the menu items' enabled state current.
 * Construction installs the page and all-pages handlers, attaches the bar to the handler table,
 * and connects tab and selection changes to updateMenus(). A pass asks menuInputs() for the
 * present state and hands it to the enabling rules.
 */
#include "app/AppShell.h"

#include "app/MenuBar1.h"
#include "pages/PageParts.h"
#include "pages/channels/MemoryTable.h"
#include "ui/ControlRegistry.h"
#include "ui/HandlerTable.h"
#include "ui/ListBox.h"
#include "ui/TabPanel.h"

#include <QItemSelectionModel>

namespace qb {

// The callbacks keep a reference to the host, which must therefore outlive the shell.
AppShell::AppShell(QWidget *window, const ControlRegistry &registry, HandlerTable &handlers,
                   ShellHost &host)
    : registry_(registry)
    , handlers_(handlers)
    , host_(host)
    , pages_(window, registry, [&host] { host.showPreferences(); })
    , allPages_(
          registry, [&host] { return host.portOpenOrRouterConnected(); },
          [&host] { return host.openPort(); }, &host.state(), [&host] { host.settleMemoryTable(); })
    , bar_(new MenuBar1(window))
{
    // The names are kept so that the destructor removes just the handlers installed here.
    installed_ = pages_.install(handlers) + allPages_.install(handlers);
    for (const pages::PageParts &page : pages::pageParts()) {
        if (page.controlRules)
            page.controlRules(registry);
    }

    bar_->attach(window, &handlers, [this](MenuBar1 &bar) { Event_EnableMenuItems(bar); });

    // Shortcuts obey the rules too: the pass also runs whenever what it reads changes.
    if (auto *tabs = registry.get<TabPanel>(QStringLiteral("TabMain")))
        connect(tabs, &TabPanel::changed, this, &AppShell::updateMenus);
    // This follows the selection model the table has now; giving the table another would end these
    // updates.
    if (auto *list = memoryTable(registry))
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &AppShell::updateMenus);
}

AppShell::~AppShell()
{
    for (const QString &name : installed_)
        handlers_.remove(name);
    // The bar belongs to the window and may outlive the shell, so the callback holding `this` is
    // taken back. The QPointer covers the opposite order.
    if (bar_)
        bar_->attach(nullptr, nullptr, {});
}

MemoryMenuInputs AppShell::menuInputs() const
{
    MemoryMenuInputs inputs;
    const auto *tabs = registry_.get<TabPanel>(QStringLiteral("TabMain"));
    // -1 stands for a missing tab panel; selCount then keeps its initial value unless partsAt()
    // finds a page offering the menu.
    inputs.tab = tabs ? tabs->value() : -1;
    // The selection only counts on the page whose table the "Memory" menu acts on.
    if (const pages::PageParts *parts = pages::partsAt(inputs.tab);
        parts && parts->offersMemoryMenu) {
        if (const auto *list = memoryTable(registry_))
            inputs.selCount = selectedRowCount(*list);
    }
    inputs.clipboardEmpty = host_.memoryClipboardEmpty();
    return inputs;
}

void AppShell::Event_EnableMenuItems(MenuBar1 &bar) const
{
    // Without qb:: the name would find this member, which takes no inputs, and the call would not
    // compile.
    qb::Event_EnableMenuItems(bar, menuInputs());
}

void AppShell::updateMenus()
{
    if (bar_)
        bar_->runEnablingPass();
}

} // namespace qb

/*
 * Splits a control table into rows built at once and rows stored under the tab panel page they
 * belong to. Showing a page, looking up one of its controls or asking for everything all lead to
 * makePage(), which takes the page out of the store and builds its rows. Tab panels among the new
 * controls get a hook for their other pages, and their shown page is made straight away. Once
 * runOpenEvents() has been called, each late page runs its Open handlers first and then the
 * actions waiting for its controls.
 */
#include "ui/DeferredPages.h"

#include "ui/FocusChain.h"
#include "ui/TabPanel.h"

#include <QPointer>

#include <optional>

namespace qb {

DeferredPages::DeferredPages(ControlBuilder &builder, ControlRegistry &registry)
    : builder_(builder)
    , registry_(registry)
{
    registry_.setDeferred(this);
}

DeferredPages::~DeferredPages()
{
    // The registry and the panels' hooks both point to this object, so they are released before it
    // goes.
    registry_.setDeferred(nullptr);
    for (const QPointer<TabPanel> &panel : std::as_const(hooked_)) {
        if (panel)
            panel->setBeforeShow({});
    }
}

void DeferredPages::build(const ControlTable &table)
{
    // The page each control is on, found through its parent: a page of a tab panel, or the
    // page its group box or rectangle is on. Parents come before their children in the table.
    QHash<QString, std::optional<PageKey>> pageOf;
    QHash<QString, ControlKind> kinds;
    QList<TabPanel *> panels;
    for (const ControlSpec &spec : table) {
        const QString name = spec.name.toLower();
        const QString parent = spec.parent.toLower();
        std::optional<PageKey> page;
        if (const auto it = pageOf.constFind(parent); it != pageOf.constEnd()) {
            const bool onPanelPage = spec.panel > 0 && kinds.value(parent) == ControlKind::TabPanel;
            // A row placed directly on a panel starts a new key, while any other row inherits its
            // parent's page. A group box with parent "TabMain" and panel 2 gets {"tabmain", 2},
            // and a button inside that box gets the same key.
            page = onPanelPage ? std::optional<PageKey>(PageKey{parent, spec.panel}) : *it;
        }
        pageOf.insert(name, page);
        kinds.insert(name, spec.kind);
        if (page) {
            waiting_[name].emplace_back(spec.index, *page);
            pages_[*page].push_back(spec);
        } else {
            made(builder_.build(spec), panels);
        }
    }
    makeShownPages(panels);
    chainInReadingOrder(builder_.window());
}

void DeferredPages::runOpenEvents()
{
    opened_ = true;
    builder_.runOpenEvents();
    runMadeActions();
}

void DeferredPages::makeControl(const QString &name, int index)
{
    if (const std::optional<PageKey> page = keptBackPage(name, index))
        makePage(*page);
}

std::optional<DeferredPages::PageKey> DeferredPages::keptBackPage(const QString &name,
                                                                  int index) const
{
    const auto it = waiting_.constFind(name);
    if (it == waiting_.constEnd())
        return std::nullopt;
    for (const auto &[waitingIndex, page] : *it) {
        // Entries in waiting_ stay after their page is made, so pages_ decides whether the control
        // is still kept back.
        if (waitingIndex == index)
            return pages_.contains(page) ? std::optional<PageKey>(page) : std::nullopt;
    }
    return std::nullopt;
}

void DeferredPages::makeNamed(const QString &name)
{
    const auto it = waiting_.constFind(name);
    if (it == waiting_.constEnd())
        return;
    // Works on a copy because makePage() can run handlers and actions that come back into this
    // object.
    const std::vector<std::pair<int, PageKey>> places = *it;
    for (const auto &place : places)
        makePage(place.second);
}

void DeferredPages::makeAll()
{
    // Starts from the beginning each time, since making one page can make others and erase them
    // from the map.
    while (!pages_.empty()) {
        const PageKey key = pages_.begin()->first;
        makePage(key);
    }
}

void DeferredPages::whenMade(const QString &name, int index, ControlRegistry::MadeAction action)
{
    if (keptBackPage(name, index))
        actions_.push_back({name, index, std::move(action)});
}

void DeferredPages::runMadeActions()
{
    // An action may look up controls, and so make pages and run this again.
    std::vector<WaitingAction> ready;
    // Ready actions leave the list before any of them runs, so a nested call cannot run one twice
    // and a new whenMade() cannot disturb the iteration.
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (registry_.findMade(it->name, it->index)) {
            ready.push_back(std::move(*it));
            it = actions_.erase(it);
        } else {
            ++it;
        }
    }
    for (const WaitingAction &waiting : ready) {
        if (QObject *control = registry_.findMade(waiting.name, waiting.index))
            waiting.action(control);
    }
}

void DeferredPages::makePage(const PageKey &key)
{
    if (!pages_.contains(key))
        return;
    // The page's tab panel first: it may be on a page kept back itself, and making it makes
    // its shown page, which may be this one.
    registry_.find(key.first);
    // Searched for only now, because finding the panel may already have made this page.
    const auto it = pages_.find(key);
    if (it == pages_.end())
        return;
    const std::vector<ControlSpec> specs = std::move(it->second);
    // Erased before building, so a request for the same page during the build returns early
    // instead of building it twice.
    pages_.erase(it);
    QList<TabPanel *> panels;
    for (const ControlSpec &spec : specs)
        made(builder_.build(spec), panels);
    makeShownPages(panels);
    chainInReadingOrder(builder_.window());
    // Before the first runOpenEvents() the Open events stay collected in the builder.
    if (opened_) {
        builder_.runOpenEvents();
        runMadeActions();
    }
}

void DeferredPages::made(QObject *control, QList<TabPanel *> &panels)
{
    auto *panel = qobject_cast<TabPanel *>(control);
    if (!panel)
        return;
    const QString name = panel->objectName().toLower();
    panel->setBeforeShow([this, name](int page) { makePage({name, page}); });
    hooked_.append(panel);
    panels.append(panel);
}

void DeferredPages::makeShownPages(const QList<TabPanel *> &panels)
{
    // The panel's value counts from 0 and page keys from 1, so value 0 asks for page 1.
    for (TabPanel *panel : panels)
        makePage({panel->objectName().toLower(), panel->value() + 1});
}

} // namespace qb

#pragma once
// Makes the window's controls as they are needed: those on the shown page of each tab panel at
// once, those on the other pages when the page is about to be shown or when one of its controls
// is first looked up in the registry (a handler, a decoder, a document, a test).
// Each page made joins the window's Tab chain in reading order (ui/FocusChain.h).
//
// Whichever comes first, a page is made whole, in table order, and the Open handlers of its
// controls run right after it (at the window's runOpenEvents() if that has not run yet), so a
// control made late starts as if it had been made with the window. A page of a tab panel that
// itself sits on a page kept back is kept back with it until that page is made.

#include "ui/ControlBuilder.h"
#include "ui/ControlRegistry.h"
#include "ui/ControlSpec.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace qb {

class TabPanel;

class DeferredPages final : public ControlRegistry::Deferred
{
public:
    // The registry asks these pages for its missing controls as long as they live.
    DeferredPages(ControlBuilder &builder, ControlRegistry &registry);
    ~DeferredPages();
    DeferredPages(const DeferredPages &) = delete;
    DeferredPages &operator=(const DeferredPages &) = delete;

    // Makes the table's controls that are not on a page kept back, and the shown pages.
    void build(const ControlTable &table);
    // Runs the Open handlers of what is made so far; from now on a page made late runs its own.
    void runOpenEvents();

    // Pages not made yet.
    int pagesKeptBack() const { return static_cast<int>(pages_.size()); }

    void makeControl(const QString &name, int index) override;
    void makeNamed(const QString &name) override;
    void makeAll() override;
    void whenMade(const QString &name, int index, ControlRegistry::MadeAction action) override;

private:
    // A tab panel's page: the panel's name in lower case and the page counted from 1.
    using PageKey = std::pair<QString, int>;

    void makePage(const PageKey &key);
    // The page that still keeps that control back, if any.
    std::optional<PageKey> keptBackPage(const QString &name, int index) const;
    // A control just made; a tab panel gets its hook and joins panels.
    void made(QObject *control, QList<TabPanel *> &panels);
    void makeShownPages(const QList<TabPanel *> &panels);
    // Runs the actions waiting for controls that are made now.
    void runMadeActions();

    ControlBuilder &builder_;
    ControlRegistry &registry_;
    std::map<PageKey, std::vector<ControlSpec>> pages_;
    // Where a control kept back waits: its name in lower case, then its index and page.
    QHash<QString, std::vector<std::pair<int, PageKey>>> waiting_;
    QList<QPointer<TabPanel>> hooked_;
    struct WaitingAction
    {
        QString name;
        int index;
        ControlRegistry::MadeAction action;
    };
    std::vector<WaitingAction> actions_;
    bool opened_ = false;
};

} // namespace qb

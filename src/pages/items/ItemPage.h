#pragma once
// The part every page made of item-binding rows (pages/items/ItemBinding.h) has in common: its
// controls as the rows name them, the follower of its writes' ends, its reply decoder in the
// dispatch, its sliders' ValueChanged handlers, bound from the rows, which write each slider's
// read-out, and its buttons, bound from the names its facts give, which take every row the same
// way on each such page: "Reset", "Read from TRX", "Write to TRX" (the checks before it, the
// queueing of the write), "Save Default" and "Load Default". A page with nothing of its own is
// this class as it stands; what sets a page apart stays in a subclass: handlers of its own
// controls, what else a shown value or a slider's move moves, why a write stopped. Either is
// made by makeItemPage, below.

#include "link/ReplyDispatch.h"
#include "pages/common/DefaultsPass.h"
#include "pages/common/PageButtonNames.h"
#include "pages/items/ItemControls.h"
#include "ui/ControlSpec.h"
#include "ui/FollowedReads.h"
#include "ui/PageTabs.h"
#include "ui/RefusedWrites.h"
#include "ui/Subsystem.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace qb {
class ControlRegistry;
class PageHost;
} // namespace qb

namespace qb::pages {

// What an item-binding page tells the shared part about itself.
struct ItemPageFacts
{
    // Whose start values the page's transfers and "Reset" take as the user's.
    Page page;
    // The page's name in its requests and in the message of refused writes: "CW/RTTY".
    QString title;
    // The follower of the writes' ends in the reply dispatch: "CwRttyAnswers".
    QString answersFollower;
    // How "Save Default" and "Load Default" take the page's keys.
    DefaultsPass::Keys defaultsKeys;
    // The buttons whose "_Action" handlers the page binds; the same names as its row's.
    PageButtonNames buttons;
    // The reply decoder in the dispatch: "GetCW".
    QString decoder;
    // The order "Write to TRX" sends the rows in; null: the table's.
    std::vector<const ItemBinding *> (*writeOrder)() = nullptr;
    // Whether a value the radio cannot take leaves its row out of a write or stops it all.
    Unwritable unwritable = Unwritable::LeftOut;
};

class ItemPage : public Subsystem
{
public:
    // Follows the page's writes through the host's reply dispatch, binds its buttons and plugs in
    // its decoder.
    ItemPage(PageHost &host, std::span<const ItemBinding> table, ItemPageFacts facts);

protected:
    const ItemControls &items() const { return items_; }
    PageHost &host() const { return host_; }

    // The window's controls, the page's among them (get<T>(name, index)).
    ControlRegistry &controls() const;

    // What else of the window a value the decoder showed moves (a lamp, another page's read-out):
    // nothing, unless the page says.
    virtual void alsoShow(const ItemReply &reply);
    // What else of the window a slider's move moves (its twin on another page), after its
    // read-out: nothing, unless the page says.
    virtual void alsoMove(const ItemBinding &row, int position);
    // Tells the user why a write that stops at the row (Unwritable::StopsAll) sends nothing.
    virtual void refuseWrite(const ItemBinding &row) const;

private:
    // A slider row's ValueChanged handler, whoever moved it (the user, a reply, "Reset", a load,
    // its twin): the read-out, and so the text report, says where it stands.
    void sliderMoved(const ItemBinding &row);
    // "Reset": every row's reset value; the page's values are the user's from then on.
    void resetItems();
    // "Read from TRX": a read of every row, when the port opens, each followed to its end: a
    // row the radio does not answer whole is left unread (ui/UnreadMark.h) and named.
    void readItems();
    // "Write to TRX", once the port is open and the user let any start values go: shows each
    // written value in its control's own form, queues the write's bodies, follows them to their
    // ends, and names the rows left out.
    void writeItems();
    // "Save Default" and "Load Default" over every stored row. A file missing or unread gives the
    // page nothing, not every value's default (the keyer memories would be emptied).
    void saveItemDefaults();
    void loadItemDefaults();
    // The decoder: the value of a read of the page's own that the body answers, shown on its
    // control. Nothing for any other body (an echo, a late answer, another page's); an answer
    // the row cannot take whole leaves the row unread.
    void decode(const QByteArray &body);
    std::optional<ItemReply> showAnswer(const QByteArray &body);
    void takeStartValues() const;
    // A set of one of the page's items that the program sent for another purpose (the link's
    // CI-V transceive on as it opens the port, another page's write) and the radio took: the
    // page shows what the radio now holds, unless a write of the page's own of that item is
    // still on its way.
    void showTakenElsewhere(const RequestEnd &end) const;
    // The page's writes of each row queued and not yet ended.
    void countWrite(const QByteArray &body, int change);
    // Why an answer to the row's read was not shown: its length, or the value it carried.
    QString whyNotShown(const ItemBinding &binding, const QByteArray &body) const;
    // The row's control, its sign popup and its read-out: marked unread, or cleared.
    void leaveUnread(int row, const QString &why) const;
    void clearUnreadRow(const ItemBinding &row) const;

    PageHost &host_;
    std::span<const ItemBinding> table_;
    ItemPageFacts facts_;
    ItemControls items_;
    RefusedWrites refusals_;
    FollowedReads reads_;
    QHash<const ItemBinding *, int> writesOnTheirWay_;
};

// An item page's installer: the page made of its rows and its facts. A page that is nothing but
// its rows and its buttons is an ItemPage as it stands; one with something of its own names its
// subclass, which takes the same three: makeItemPage<AudioPage>(host, audioBindings(), {...}).
template<class Page = ItemPage>
std::unique_ptr<Subsystem> makeItemPage(PageHost &host, std::span<const ItemBinding> table,
                                        ItemPageFacts facts)
{
    return std::make_unique<Page>(host, table, std::move(facts));
}

} // namespace qb::pages

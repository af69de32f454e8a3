#pragma once
// The part every page made of item-binding rows (pages/items/ItemBinding.h) has in common: its
// controls as the rows name them, the follower of its writes' ends, its reply decoder in the
// dispatch, and the buttons that take every row the same way on each such page: "Reset", "Read from
// TRX", the checks before "Write to TRX" and the queueing of the write, "Save Default" and "Load
// Default". What sets a page apart stays in the page: its table, its handlers (registered under
// their own names), its write order, whether its write takes all rows or none, and its own
// messages.

#include "link/ReplyDispatch.h"
#include "pages/common/DefaultsPass.h"
#include "pages/items/ItemControls.h"
#include "ui/ControlSpec.h"
#include "ui/FollowedReads.h"
#include "ui/PageTabs.h"
#include "ui/RefusedWrites.h"
#include "ui/Subsystem.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <span>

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
};

class ItemPage : public Subsystem
{
protected:
    // Follows the page's writes through the host's reply dispatch; the page then registers its
    // handlers and, after them, its decoder (plugDecoder).
    ItemPage(PageHost &host, std::span<const ItemBinding> table, ItemPageFacts facts);

    // Routes the replies of every row the page reads to the page's decoder.
    template<class Self>
    void plugDecoder(const QString &name, void (Self::*decoder)(const QByteArray &body))
    {
        Self *page = static_cast<Self *>(this);
        plugDecoderFunction(name,
                            [page, decoder](const QByteArray &body) { (page->*decoder)(body); });
    }

    const ItemControls &items() const { return items_; }
    PageHost &host() const { return host_; }

    // The window's controls, the page's among them (get<T>(name, index)).
    ControlRegistry &controls() const;

    // "Reset": every row's reset value; the page's values are the user's from then on.
    void resetItems() const;
    // "Read from TRX": a read of every row, when the port opens, each followed to its end: a
    // row the radio does not answer whole is left unread (ui/UnreadMark.h) and named.
    void readItems();
    // In the page's decoder: the value of a read of the page's own that the body answers, shown
    // on its control. Nothing for any other body (an echo, a late answer, another page's);
    // an answer the row cannot take whole leaves the row unread.
    std::optional<ItemReply> showAnswer(const QByteArray &body);
    // Whether "Write to TRX" may go on: the port is open and the user let any start values go.
    bool mayWrite() const;
    // Shows each written value in its control's own form, queues the write's bodies, follows
    // them to their ends, and names the rows left out.
    void queueWrite(const ItemWrites &write);
    // "Save Default" and "Load Default" over every stored row.
    void saveItemDefaults() const;
    void loadItemDefaults() const;

private:
    void plugDecoderFunction(const QString &name, ReplyDispatch::Decoder decoder);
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

} // namespace qb::pages

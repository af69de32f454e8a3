#pragma once
// The reads of a page's pass the radio did not answer in time, asked once more when the line is
// quiet: nothing of the page's on its way and no frame waiting to be sent. A radio whose pace
// changes in the middle of a read (prompt, then slow) leaves the one or two reads around the
// change given up before the link learned its new pace; asked again, they are read at that pace.
//
// Only when the radio answered a read after the first of them was given up, or answered one of
// them too late, and no request was given up as its silence since: a radio that went silent, or
// was never there, is not asked again, so a dead radio is not waited for twice. Each read is
// asked again at most once a pass, and one the line never carried (the line went away), the radio
// refused, or one taken back after the fact is not asked again at all.
//
//     AskAgainOnce again(host, "MemoryReadsAgain", [this] { return !reads_.isEmpty(); },
//                        [this](const RequestEnd &given, RequestId id) { /* follow id */ },
//                        [this](const QList<RequestEnd> &given) { /* name them */ });
//     if (!again.keep(end))   // the end of a read of the page's, not answered
//         ...                 // name it now
//
// A read kept stays unread until the answer to the request that asks it again comes; the pass's
// message waits while reads are kept (pending()).

#include "link/Request.h"
#include "ui/PostedOnce.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

namespace qb {

class PageHost;

class AskAgainOnce
{
public:
    // A read of the page's is on its way.
    using PageWaits = std::function<bool()>;
    // The read given was asked again as the request `again`: the page follows that one for it.
    using AskedAgain = std::function<void(const RequestEnd &given, RequestId again)>;
    // The reads given are not asked again after all: the page names them as they ended, in one
    // message with the rest of the pass.
    using LeftUnread = std::function<void(const QList<RequestEnd> &given)>;
    // Queues the read given again with what it is read under (a selection before it, the
    // selection restored after it); answers the read's new request, 0 when it cannot go.
    // Without one, the read goes alone.
    using Ask = std::function<RequestId(const RequestEnd &given)>;

    AskAgainOnce(PageHost &host, const QString &followerName, PageWaits pageWaits,
                 AskedAgain askedAgain, LeftUnread leftUnread, Ask ask = {});
    AskAgainOnce(const AskAgainOnce &) = delete;
    AskAgainOnce &operator=(const AskAgainOnce &) = delete;

    // For the end of each read of the page's: true when the read is kept to be asked again once
    // the line is quiet, and the page names it only if it is left unread after all.
    bool keep(const RequestEnd &end);
    // Reads kept, not yet asked again nor left unread: the pass's message waits for them.
    bool pending() const { return !kept_.isEmpty(); }

private:
    bool onEnd(const RequestEnd &end);
    void checkIfQuiet();

    PageHost &host_;
    PageWaits pageWaits_;
    AskedAgain askedAgain_;
    LeftUnread leftUnread_;
    Ask ask_;
    // The reads kept, in the order they ended.
    QList<RequestEnd> kept_;
    // The radio answered a read since the first of those kept was given up: it is there.
    bool radioAnswered_ = false;
    // Requests that ask a read again, not ended yet: they are not asked a third time.
    QSet<RequestId> asking_;
    PostedOnce quietCheck_{[this] { checkIfQuiet(); }};
};

} // namespace qb

#pragma once
// A page's reads followed to their ends (link/Request.h). Each read is for one of the page's
// values, known by a key of the page's own (a row of its table, an element, a register). A read
// followed leaves its value unread from the moment it is asked ("not read yet"), until the page's
// decoder shows its answer: a write made while it waits leaves the value out, and so does one
// made after any end that is no answer, whatever path ended it. A read the radio refused or did
// not answer leaves its value unread, saying why; so does an answer the page's decoder could not
// take whole (notTaken). Once no read of a pass waits, the page names in one message, posted to
// the event loop, the values left unread and why.
//
//     FollowedReads reads(host.replyDispatch(), "CwRttyReads", "CW/RTTY",
//                         [](int key, const QString &why) { /* mark the value unread */ });
//     reads.queue(host, frame, row, "M2");                 // "Read from TRX"
//     ...
//     if (const std::optional<int> row = reads.answered()) // in the page's decoder
//         if (!shown) reads.notTaken(*row, "...");
//
// A body is a read's answer only while the dispatch says it answers that very request: an echo,
// another page's answer, or one that came after its read had ended is none.
//
// Made with the page's host, the reads queued here that the radio did not answer in time are
// asked again once when the line is quiet (ui/AskAgainOnce.h), and the message waits for them.
// A read followed in a batch is asked again only where the page can ask it with what the batch
// set before it (ask, askable).

#include "link/Request.h"
#include "link/TrxFrame.h"
#include "ui/AskAgainOnce.h"
#include "ui/PostedOnce.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace qb {

class PageHost;
class ReplyDispatch;

class FollowedReads
{
public:
    // Called for each value left unread, with why ("refused", "no answer", one of the other
    // words of notAnsweredWhy, or what notTaken said).
    using LeaveUnread = std::function<void(int key, const QString &why)>;

    FollowedReads(ReplyDispatch &dispatch, const QString &followerName, QString page,
                  LeaveUnread leaveUnread);
    FollowedReads(PageHost &host, const QString &followerName, QString page,
                  LeaveUnread leaveUnread, AskAgainOnce::Ask ask = {});
    FollowedReads(const FollowedReads &) = delete;
    FollowedReads &operator=(const FollowedReads &) = delete;

    // Queues the read and follows it; item names the value in the message. Both mark the value
    // unread (kNotReadYetWhy) until the page shows its answer.
    RequestId queue(PageHost &host, const TrxFrame &frame, int key, const QString &item);
    // Follows a read the page queued itself (in a batch, a kept place). askable: the page's ask
    // can ask it again.
    void follow(RequestId id, int key, const QString &item, bool askable = false);
    // Ends the reads not yet ended as given up, each with why, before they go out (a batch
    // given up): their values are left unread. Answers how many.
    int giveUp(const QList<RequestId> &ids, const QString &why);

    // In the page's decoder: the key of the page's read the body being dispatched answers, taken
    // from the reads followed; nothing when it answers none of them.
    std::optional<int> answered();
    // The page's decoder could not take the answer whole: the value is left unread, named so.
    void notTaken(int key, const QString &why);

    // Reads queued whose end or answer has not come yet, those waiting to be asked again too.
    qsizetype waiting() const { return waiting_.size() + answered_.size() + heldBack_.size(); }

    // The message's text: what was left unread, the page first; empty for nothing.
    static QString unreadMessage(const QString &page, const QStringList &lines);
    // Why a read ended not answered: "no answer", an answer that came late (kCameLateWhy),
    // never sent, or the radio's answer without a value.
    static QString notAnsweredWhy(const RequestEnd &end);

private:
    struct Read
    {
        int key = 0;
        QString item;
        // Queued alone (queue), or askable: it may be asked again.
        bool alone = false;
    };

    bool onEnd(const RequestEnd &end);
    void leave(const Read &read, const QString &why);
    void mark(const Read &read, const QString &why);
    void name(const Read &read, const QString &why);
    void askedAgain(const RequestEnd &given, RequestId again);
    void leftUnread(const QList<RequestEnd> &given);
    void sayWhenDone();
    void sayIfDone();

    ReplyDispatch &dispatch_;
    QString page_;
    LeaveUnread leaveUnread_;
    QHash<RequestId, Read> waiting_;
    // Reads the radio answered whose answer the decoder has not taken yet.
    QHash<RequestId, Read> answered_;
    // The read answered() last took, for notTaken's message.
    Read taken_;
    // Reads answered lately, which an answer one too many may take back: the newest last.
    QList<std::pair<RequestId, Read>> settled_;
    bool takeBack(RequestId id);
    QStringList unread_;
    PostedOnce say_{[this] { sayIfDone(); }};
    // Reads not answered in time waiting to be asked again, with why they are named if they
    // are not: by the request given up.
    QHash<RequestId, std::pair<Read, QString>> heldBack_;
    std::optional<AskAgainOnce> again_;
    // Messages waiting for the event loop go with the page.
    QObject posted_;
};

} // namespace qb

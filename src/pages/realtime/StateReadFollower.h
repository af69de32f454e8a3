#pragma once
// The "Real Time" page's reads followed to their ends (link/Request.h): its state read, the reads
// that follow it (those a mode report asks for), and, by a follower of its own, "Show more
// Controls"' read. What the display shows of such a read is marked unread
// (ui/UnreadMark.h) from the moment it is asked, as the settings pages mark theirs, until an
// answer of the radio's shows a value there: the decoders clear the mark as they show one. A read
// not answered in time, or answered and then taken back (an answer one too many came: its answer
// may have been another request's), is marked so and asked again once the line is quiet: no frame
// waits to be sent and none of the follower's reads waits for its answer. Each is asked again at
// most kAsksAgainAtMost times a state read, so a silent radio is not asked for ever; one the radio
// refused is not asked again, and none is while the page is not shown or the line is gone.
//
// The link hands an answer only to its own request: an answer that comes after its read was
// given up reaches no decoder, and one that could be the earlier read's makes the link ask the
// newer read again itself. So a value shown is always the answer to the read it was asked by.

#include "link/Request.h"
#include "replies/LiveContext.h"
#include "ui/PostedOnce.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <utility>

namespace qb::realtime {

// The controls of the page's display that show the value a read (its body) asks for: the
// frequency, the mode and its filter, the filter width, a level's slider, a lamp's caption and
// the rest of the page's items by their rows; none for a read the page shows nowhere of its own.
QStringList controlsShowing(const QByteArray &readBody);

class StateReadFollower
{
public:
    static constexpr int kAsksAgainAtMost = 2;

    // The page's context; its host's reply dispatch tells the reads' ends to the follower of this
    // name (one name a follower).
    StateReadFollower(PageHost &host, const replies::LiveContext &context,
                      const QString &followerName = QStringLiteral("RealTimeStateRead"));
    StateReadFollower(const StateReadFollower &) = delete;
    StateReadFollower &operator=(const StateReadFollower &) = delete;

    // Queues the bodies in order (hexadecimal, "14 01") and follows the reads among them: a
    // new state read, whose reads may each be asked again kAsksAgainAtMost times.
    // What the display shows of each read is marked unread (kNotReadYetWhy, ui/AnswerWords.h)
    // until it is answered.
    void ask(const QStringList &bodies);
    // Queues and follows more reads of the same state read (those a mode report asks for): what
    // was asked again so far stays counted, and reads still waiting or to be asked again stay
    // followed. The controls keep what they show until an answer or an end changes it. A read
    // already waiting to be sent is not queued again: its answer comes all the same, and a
    // program that selects VFOs again and again would otherwise pile the page's reads up ahead
    // of the user's next command.
    void askMore(const QStringList &bodies);
    // The reads could not be asked (the line is gone): what the display shows of them was never
    // the radio's answer to them, a start caption or a value of before, and is marked so, why.
    void markNotAsked(const QStringList &bodies, const QString &why) const;

    // Reads queued and not ended yet, and reads waiting to be asked again.
    qsizetype waiting() const { return waiting_.size(); }
    qsizetype toAskAgain() const { return again_.size(); }

private:
    bool onEnd(const RequestEnd &end);
    void markUnread(const QByteArray &body, const QString &why) const;
    void askAgainIfQuiet();
    void follow(const QByteArray &body);
    void queueFollowed(const QStringList &bodies, bool markedUntilRead);
    void askAgainLater(const QByteArray &body);
    bool takeBack(RequestId id);

    PageHost &host_;
    const replies::LiveContext &ctx_;
    // The page's reads on their way, by request: their bodies.
    QHash<RequestId, QByteArray> waiting_;
    // Reads not answered, to be asked again once the line is quiet, in the order they ended.
    QList<QByteArray> again_;
    // How often each read of this state read has been asked again.
    QHash<QByteArray, int> askedAgain_;
    // Reads answered lately, which an answer one too many may take back: the newest last.
    QList<std::pair<RequestId, QByteArray>> settled_;
    PostedOnce askAgainCheck_{[this] { askAgainIfQuiet(); }};
};

} // namespace qb::realtime

#pragma once
// The "Real Time" page's state read followed to its ends (link/Request.h). A read the radio did
// not answer leaves what the display shows of it marked unread (ui/UnreadMark.h), as the settings
// pages mark theirs, until an answer of the radio's shows a value there: the decoders clear the
// mark as they show one. A read not answered in time is asked again once the line is quiet: no
// frame waits to be sent and none of the page's reads waits for its answer. Each is asked again
// at most kAsksAgainAtMost times a state read, so a silent radio is not asked for ever; one the
// radio refused is not asked again, and none is while the page is not shown or the line is gone.
//
// The link hands an answer only to its own request: an answer that comes after its read was
// given up reaches no decoder, and one that could be the earlier read's makes the link ask the
// newer read again itself. So a value shown is always the answer to the read it was asked by.

#include "link/Request.h"
#include "replies/LiveContext.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace qb::realtime {

// The control of the page's display that shows the value a read (its body) asks for: the
// frequency, the mode, a level's slider, a lamp's caption and the rest of the page's items by
// their rows; empty for a read the page shows nowhere of its own.
QString controlShowing(const QByteArray &readBody);

class StateReadFollower
{
public:
    static constexpr int kAsksAgainAtMost = 2;

    // The page's context; its host's reply dispatch tells the reads' ends.
    StateReadFollower(PageHost &host, const replies::LiveContext &context);
    StateReadFollower(const StateReadFollower &) = delete;
    StateReadFollower &operator=(const StateReadFollower &) = delete;

    // Queues the bodies in order (hexadecimal, "14 01") and follows the reads among them: a
    // new state read, whose reads may each be asked again kAsksAgainAtMost times.
    void ask(const QStringList &bodies);

    // Reads queued and not ended yet, and reads waiting to be asked again.
    qsizetype waiting() const { return waiting_.size(); }
    qsizetype toAskAgain() const { return again_.size(); }

private:
    bool onEnd(const RequestEnd &end);
    void markUnread(const QByteArray &body, const QString &why) const;
    void askAgainWhenQuiet();
    void askAgainIfQuiet();
    void follow(const QByteArray &body);

    PageHost &host_;
    const replies::LiveContext &ctx_;
    // The page's reads on their way, by request: their bodies.
    QHash<RequestId, QByteArray> waiting_;
    // Reads not answered, to be asked again once the line is quiet, in the order they ended.
    QList<QByteArray> again_;
    // How often each read of this state read has been asked again.
    QHash<QByteArray, int> askedAgain_;
    bool checkPosted_ = false;
    // What is posted to the event loop goes with the page.
    QObject posted_;
};

} // namespace qb::realtime

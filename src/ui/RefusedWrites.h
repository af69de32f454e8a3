#pragma once
// A page's writes followed to their ends (link/Request.h): taken (FB), refused (FA) or not
// answered in time. Once no write of a pass waits, the page names in one message, posted to the
// event loop (the ends arrive in the receive path), the writes the radio refused, those it
// did not answer and those never sent (the line went away, or a silent radio's command was given
// up); each kind may be written again.

#include "link/Request.h"
#include "link/WriteAnswers.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace qb {

class PageHost;
class ReplyDispatch;

class RefusedWrites
{
public:
    using Write = NamedWrite;
    // Called for each write as it ends: taken, refused, or not answered; and once more, taken
    // back, for a write taken that an answer one too many put in doubt.
    using Answered = std::function<void(const Write &write, RequestOutcome outcome)>;

    // What the page's writes set, as the message names them.
    enum class Names { Values, Registers };

    // Follows the ends of requests through the dispatch, under followerName; page names the
    // page's requests. The message says the TRX refused these values (or registers), then
    // names the refused writes, one a line; then those the TRX did not answer, then those never
    // sent.
    RefusedWrites(ReplyDispatch &dispatch, const QString &followerName, Names names,
                  Answered answered = {}, QString page = {});

    // The page has queued frames with these bodies (its step batches did): each is followed by
    // the first request that ends with that body.
    void follow(const QList<Write> &writes);
    // Queues a frame of each body, in order, and follows them.
    void queue(PageHost &host, const QList<Write> &writes);

    // Writes queued whose end has not come yet.
    qsizetype waiting() const { return waiting_.size(); }

private:
    struct Waiting
    {
        Write write;
        RequestId id = 0; // 0: known by its body
    };

    bool onEnd(const RequestEnd &end);
    void sayPass();

    QList<Waiting> waiting_;
    QList<Write> refused_;
    QList<Write> notAnswered_;
    QList<Write> cameLate_;
    QList<Write> answeredLate_;
    QList<Write> notSent_; // the line went away before they went out, or the user stopped them
    bool notSentStopped_ = false;
    // Writes taken lately, which an answer one too many may take back: the newest last.
    QList<Waiting> settled_;
    QList<Write> takenBack_;
    bool takenBackPosted_ = false; // their message waits for the event loop
    bool takeBack(const RequestEnd &end);
    Names names_;
    Answered answered_;
    QString page_;
    // Messages waiting for the event loop go with the page.
    QObject posted_;
};

} // namespace qb

#pragma once
// A page's writes followed to the radio's answers (link/WriteAnswers.h). Once no write of a pass
// waits, the page names the refused ones in one message, posted to the event loop (the answers
// arrive in the receive path).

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
    // Called for each write the radio answered: taken, or refused.
    using Answered = std::function<void(const Write &write, bool refused)>;

    // What the page's writes set, as the message names them.
    enum class Names { Values, Registers };

    // Follows every reply through the dispatch, under followerName. The message says the TRX
    // refused these values (or registers), then names the refused writes, one a line.
    RefusedWrites(ReplyDispatch &dispatch, const QString &followerName, Names names,
                  Answered answered = {});

    // The page has queued frames with these bodies.
    void follow(const QList<Write> &writes);
    // Queues a frame of each body, in order, and follows them.
    void queue(PageHost &host, const QList<Write> &writes);

    // Writes queued whose answer has not come yet.
    qsizetype waiting() const { return answers_.waiting(); }

private:
    void onBody(const QByteArray &body);

    WriteAnswers<Write> answers_;
    QString heading_;
    Answered answered_;
    // Messages waiting for the event loop go with the page.
    QObject posted_;
};

} // namespace qb

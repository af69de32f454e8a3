#pragma once
// The pacing's count of answers lost (link/AnswerPacing.h). However late an answer comes, it is
// never lost count of. A late answer no longer owed is still to come, and from then on every
// request settled by an answer of a shape it has could have taken it in place of its own, and
// passed its own on to the next. An answer one too many (one that no waiting request and no owed
// entry takes) proves such a shift: every request settled since by an answer of its shape ends
// once more, taken back (RequestOutcome::TakenBack), so its value is unread again and its write
// not known to be done; not a read whose own answer was the very frame that came one too many:
// whichever of the two was its own, it read what it shows. While an answer may still come, the
// end of a request settled is held a bound longer (hearsMore), so the answer one too many that
// would follow it comes before the command is said done.
//
//     lost_.lose(owed.frame, owed.read);              // a late answer owed no longer
//     lost_.keepSettled(request, frame, ...);          // every request settled
//     lost_.takeBack(frameOneTooMany, ends_);         // the ends it takes back
//     if (lost_.hearsMore(now)) ...                   // the command is not done yet

#include "link/Request.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace qb {

class LostAnswers
{
public:
    using Millis = qint64;

    // Answers no longer owed that may still come, and requests settled since that an answer
    // one too many takes back, at most: the oldest are forgotten beyond this.
    static constexpr qsizetype kMaxInDoubt = 256;

    // An answer no longer owed that may still come.
    struct Lost
    {
        QByteArray frame;
        bool read = false;
        quint64 since = 0; // the count of requests settled when it was lost
    };

    // The late answer owed to frame (read: a read's) is owed no longer, but may still come.
    void lose(const QByteArray &frame, bool read);
    // A request was settled by answer: kept while an answer may still come, its end held a bound
    // (span: the request's bound now) from the next lineFree.
    void keepSettled(const Request &request, const QByteArray &frame, bool read, bool wantsAnswer,
                     RequestOutcome outcome, const QByteArray &answer, Millis span);
    // frame came one too many: the requests settled since its answer was lost that an answer of
    // its shape could have settled end again, taken back, in ends.
    void takeBack(const QByteArray &frame, QList<RequestEnd> &ends);
    // The line is free now: the end held starts its bound.
    void lineFree(Millis now);
    // A request was settled while an earlier answer may still come: until its bound has passed
    // again since the last lineFree, the answer one too many that would follow it may come.
    bool hearsMore(Millis now) const;
    // No end is held any longer.
    void hearNoMore();
    // Nothing said before the line went is answered on a line that comes back.
    void clear();

    // The answers lost, the oldest first.
    qsizetype size() const { return lost_.size(); }
    bool isEmpty() const { return lost_.isEmpty(); }
    QList<Lost>::const_iterator cbegin() const { return lost_.cbegin(); }
    QList<Lost>::const_iterator cend() const { return lost_.cend(); }

private:
    // A request settled while an answer was lost.
    struct Settled
    {
        Request request;
        QByteArray frame;
        bool read = false;
        RequestOutcome outcome = RequestOutcome::Answered;
        quint64 number = 0;
        QByteArray answer; // the frame that settled it
    };

    QList<Lost> lost_;
    QList<Settled> settled_;
    quint64 settledCount_ = 0;
    // A request settled while an answer was lost: its bound, counted from the next lineFree.
    Millis heldSpan_ = 0;
    std::optional<Millis> heldUntil_;
};

} // namespace qb

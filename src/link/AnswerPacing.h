#pragma once
// Keeping the send queue to the pace of the CI-V line. On the one-wire line the radio answers
// only when the line is free, and a frame that starts while its answer is still on the line
// collides with it: the answer is cut and the radio drops the frame. So the next frame waits
// until the frame before it has had its answer: FB, FA or the data frame of that command. A
// frame the radio never answers (the 00 and 01 transceive sets) waits only for its own echo.
// When neither comes, the wait ends after a bound, and the request counts as unanswered: the
// line's time for the frame and the longest answer at the baud rate, and what this radio has
// been seen to need beyond it (AnswerPace, learned from answers that can be nothing but their
// own request's, late ones too), never less than kLeewayMs.
//
// An answer is told apart by its addresses and command: it goes from the radio (70) to the
// controller (00) and is FB, FA, or begins with the whole request body (a read is answered with
// its own command, sub-command and address bytes followed by the data). The radio's transceive
// reports of a turned dial also go to 00, but as commands 00 and 01, which no awaited request
// carries, so a report is never taken for an answer. The controller's own frames come back as
// echoes, addressed to the radio.
//
//     AnswerPacing pacing;
//     pacing.sent(frame, 19200, now);       // as the frame goes on the line
//     pacing.received(frameFromLine, now);  // every whole frame the line returns
//     if (pacing.lineFree(now)) ...         // the next frame may go
//     pacing.takeUnanswered();              // requests given up since the last call
//     pacing.takeEnds();                    // how the requests sent ended, in order
//
// Every frame sent ends once: answered (FB, its data, or for a frame the radio never answers,
// its echo or its bound), refused (FA), or not answered (its bound passed, a later request's
// answer came first, or the line went away).
//
// A bound that passes while nothing at all has come from the radio since the request went says
// nothing of the request: a radio busy with its own work, an adapter or a router holds every
// answer for a while and then gives them all, and a radio switched off looks the same at first.
// So the request is held: it stays on the line, and nothing but what goes first (an unkey) and
// the link's own ask of the radio (link/SilenceWatch.h) follows it, until the radio says
// anything. Its own answer then ends it, however late; an answer to a later frame (the ask's)
// ends it not answered, as the radio passed it over. Only when nothing has come for kSilenceMs
// beyond the line's time is it given up as the radio's silence (RequestEnd::radioSilent).
//
// CI-V carries no request numbers, so an answer is told from another only by its shape and its
// time. A request given up at its bound may still be answered later: it stays behind as a late
// answer owed (kLateAnswerMs long). While one is owed, a frame it could take is the late answer,
// not the answer of a newer request of the same shape (the same read, or FB or FA after a write):
// it is taken by nobody, and the newer request is in doubt. A request in doubt takes nothing
// more; at its bound it is asked again once the line is quiet (no late answer owed), and a
// second doubt ends it as not answered, saying so (RequestEnd::cameLate). A read whose two
// frames agree is answered by them: whichever was its own, it says the same.
//
// A read put in doubt by an FA (the late answer owed an unkey try the radio ignored and passed
// over could be it) is asked again before the unkey's next try, so that no new answer owed by a
// try comes between its askings (the clients' turns that waited as an asking became due go
// first, link/SendGates.h: each asking holds the line for its wait). The radio answers a request
// once at most and the askings are the same body: each FA takes one answer owed, and once an FA
// comes while none owed could take it but the read's own earlier askings', the FAs outnumber the
// other answers that were owed, so one at least is the read's: it ends refused. Its data answers it
// likewise. What may still come stays owed. With three tries owed the read is asked four times;
// past kMostAskings it ends in doubt. Waiting until nothing is owed would wait for ever while the
// radio ignores the unkey, whose every try owes an answer.
//
// However late an answer comes, it is never lost count of: a late answer no longer owed is
// still to come, and an answer one too many takes back the requests it may have shifted
// (link/LostAnswers.h).

#include "link/AnswerPace.h"
#include "link/LostAnswers.h"
#include "link/Request.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace qb {

class AnswerPacing
{
public:
    using Millis = qint64;

    // The longest frame the radio answers with: a named memory channel (54 bytes) or a keyer
    // memory (58 bytes), with room to spare.
    static constexpr int kLongestAnswerBytes = 64;
    // What the radio, the serial layers on the way (a USB adapter holds bytes up to 16 ms each
    // way) and a busy system may add before a frame is seen whole. Generous: a request given up
    // too early lets the next frame collide with its answer.
    static constexpr Millis kLeewayMs = AnswerPace::kLeastWaitMs;
    // Frames followed at once, at most: only direct writes made while an answer is due add to
    // the first; the oldest is forgotten beyond this.
    static constexpr qsizetype kMaxAwaited = 64;
    // How long after a request was given up its answer may still come: a radio busy with its
    // own work, or a router that holds frames, answers up to a few seconds late. A frame of its
    // shape that comes meanwhile is never taken for a newer request's answer. Never shorter than
    // the request's own bound (a slow line at a low baud rate, a slow radio's learned wait).
    static constexpr Millis kLateAnswerMs = 2500;
    static_assert(kLateAnswerMs > AnswerPace::kLongestWaitMs,
                  "a late answer stays owed beyond the longest wait for it");
    // Late answers owed at once, at most (a silent radio leaves one a request); the oldest is
    // forgotten beyond this.
    static constexpr qsizetype kMaxOwed = 256;
    // Answers no longer owed that may still come, and requests settled since that an answer
    // one too many takes back, at most: the oldest are forgotten beyond this.
    static constexpr qsizetype kMaxInDoubt = LostAnswers::kMaxInDoubt;
    // How long a radio that says nothing at all is waited for beyond the line's time, before the
    // request it was asked is given up as its silence: longer than any pause of a working radio,
    // an adapter or a router (a few seconds), short enough that a radio switched off is named
    // soon after its last answer.
    static constexpr Millis kSilenceMs = 5000;
    static_assert(kSilenceMs > AnswerPace::kLongestWaitMs,
                  "a radio is slow, not silent, for as long as an answer is waited for");

    // firstWaitMs: how long the answer to the first request is waited for beyond the line's
    // time, before the radio's pace has been seen (AnswerPace). quietWaitMs: how long a request
    // is held while the radio says nothing at all (kSilenceMs); 0 gives it up at its bound, as a
    // request the radio passed over.
    explicit AnswerPacing(Millis firstWaitMs = kLeewayMs, Millis quietWaitMs = kSilenceMs)
        : pace_(firstWaitMs)
        , quietWaitMs_(quietWaitMs)
    {}

    // The frame went on the line now, at baud (a rate of at least 1 bit/s). again: it is a
    // request in doubt asked again (takeAskAgain), which is asked no further.
    void sent(const QByteArray &frame, int baud, Millis now, const Request &request = {},
              bool again = false);
    // A whole frame (FE FE .. FD) from the line: an echo, an answer, a report, or anything else.
    // Answers the request the frame answered (FB, FA or its data), if it answered one. now: when
    // it came, so that its time teaches the radio's pace; without it nothing is learned.
    std::optional<Request> received(const QByteArray &frame,
                                    std::optional<Millis> now = std::nullopt);
    // True when no answer or echo is still due. A frame whose bound has passed by now is given
    // up on the next call (the poll tick after), so that what reached the receive path by the
    // bound has been read first (the link reads what the system holds before that call, while
    // givingUp()); one that wanted an answer counts as unanswered.
    bool lineFree(Millis now);

    // The line is gone: nothing on its way will be answered. Counts the requests among it.
    // lineGone false: the radio fell silent on a line still there; what it was asked may still
    // be answered once it is back, so every answer it owes stays owed until the line is known
    // clear (lineKnownClear), now the time.
    void giveUpAll(bool lineGone = true, Millis now = 0);

    // False from a request given up as the radio's silence on: the radio may have been only
    // busy, and answer all it was asked once it is back, whenever that is. An answer of it could
    // be taken for a new request's: nothing but a probe (sentProbe) and an unkey goes until the
    // line is known clear again. (A request given up at its bound while the radio answered others
    // owes its late answer only a while, and a new request that could take it is in doubt.)
    // A read whose answer can only be
    // its own, asked after everything the radio owes, tells: the radio answers in the order it
    // was asked, so once that answer is in, what it owed from before is in or never comes.
    bool lineKnownClear() const { return !lineUnclear_; }
    // Whether frame, a read, is a probe of the line now: no answer owed, lost or awaited could be
    // taken for its answer (lost: also the answers no longer owed that may still come).
    bool probes(const QByteArray &frame, bool lost = true) const;
    // The probe went on the line now: it takes only its own data, never FA, which could be an
    // answer owed; answered, the line is known clear.
    void sentProbe(const QByteArray &frame, int baud, Millis now, const Request &request);

    // A request in doubt to ask again before anything else goes, once lineFree has said the
    // line is free: no late answer is owed any longer.
    struct Again
    {
        QByteArray frame;
        Request request;
        // A read put in doubt by an FA: asked again first, an FA no other answer owed could be
        // ends it refused.
        bool refusedOnce = false;
        int askings = 1; // how many times it was asked so far
    };
    // How many times a read an FA put in doubt is asked at most: more than the unkey's tries that
    // may owe an answer at once.
    static constexpr int kMostAskings = 6;
    std::optional<Again> takeAskAgain();
    // The request to ask again is a read an FA put in doubt: it goes now, before an unkey's next
    // try, whose ignored answer would owe one more FA (SendGates lets the clients' turns that
    // waited go first).
    bool asksAgainFirst() const;

    // Frames whose answer or echo is still awaited, and requests in doubt still to be asked
    // again.
    qsizetype awaiting() const { return awaited_.size() + again_.size(); }
    // Nothing is awaited, and a request to ask again owes nothing to a late answer: the next
    // frame may go as soon as lineFree is asked.
    bool nextMayGo() const
    {
        return awaited_.isEmpty() && (again_.isEmpty() || owed_.isEmpty() || asksAgainFirst());
    }
    // No frame is on the line that the radio may still answer at its pace: nothing sent waits
    // for its answer or echo, or only requests held while the radio says nothing.
    bool lineQuiet() const;
    // Requests are held: their bounds passed with nothing at all from the radio since they went,
    // and nothing else is awaited.
    bool holding() const { return !awaited_.isEmpty() && lineQuiet(); }
    // The oldest request on the line is held and the radio has said nothing since it went: what
    // follows it (the link's ask) waits on the radio too.
    bool radioHolds() const
    {
        return !awaited_.isEmpty() && awaited_.first().held &&
               heard_ == awaited_.first().heardWhenSent;
    }
    // Whether an answer to frame could be taken for one to a frame awaited (the same read, or
    // one whose body begins the other's), but those of the request `besides`.
    bool awaitsLike(const QByteArray &frame, RequestId besides) const;
    // The requests of the command held are given up at their bounds, as any other: the user
    // stopped it and waits for no silence. So is the request `ask` (the link's ask about them),
    // whose silence would otherwise stand for theirs.
    void stopHolding(CommandId command, RequestId ask = 0);
    // A frame of the command is still awaited, or a request of it is to be asked again.
    bool awaits(CommandId command) const;
    // Late answers still owed by requests given up.
    qsizetype owed() const { return owed_.size(); }
    // Whether the request given up still owes its late answer.
    bool owes(RequestId id) const;
    // Whether the late answer the request given up owed has come, one nothing waiting could
    // take (asked once: the answer is forgotten).
    bool takeCameLate(RequestId id);
    // Whether the next lineFree gives a frame up: its bound had passed at the last one.
    bool givingUp() const;
    // When lineFree may next find the line free without an answer: the earliest bound of a frame
    // on the line (at once for one found past it), or the end of the late answer a request to ask
    // again waits on. Nothing while only requests held for the radio's silence are on the line:
    // the radio's word ends them.
    std::optional<Millis> nextBound() const;
    // A request was settled while an earlier answer may still come: until its bound has passed
    // again since the last lineFree, the answer one too many that would follow it may come.
    bool hearsMore(Millis now) const { return lost_.hearsMore(now); }
    // Answers no longer owed that may still come.
    qsizetype lost() const { return lost_.size(); }
    // Requests given up without an answer since the last takeUnanswered.
    int unanswered() const { return unanswered_; }
    int takeUnanswered();
    // The requests that ended since the last call, in the order they ended.
    QList<RequestEnd> takeEnds();

    // Whether the radio answers this frame at all: not the transceive sets 00 and 01, and not
    // what is no frame to the radio.
    static bool expectsAnswer(const QByteArray &frame);
    // Whether frame, as received, is the radio's answer to request.
    static bool answers(const QByteArray &request, const QByteArray &frame);
    // Whether frame is one of the radio's transceive reports (a dial turned: commands 00 and 01
    // from the radio), which answer no request.
    static bool isReport(const QByteArray &frame);
    // Whether frame is the echo of a controller's frame: from this program's address to the
    // radio's.
    static bool isEcho(const QByteArray &frame);
    // Whether frame is one this program takes at all: the radio's to this program, or an echo.
    // Other devices on the CI-V bus talk to each other past it.
    static bool isOurs(const QByteArray &frame);
    // The least the frame is waited for at baud: its own bytes and, when it is answered, the
    // longest answer, ten bits a byte, and the leeway; whole milliseconds, rounded up.
    static Millis bound(const QByteArray &frame, int baud);
    // The longest the frame would be waited for if sent now: its line time and, when it is
    // answered, what this radio has been seen to need (bound() at the least).
    Millis boundNow(const QByteArray &frame, int baud) const;
    // What has been learned of the radio's pace.
    const AnswerPace &pace() const { return pace_; }
    // Whether frame, as received, answers request; read: the request is a read (answered with
    // data or FA, never FB).
    static bool takes(const QByteArray &request, bool read, const QByteArray &frame);

private:
    struct Awaited
    {
        QByteArray frame;
        Request request;
        Millis sentAt = 0;
        int baud = 1;
        bool wantsAnswer = false;
        bool read = false; // answered with data or FA, never FB (isReadRequest)
        bool echoed = false;
        bool overdue = false;   // its bound had passed at the last lineFree
        QByteArray cameInstead; // a body from the radio that answered nothing meanwhile
        bool again = false;     // asked again after a doubt
        // Its bound passed with nothing from the radio since it went: it waits on (the radio's
        // frames counted when it went tell).
        bool held = false;
        bool mayHold = true;
        quint64 heardWhenSent = 0;
        // A frame of its shape came while an earlier request owed a late answer: which was whose
        // cannot be told, so it takes nothing more.
        bool inDoubt = false;
        // Two such frames came: the late answer and its own are both in, none is owed.
        bool doubtSettled = false;
        QByteArray doubtFrame;   // the first of them
        RequestId doubtOver = 0; // the request given up whose late answer it could have been
        bool probe = false;      // sentProbe: answered by its data alone
        // A read whose doubt came with an FA; asked again (again), its first asking's did
        // (Again::refusedOnce), and it was asked askings times.
        bool refusedOnce = false;
        int askings = 1;
    };
    // A late answer a request given up may still send.
    struct Owed
    {
        QByteArray frame;
        bool read = false;
        Millis until = 0;
        Millis sentAt = 0;
        int baud = 1;
        // Its answer, when it comes, can be nothing but its own: it was not in doubt nor asked
        // again.
        bool measurable = false;
        RequestId id = 0;
        // Given up in doubt over this request's late answer: the frame that comes for it is the
        // second of the two, and that request's answer came, late.
        RequestId doubtOver = 0;
        // Owed by a request given up as the radio's silence: the radio may answer it whenever it
        // is back, and answers it before the probe that shows the line clear, which ends it.
        bool untilClear = false;
    };

    // The steps of received, in the order a frame from the radio meets them.
    // An echo: the frame it echoes has left the line.
    void echoed(const QByteArray &frame);
    // The first request awaited that the frame answers, not in doubt; -1 for none.
    qsizetype firstTaking(const QByteArray &frame) const;
    // The frame could be the late answer owed at owedIndex: taken for it (the request awaited at
    // answering, if any, is in doubt), unless it settles a read asked again.
    std::optional<Request> takenAsOwed(qsizetype owedIndex, qsizetype answering,
                                       const QByteArray &frame, std::optional<Millis> now);
    // The frame answers the request awaited at answering, and nothing owed could be it.
    std::optional<Request> answeredInTime(qsizetype answering, const QByteArray &frame,
                                          std::optional<Millis> now);
    // The request in doubt the frame could answer, its doubt not settled; -1 for none.
    qsizetype inDoubtTaking(const QByteArray &frame) const;
    // The second frame for the request in doubt at index: both it and the late answer came.
    std::optional<Request> secondOfDoubt(qsizetype index, const QByteArray &frame,
                                         std::optional<Millis> now);
    // The frame answers nothing waiting or owed: said with the request it came in place of, and
    // an answer one too many takes back what it may have shifted.
    void cameUnasked(const QByteArray &frame);
    // The late answer of the request given up came (takeCameLate).
    void cameLate(RequestId id);

    void settle(qsizetype index, RequestOutcome outcome, const QByteArray &answer,
                std::optional<Millis> now);
    // Whether frame, which an answer owed could be, is the answer of the read awaited at index
    // asked again first (asksAgainFirst): nothing owed but its own earlier askings' could be it.
    bool refusalSettles(qsizetype index, const QByteArray &frame) const;
    using Lost = LostAnswers::Lost;
    void lose(const Owed &owed) { lost_.lose(owed.frame, owed.read); }
    // giveUpAll for a radio fallen silent.
    void giveUpSilent(Millis now);
    // Gives up the frames found overdue; lineGone: none is asked again.
    void expire(Millis now, bool lineGone = false);
    void end(const Awaited &awaited, RequestOutcome outcome, bool cameLate = false,
             bool radioSilent = false);
    void owe(const Awaited &awaited, Millis now);
    // Owed by a request the radio fell silent at: nobody's end waits on it. Once the batch is
    // given up for the silence (giveUpAll), the line is not known clear until a probe is
    // answered.
    void oweUntilClear(const Awaited &awaited, Millis now);
    Millis deadline(const Awaited &awaited) const;
    // When a request held is given up as the radio's silence.
    Millis silenceDeadline(const Awaited &awaited) const;
    // An answer that can be nothing but the request's own came now: its time beyond the line's
    // teaches the radio's pace.
    void learn(Millis sentAt, int baud, const QByteArray &request, const QByteArray &answer,
               Millis now);

    QList<Awaited> awaited_;
    // Frames the radio sent (answers, reports, anything to this program), counted.
    quint64 heard_ = 0;
    QList<Owed> owed_;
    // Requests given up whose late answer came since (takeCameLate), the oldest first.
    QList<RequestId> cameLate_;
    QList<Again> again_;
    // The read an FA put in doubt taken last by takeAskAgain, not yet sent (asksAgainFirst).
    std::optional<Again> askedFirst_;
    QList<RequestEnd> ends_;
    int unanswered_ = 0;
    // Answers no longer owed that may still come, and the requests settled since.
    LostAnswers lost_;
    AnswerPace pace_;
    Millis quietWaitMs_ = kSilenceMs;
    // Answers of requests given up may still come, which no new request may take: only a probe
    // goes until one is answered.
    bool lineUnclear_ = false;
};

} // namespace qb

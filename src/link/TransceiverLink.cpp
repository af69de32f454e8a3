// The link's frames: sent through the poll tick and its queue, the requests' ends handed to
// the pages, and the radio's answers taken in on both receive paths. The line itself is in
// TransceiverLinkLine.cpp, the user's commands in TransceiverLinkCommands.cpp.
#include "link/TransceiverLink.h"

#include "link/Codecs.h"
#include "link/LinkScopes.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace qb {

TransceiverLink::TransceiverLink(LinkHost &host, QObject *parent)
    : QObject(parent)
    , host_(host)
{
    paceClock_.start();
    nowMs_ = [this] { return paceClock_.elapsed(); };
    boundWake_ = new QTimer(this);
    boundWake_->setSingleShot(true);
    connect(boundWake_, &QTimer::timeout, this, &TransceiverLink::serveSoon);
    const auto wanted = [this] { return host_.realTimeShown() || (lineWanted_ && lineWanted_()); };
    lineReturn_.setWanted(wanted);
    routerCalls_.setWanted(wanted);
}

TransceiverLink::~TransceiverLink() = default;

bool TransceiverLink::linkCanCarryFrames() const
{
    LinkHost &host = host_;
    return host.UseMKforTRX() ? host.IPCRouter().IsConnected() : host.PortIsOpen();
}

LineBytes TransceiverLink::straightToLine(const TrxFrame &frame) const
{
    LinkHost &host = host_;
    if (!linkCanCarryFrames())
        return {};
    if (host.UseMKforTRX()) {
        const std::optional<QByteArray> message = routerMessage(sendToTrxText(frame));
        return message ? LineBytes{host.IPCRouter().descriptor(), *message} : LineBytes{};
    }
    return {host.TX().descriptor(), frame};
}

// ---- Sending ----------------------------------------------------------------------------

void TransceiverLink::WriteToTX(const TrxFrame &frame, const Request &request)
{
    write(frame, request, false);
}

void TransceiverLink::write(const TrxFrame &frame, const Request &request, bool again)
{
    bool written = false;
    if (host_.UseMKforTRX()) {
        const std::optional<QByteArray> message = routerMessage(sendToTrxText(frame));
        if (!message) {
            host_.message(LinkWords::kCommandTooLong);
        } else {
            RouterSocket &router = host_.IPCRouter();
            written = router.IsConnected() && router.Write(*message) > 0;
        }
    } else {
        written = host_.TX().Write(frame) > 0;
    }
    if (written) {
        gates_.keyedHold().key().sent(request.id, requestBody(frame));
        if (request.id == SilenceWatch::kProbeId)
            pacing_.sentProbe(frame, lineBaud(), nowMs_(), request);
        else
            pacing_.sent(frame, lineBaud(), nowMs_(), request, again);
        dispatch_.frameSent(replyBody(frame));
        if (again || request.askedAgain || SilenceWatch::own(request) ||
            request.id == KeyedHold::kAskId) {
            if (ownFrames_.size() >= kOwnFramesKept)
                ownFrames_.removeFirst();
            ownFrames_.append(frame);
        }
        return;
    }
    // Never on the line: the request ends here.
    const RequestEnd end{request, frame, RequestOutcome::NotAnswered, {}, false, true};
    if (request.id != 0 && !silence_.ended(end))
        deliverEnd(end);
}

int TransceiverLink::lineBaud()
{
    const QList<int> &rates = SerialLink::baudRates();
    const int position = host_.UseMKforTRX() ? routerBaud_ : host_.TX().Baud();
    return rates.value(position, rates.at(kDefaultRouterBaud));
}

void TransceiverLink::TimerPoll_Action()
{
    pollTick(Turn::Tick);
}

void TransceiverLink::serveSoon()
{
    if (std::exchange(servePosted_, true))
        return;
    QTimer::singleShot(0, this, [this] {
        servePosted_ = false;
        pollTick(tickOwed_ ? Turn::KeptTick : Turn::LineFree);
    });
}

void TransceiverLink::wakeAtBound()
{
    boundWake_->stop();
    if (!toSend_.untimedWaiting() || !linkCanCarryFrames())
        return;
    // Nothing on the line (a frame that never went): the next goes at once.
    if (pacing_.nextMayGo()) {
        serveSoon();
        return;
    }
    // A frame put first goes as soon as the radio holds what is on the line.
    const std::optional<qint64> bound = toSend_.firstWaiting() > 0 && pacing_.lineQuiet()
                                            ? std::optional<qint64>(nowMs_())
                                            : pacing_.nextBound();
    if (!bound)
        return;
    // A millisecond past it: the bound counts as passed once it is behind.
    boundWake_->start(int(std::clamp<qint64>(*bound - nowMs_() + 1, 0, kSilenceMs)));
}

void TransceiverLink::pollTick(Turn turn)
{
    pollTickOnce(turn);
    wakeAtBound();
}

void TransceiverLink::pollTickOnce(Turn turn)
{
    routerCalls_.pollTick();
    if (!linkCanCarryFrames()) {
        endWithoutLine();
        return;
    }
    // What reached the system by now is read before a frame is given up: after a busy spell the
    // tick can run before the port's notifier, and an answer that came in time must count.
    if (pacing_.givingUp()) {
        if (host_.UseMKforTRX())
            IPCRouter_DataAvailable();
        else
            TX_DataAvailable();
    }
    // A frame started while the radio's answer to the one before is still due would collide
    // with it on the line: the tick is skipped. The first tick skipped is kept and taken up as
    // soon as the answer is in, so the wait costs no more than the line's own time; ticks still
    // send one frame each at most.
    const bool free = pacing_.lineFree(nowMs_());
    deliverEnds();
    if (givenUpAsSilent())
        return;
    // A frame put first (an unkey) waits only for the line, not for a late answer still owed
    // nor for a radio that says nothing: if the answer it gets could be the late one, it is in
    // doubt and asked again as any other.
    if (!free && !(toSend_.firstWaiting() > 0 && pacing_.lineQuiet())) {
        waitForTheLine(turn);
        return;
    }
    // The tick is taken up now, whatever goes.
    if (turn != Turn::LineFree)
        tickOwed_ = false;
    // The line is not known clear: a probe goes first, and the window's frame after it, at once.
    if (gates_.probeDue()) {
        tickOwed_ = tickOwed_ || turn != Turn::LineFree;
        gates_.probe();
        return;
    }
    // The clients' turns that waited as it became due go first, one each (SendGates).
    const bool turnFirst = gates_.turnBeforeAsking();
    if (askAgainFirst(turnFirst))
        return;
    if (settleStops())
        return;
    // A place kept first: its frames wait on the radio's answer, and what was queued after
    // them must not pass them.
    if (toSend_.held())
        return;
    sendNext(turn, turnFirst);
}

void TransceiverLink::endWithoutLine()
{
    // Frames queued while the line is not there are not kept for later: each ends now as not
    // answered, and the user is told what was not done. A batch that had sent frames before lost
    // its line under it.
    if (!toSend_.isEmpty() || pacing_.awaiting() > 0 || !owingEnds_.isEmpty())
        endEverything(LinkWords::lineEnded(batchRunning_, host_.UseMKforTRX()));
}

void TransceiverLink::waitForTheLine(Turn turn)
{
    // The strip says so once the radio holds what it was asked.
    if (pacing_.radioHolds() != shownProgress_.radioHolds)
        showProgress();
    // A radio that holds the requests on the line is asked for what it answered before: one
    // that passed a request over answers at once.
    const auto taken = [this](const TrxFrame &ask) {
        return pacing_.awaitsLike(ask, SilenceWatch::kAskId);
    };
    if (const std::optional<TrxFrame> ask =
            silence_.askDue(batchRunning_ && pacing_.holding(), nowMs_(), taken)) {
        write(*ask, SilenceWatch::askRequest(), false);
        return;
    }
    // The tick is kept for the window's next frame, taken up as soon as the line is free.
    tickOwed_ = tickOwed_ || turn == Turn::Tick;
}

bool TransceiverLink::askAgainFirst(bool turnFirst)
{
    // A request whose answer could not be told from a late one goes again before anything
    // queued after it: what follows may change what it reads (a mode selection). A read an FA
    // put in doubt goes before even an unkey's next try, at one read's cost: each try the radio
    // ignores owes one more answer an FA could be, and the read's FAs would never outnumber
    // them while the radio ignores the unkey.
    const std::optional<AnswerPacing::Again> again =
        turnFirst || (toSend_.firstWaiting() > 0 && !pacing_.asksAgainFirst())
            ? std::nullopt
            : pacing_.takeAskAgain();
    if (!again)
        return false;
    // A stopped command asks nothing again, nor one whose asker may no longer send it (a client
    // answered already): the request ends in the doubt it was in.
    if (stoppedCommands_.contains(again->request.command) ||
        !dispatch_.mayGo(again->request, requestBody(again->frame))) {
        deliverEnd({again->request, again->frame, RequestOutcome::NotAnswered, {}, true});
        showProgress();
        return true;
    }
    batchGoesOn();
    write(again->frame, again->request, true);
    return true;
}

bool TransceiverLink::settleStops()
{
    // What a stopped command's answers queued since goes no further.
    dropStopped();
    showProgress();
    if (!stopWhy_.isEmpty() && !toSend_.isEmpty() && stopDone()) {
        reportStop();
        showProgress();
    }
    if (!toSend_.isEmpty())
        return false;
    // An answer one too many may still follow the last request settled: the command is not
    // done until it has had its time.
    if (!pacing_.hearsMore(nowMs_()) && owingEnds_.isEmpty()) {
        if (!stopWhy_.isEmpty())
            reportStop();
        else
            reportUnanswered();
        // A stopped command's strip stood until now.
        showProgress();
    }
    return true;
}

void TransceiverLink::sendNext(Turn turn, bool turnFirst)
{
    // The window's frames go at its ticks; between them the line carries what goes without one.
    const bool ticked = turn != Turn::LineFree;
    // Nothing of the window moves a keyed radio: its frame waits, the other lanes go on.
    const bool keyHolds = gates_.waitsForUnkey(ticked);
    // A key waiting goes once the radio is back where the command found it.
    const bool putBackFirst =
        !keyHolds && toSend_.firstWaiting() == 0 && gates_.keyedHold().putBackDue(toSend_);
    if ((!ticked || keyHolds) && !toSend_.untimedWaiting() && !putBackFirst)
        return;
    // The counter counts the window's own frames: an unkey or a client's request is no part
    // of its batch.
    const qsizetype windowWaiting = toSend_.size();
    // Off the queue before it is written: a tick that runs while a message box of the write is
    // open must find the next frame, not this one again.
    const SendQueue::Queued next = turnFirst             ? toSend_.takeTurnQueued()
                                   : putBackFirst        ? toSend_.takeWindowFirst()
                                   : ticked && !keyHolds ? toSend_.takeFirstQueued()
                                                         : toSend_.takeUntimedQueued();
    const bool windows = toSend_.size() < windowWaiting;
    // A frame queued on what the radio was then, which it is no longer: it ends unsent, and what
    // waits goes in its place at once, the tick it took kept for the window's.
    if (!windows && !dispatch_.mayGo(next.request, requestBody(next.frame))) {
        tickOwed_ = tickOwed_ || ticked;
        endUnsent(next, Unsent::Gated);
        showProgress();
        serveSoon();
        return;
    }
    if (windows) {
        host_.setStaticCount(QString::number(toSend_.size()));
        gates_.keyedHold().taken(next);
        if (next.request.id != 0)
            windowsOnLine_.insert(next.request.id);
    }
    // A client's frame took the window's tick by turn: the tick is kept for the window's frame,
    // which goes at its turn (SendQueue::windowsTurn), as soon as the line is free for it.
    tickOwed_ = ticked && !windows && !keyHolds && toSend_.size() > 0;
    command_.taken(next.request, nowMs_());
    batchGoesOn();
    WriteToTX(next.frame, next.request);
    showProgress();
    // The window's last frame went: the batch's end is heard (not on the live page, whose reads
    // go on all the time), and the count shows nothing, as whenever nothing waits.
    if (windows && host_.StaticCount() == QLatin1String("0")) {
        if (!host_.realTimeShown())
            host_.beep();
        host_.setStaticCount(QString());
    }
}

void TransceiverLink::batchGoesOn()
{
    if (!std::exchange(batchRunning_, true))
        silence_.batchBegins();
}

bool TransceiverLink::givenUpAsSilent()
{
    // The silence is the running batch's: a batch that ended silent says nothing of the next.
    if (!batchRunning_ || !silence_.silent() ||
        (toSend_.isEmpty() && pacing_.awaiting() == 0 && owingEnds_.isEmpty()))
        return false;
    const QString words = silenceWords();
    silence_.restart();
    const bool said = std::exchange(silenceSaid_, true);
    endEverything(said && host_.realTimeShown() ? QString() : words, false);
    return true;
}

QString TransceiverLink::silenceWords()
{
    if (silence_.heardInBatch() && silence_.firstGivenUp()) {
        const RequestEnd &first = *silence_.firstGivenUp();
        const QString request = describeRequest(first.request.purpose, first.frame);
        const QString at = command_.running(true) && first.request.command == command_.id()
                               ? QStringLiteral("\"%1\" (%2)").arg(command_.name(), request)
                               : request;
        return LinkWords::kRadioStopped.arg(at);
    }
    return LinkWords::radioSilent(host_.UseMKforTRX(), lineBaud());
}

void TransceiverLink::deliverEnds()
{
    // In the order they ended: one still owing holds back none after it but its own. Silence is
    // counted as a request is given up, not as its words are said.
    QList<std::pair<RequestEnd, quint64>> ends = std::exchange(owingEnds_, {});
    for (const RequestEnd &end : pacing_.takeEnds()) {
        // The watch's own ask is nobody else's, nor the link's read of the transmit state.
        if (end.request.id == KeyedHold::kAskId)
            continue;
        if (!silence_.ended(end))
            ends.append({end, answersTaken_});
    }
    for (auto &[end, answersThen] : ends) {
        // A read's, and a write of the user's command that its page names (answered late, or
        // not at all): not a selection the frames after it are read or written under, nor a
        // client's write, whose next frames wait on its end.
        const bool mayWait = isReadRequest(end.frame) ||
                             (end.request.command != 0 && !end.request.purpose.leadsNext);
        if (end.outcome == RequestOutcome::NotAnswered && !end.neverSent && !end.cameLate &&
            mayWait) {
            end.answeredLate = end.answeredLate || pacing_.takeCameLate(end.request.id);
            if (!end.answeredLate && pacing_.owes(end.request.id)) {
                owingEnds_.append({end, answersThen});
                continue;
            }
            end.othersAnsweredSince = answersTaken_ != answersThen;
        }
        deliverEnd(end);
    }
}

void TransceiverLink::deliverEnd(const RequestEnd &end)
{
    windowsOnLine_.remove(end.request.id);
    gates_.keyedHold().key().ended(end);
    command_.ended(end);
    bool named = false;
    {
        const QueueingFor command(toSend_, end.request.command);
        named = dispatch_.requestEnded(end);
    }
    toSend_.ended(end.request.id);
    // A write taken back that no page names: the radio may not hold what it was sent.
    const bool writeInDoubt = end.outcome == RequestOutcome::TakenBack && !isReadRequest(end.frame);
    if ((end.outcome == RequestOutcome::NotAnswered || writeInDoubt) && !named)
        unanswered_.append(end);
}

bool TransceiverLink::idle() const
{
    return !batchRunning_ && endsPosted_ == 0 && toSend_.isEmpty() && pacing_.awaiting() == 0 &&
           owingEnds_.isEmpty();
}

void TransceiverLink::reportUnanswered(const QString &why)
{
    pacing_.takeUnanswered();
    QList<RequestEnd> requests = std::exchange(unanswered_, {});
    const bool ran = std::exchange(batchRunning_, false);
    // The "Real Time" page reads the radio again and again; a batch of it ends every few
    // hundred milliseconds, and the page shows a silent radio by itself. A write taken back is
    // no silence of its reads: it is named.
    if (host_.realTimeShown() && why.isEmpty())
        requests.removeIf(
            [](const RequestEnd &end) { return end.outcome != RequestOutcome::TakenBack; });
    if (!ran && requests.isEmpty() && why.isEmpty())
        return;
    // After what the pages post of the same ends; the link is not idle until it is said.
    ++endsPosted_;
    QTimer::singleShot(0, this, [this, requests, why] {
        --endsPosted_;
        host_.batchEnded(requests, why);
    });
}

void TransceiverLink::endEverything(const QString &why, bool lineGone)
{
    // A line gone under a client's frames or the unkey alone is no box's: the user sent none
    // of them, the client is told, and the strip says the line and the key.
    const bool anything = lineGone ? toSend_.size() > 0 || !windowsOnLine_.isEmpty()
                                   : !toSend_.isEmpty() || pacing_.awaiting() > 0;
    pacing_.giveUpAll(lineGone, nowMs_());
    deliverEnds();
    command_.placesDropped(toSend_.placedFramesOf(command_.id()));
    for (const SendQueue::Queued &queued : toSend_.takeAll()) {
        command_.taken(queued.request, nowMs_(), false);
        deliverEnd({queued.request, queued.frame, RequestOutcome::NotAnswered, {}, false, true});
    }
    tickOwed_ = false;
    host_.setStaticCount(QString());
    stopWhy_.clear();
    stopUntold_ = 0;
    showProgress();
    if (lineGone)
        windowsOnLine_.clear();
    reportUnanswered(anything ? why : QString());
}

void TransceiverLink::sendOwn(const TrxFrame &frame, const Request &request)
{
    write(frame, request, false);
}

void TransceiverLink::endKeyed(const SendQueue::Queued &queued)
{
    endUnsent(queued, Unsent::Keyed);
}

// ---- Receiving --------------------------------------------------------------------------

void TransceiverLink::TX_DataAvailable()
{
    // A decoder's message box lets this run again; the outer call reads what came meanwhile,
    // so frames are handled whole and in order.
    if (inSerialReceive_)
        return;
    BusyFlag busy(inSerialReceive_);
    SerialLink &tx = host_.TX();
    for (;;) {
        const QByteArray received = tx.ReadAll();
        if (received.isEmpty())
            break;
        for (const SerialFrameCutter::Frame &frame : serialCutter_.feed(received)) {
            if (frame.accepted)
                acceptFrame(frame.bytes);
            else if (host_.ShowErrors())
                postCommunicationError();
        }
    }
}

void TransceiverLink::TrxInfoFromMK(char byte)
{
    const std::optional<QByteArray> frame = routerCollector_.add(byte);
    if (frame && hasPreamble(*frame))
        acceptFrame(*frame);
}

void TransceiverLink::acceptFrame(const QByteArray &frame)
{
    // A station may have more than one device on its CI-V bus: what they say to each other is
    // neither the radio's word to this program nor an echo of its own, and is passed over
    // without a word.
    if (!AnswerPacing::isOurs(frame))
        return;
    if (!AnswerPacing::isEcho(frame)) {
        silence_.heard();
        silenceSaid_ = false;
    }
    // As it arrives, not when a held reply is shown: the pace is the line's. The request it
    // ends is known before the answer is decoded.
    const std::optional<Request> answered = pacing_.received(frame, nowMs_());
    if (answered)
        ++answersTaken_;
    deliverEnds();
    // The kept tick, or a frame that goes without one, goes as soon as the line is free: from
    // the event loop, as the receive path writes nothing itself.
    if ((tickOwed_ || toSend_.untimedWaiting()) &&
        (pacing_.nextMayGo() || (toSend_.firstWaiting() > 0 && pacing_.lineQuiet())))
        serveSoon();
    // An answer whose request has already ended (given up as not answered, or the line went
    // meanwhile) is no longer anybody's: the page named it unread, and a value arriving now
    // would show as read. Only what a page asked again may take it.
    if (!answered && !AnswerPacing::isEcho(frame) && !AnswerPacing::isReport(frame))
        return;
    const QByteArray body = replyBody(frame);
    const bool echo = AnswerPacing::isEcho(frame);
    // The transmit state, whoever asked for it.
    if (answered && !echo)
        gates_.keyedHold().key().answered(body);
    // The silence watch's ask and the probe were the link's own, and so was its read of the
    // transmit state.
    if (answered && (SilenceWatch::own(*answered) || answered->id == KeyedHold::kAskId))
        return;
    if (host_.breakOnReply() || !heldReplies_.empty() || heldRunning_) {
        // Shown before it is decoded, from the event loop rather than inside the receive path;
        // later replies wait behind it so the order stays.
        if (heldReplies_.size() < kMaxHeldReplies)
            heldReplies_.push_back({body, answered, echo});
        scheduleHeldReply();
        return;
    }
    const QueueingFor command(toSend_, answered ? answered->command : 0);
    dispatch_.dispatch(body, answered, echo);
}

void TransceiverLink::scheduleHeldReply()
{
    if (heldScheduled_ || heldRunning_)
        return;
    heldScheduled_ = true;
    QTimer::singleShot(0, this, &TransceiverLink::releaseHeldReply);
}

void TransceiverLink::releaseHeldReply()
{
    heldScheduled_ = false;
    if (heldReplies_.empty())
        return;
    {
        BusyFlag running(heldRunning_);
        const HeldReply held = heldReplies_.front();
        heldReplies_.pop_front();
        if (host_.breakOnReply())
            host_.message(replyHex(held.body));
        const QueueingFor command(toSend_, held.answered ? held.answered->command : 0);
        dispatch_.dispatch(held.body, held.answered, held.echo);
    }
    if (!heldReplies_.empty())
        scheduleHeldReply();
}

void TransceiverLink::postCommunicationError()
{
    // One box a burst, opened from the event loop: a burst of noise (faults less than
    // kNoiseBurstGapMs apart, also while its box is open) must neither stack boxes nor ask
    // for one OK after another.
    const qint64 now = nowMs_();
    const bool sameBurst =
        lastCommunicationErrorMs_ >= 0 && now - lastCommunicationErrorMs_ < kNoiseBurstGapMs;
    lastCommunicationErrorMs_ = now;
    if (communicationErrorPosted_ || sameBurst)
        return;
    communicationErrorPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        host_.beep();
        host_.message(LinkWords::kCommunicationError);
        communicationErrorPosted_ = false;
    });
}

} // namespace qb

#include "link/TransceiverLink.h"

#include "link/Codecs.h"
#include "link/RouterSocket.h"
#include "link/SerialLink.h"
#include "link/TransceiveOn.h"

#include <QLocale>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace qb {
namespace {

// Sets a flag for the length of a scope, so a handler that a modal box lets run again while it
// is busy can tell.
class BusyFlag
{
public:
    explicit BusyFlag(bool &flag)
        : flag_(flag)
    {
        flag_ = true;
    }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag &) = delete;
    BusyFlag &operator=(const BusyFlag &) = delete;

private:
    bool &flag_;
};

// Frames queued while it lives belong to the command given: what the answer to a request or its
// end sets off is that request's command's.
class QueueingFor
{
public:
    QueueingFor(SendQueue &queue, CommandId command)
        : queue_(queue)
        , before_(queue.command())
    {
        queue_.setCommand(command);
    }
    ~QueueingFor() { queue_.setCommand(before_); }
    QueueingFor(const QueueingFor &) = delete;
    QueueingFor &operator=(const QueueingFor &) = delete;

private:
    SendQueue &queue_;
    CommandId before_;
};

QString errorName(int code)
{
    switch (code) {
    case SerialLink::kAccessDenied:
        return QStringLiteral("AccessDenied");
    case SerialLink::kPortNotFound:
        return QStringLiteral("PortNotFound");
    case SerialLink::kInvalidOptions:
        return QStringLiteral("InvalidOptions");
    default:
        return {};
    }
}

} // namespace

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

bool TransceiverLink::OpenPort()
{
    if (host_.UseMKforTRX()) {
        // The first use of a router connection is the router's port opened: as a serial port's
        // first use opens it.
        if (routerLineOwed_ && host_.IPCRouter().IsConnected()) {
            routerLineOwed_ = false;
            lineMade();
        }
        return true;
    }
    if (host_.PortIsOpen())
        return true;
    openTX(false);
    return host_.PortIsOpen();
}

bool TransceiverLink::OpenPortQuietly()
{
    if (host_.UseMKforTRX() || host_.PortIsOpen())
        return OpenPort();
    return openTXQuietly();
}

void TransceiverLink::lineMade()
{
    // However the line came (the first command, Preferences' Okay, a port opened again after
    // it was lost, a router connection in router mode), the radio is asked for its reports at
    // once, and the end of the ask reaches the pages as every end does: "Setup" shows the On
    // the radio took, and a later write of it keeps the radio reporting.
    if (firstOnLine_)
        firstOnLine_();
    const auto transceiveOn = transceiveOnBody();
    if (!transceiveOn)
        return;
    // What must go first on a new line (an unkey) has its answer, or is given up, before the
    // ask goes: in the window's lane, not beside it, where the ask's FB could be taken for the
    // answer of an unkey the radio has not taken.
    if (toSend_.firstWaiting() > 0) {
        toSend_.append(makeTrxFrame(*transceiveOn));
        return;
    }
    WriteToTX(makeTrxFrame(*transceiveOn));
    if (!host_.UseMKforTRX())
        host_.TX().XmitWait();
}

bool TransceiverLink::openTXQuietly()
{
    SerialLink &tx = host_.TX();
    tx.Close();
    tx.Reset();
    tx.Flush();
    // Every port the link opens is watched for its loss; the control table has no such event.
    connect(&tx, &SerialLink::portLost, this, &TransceiverLink::TX_PortLost, Qt::UniqueConnection);
    if (!tx.Open())
        return false;
    lineReturn_.ended();
    host_.setStaticStatus(kPortOpen);
    host_.setPortIsOpen(true);
    lineMade();
    return true;
}

bool TransceiverLink::openTX(bool withErrorWord)
{
    if (openTXQuietly())
        return true;
    SerialLink &tx = host_.TX();
    const int code = tx.LastErrorCode();
    host_.setPortIsOpen(false);
    host_.setStaticStatus(kPortFailed);
    // A command given with no port chosen: the system's words for it say nothing of what to do.
    host_.message(!withErrorWord && tx.Port() < 0 ? kNoPortChosen
                                                  : openFailureMessage(code, withErrorWord));
    return false;
}

QString TransceiverLink::openFailureMessage(int code, bool withErrorWord)
{
    return kPortFailed + QStringLiteral("\n\n") +
           (withErrorWord ? QStringLiteral("Error ") : QString()) + QString::number(code) +
           QStringLiteral(" -  ") + errorName(code);
}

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
            host_.message(kCommandTooLong);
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
        // Frames queued while the line is not there are not kept for later: each ends now as
        // not answered, and the user is told what was not done. A batch that had sent frames
        // before lost its line under it.
        if (!toSend_.isEmpty() || pacing_.awaiting() > 0 || !owingEnds_.isEmpty())
            endEverything((batchRunning_ ? kLineGone : kLineMissing).arg(lineState()));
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
        // The strip says so once the radio holds what it was asked.
        if (pacing_.radioHolds() != shownProgress_.radioHolds)
            showProgress();
        // A radio that holds the requests on the line is asked for what it answered before:
        // one that passed a request over answers at once.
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
    // A request whose answer could not be told from a late one goes again before anything
    // queued after it: what follows may change what it reads (a mode selection). A read an FA
    // put in doubt goes before even an unkey's next try, at one read's cost: each try the radio
    // ignores owes one more answer an FA could be, and the read's FAs would never outnumber
    // them while the radio ignores the unkey.
    // The clients' turns that waited as it became due go first, one each (SendGates).
    const bool turnFirst = gates_.turnBeforeAsking();
    if (const std::optional<AnswerPacing::Again> again =
            turnFirst || (toSend_.firstWaiting() > 0 && !pacing_.asksAgainFirst())
                ? std::nullopt
                : pacing_.takeAskAgain()) {
        // A stopped command asks nothing again, nor one whose asker may no longer send it (a
        // client answered already): the request ends in the doubt it was in.
        if (stoppedCommands_.contains(again->request.command) ||
            !dispatch_.mayGo(again->request, requestBody(again->frame))) {
            deliverEnd({again->request, again->frame, RequestOutcome::NotAnswered, {}, true});
            showProgress();
            return;
        }
        batchGoesOn();
        write(again->frame, again->request, true);
        return;
    }
    // What a stopped command's answers queued since goes no further.
    dropStopped();
    showProgress();
    if (!stopWhy_.isEmpty() && !toSend_.isEmpty() && stopDone()) {
        reportStop();
        showProgress();
    }
    if (toSend_.isEmpty()) {
        // An answer one too many may still follow the last request settled: the command is
        // not done until it has had its time.
        if (!pacing_.hearsMore(nowMs_()) && owingEnds_.isEmpty()) {
            if (!stopWhy_.isEmpty())
                reportStop();
            else
                reportUnanswered();
            // A stopped command's strip stood until now.
            showProgress();
        }
        return;
    }
    // A place kept first: its frames wait on the radio's answer, and what was queued after
    // them must not pass them.
    if (toSend_.held())
        return;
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
        return kRadioStopped.arg(at);
    }
    if (host_.UseMKforTRX())
        return kRadioSilentRouter;
    return kRadioSilent.arg(QLocale(QLocale::English).toString(lineBaud()));
}

QString TransceiverLink::unansweredMessage(const QStringList &requests)
{
    const qsizetype count = requests.size();
    QString text = count == 1 ? QStringLiteral("1 request was not answered:")
                              : QStringLiteral("%1 requests were not answered:").arg(count);
    // In the order they were sent; the same request again counts on its first line.
    QStringList names;
    QList<int> times;
    for (const QString &request : requests) {
        const qsizetype known = names.indexOf(request);
        if (known >= 0) {
            ++times[known];
        } else {
            names.append(request);
            times.append(1);
        }
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        text += QLatin1Char('\n') + names.at(i);
        if (times.at(i) > 1)
            text += QStringLiteral(" (%1 times)").arg(times.at(i));
    }
    return text;
}

QString TransceiverLink::takenBackMessage(const QStringList &requests)
{
    QStringList names;
    for (const QString &request : requests) {
        if (!names.contains(request))
            names.append(request);
    }
    return kTakenBackWritesHeading + QLatin1Char('\n') + names.join(QLatin1Char('\n'));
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

void TransceiverLink::reportStop()
{
    pacing_.takeUnanswered();
    const QList<RequestEnd> requests = std::exchange(unanswered_, {});
    const QString why = std::exchange(stopWhy_, {});
    stopUntold_ = 0;
    batchRunning_ = false;
    // After what the pages post of the same ends; the link is not idle until it is said.
    ++endsPosted_;
    QTimer::singleShot(0, this, [this, requests, why] {
        --endsPosted_;
        host_.stopSaid(requests, why);
    });
}

bool TransceiverLink::stopDone() const
{
    const CommandId stopped = stopUntold_;
    return stopped != 0 && toSend_.countOf(stopped) == 0 && !toSend_.keepsPlaceOf(stopped) &&
           !pacing_.awaits(stopped) &&
           std::none_of(owingEnds_.cbegin(), owingEnds_.cend(), [stopped](const auto &owing) {
               return owing.first.request.command == stopped;
           });
}

QString TransceiverLink::lineState() const
{
    return host_.UseMKforTRX() ? kRouterDisconnected : kPortClosed;
}

void TransceiverLink::endEverything(const QString &why, bool lineGone)
{
    const bool anything = !toSend_.isEmpty() || pacing_.awaiting() > 0;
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
    reportUnanswered(anything ? why : QString());
}

void TransceiverLink::openCommand(const QString &name, bool ownMove)
{
    if (commandDepth_++ > 0)
        return;
    const CommandId running = command_.id();
    const bool waiting = toSend_.countOf(running) > 0 || toSend_.keepsPlaceOf(running);
    outerCommand_ = toSend_.command();
    queuedAtOpen_ = toSend_.size();
    const CommandId opened = command_.open(name, waiting);
    // Joined to a command that runs, it is that command's, whatever it was given by.
    if (ownMove && opened != running)
        gates_.keyedHold().ownCommand(opened);
    toSend_.setCommand(opened);
}

void TransceiverLink::closeCommand()
{
    if (commandDepth_ == 0 || --commandDepth_ > 0)
        return;
    toSend_.setCommand(outerCommand_);
    // Most events queue nothing (a cell painted, a field typed in): the strip stays as it is.
    if (toSend_.size() != queuedAtOpen_)
        showProgress();
}

void TransceiverLink::stopCommand()
{
    // Only what runs: a press that comes as the last end arrives stops nothing.
    const CommandId running = command_.id();
    if (!command_.running(toSend_.countOf(running) > 0 || toSend_.keepsPlaceOf(running)))
        return;
    const CommandId stopped = command_.stop();
    if (stopped == 0)
        return;
    stoppedCommands_.append(stopped);
    stopWhy_ =
        (gates_.waitingForUnkey() == stopped ? kStoppedKeyed : kStopped).arg(command_.name());
    stopUntold_ = stopped;
    // An action still running queues nothing more of it.
    if (toSend_.command() == stopped)
        toSend_.setCommand(0);
    // A request of it held while the radio says nothing is not waited on for the radio's
    // silence: it ends at its bound, and so does the link's ask about it, whose silence would
    // be said in place of the stop.
    pacing_.stopHolding(stopped, SilenceWatch::kAskId);
    dropStopped();
    // A closing selection it still owed the radio goes as soon as the line is free.
    if (toSend_.untimedWaiting())
        untimedQueued();
    showProgress();
}

void TransceiverLink::dropStopped()
{
    bool dropped = false;
    for (const CommandId stopped : std::as_const(stoppedCommands_)) {
        if (stopped == command_.id())
            command_.placesDropped(toSend_.placedFramesOf(stopped));
        // A command stopped with the radio moved still puts it back: its closing selection goes
        // ahead of everything, as the link's own.
        const bool moved = gates_.keyedHold().takeMoved(stopped);
        for (const SendQueue::Queued &queued : toSend_.takeCommand(stopped)) {
            if (moved && queued.request.purpose.putsBack)
                toSend_.appendFirst(queued.frame);
            dropped = true;
            endUnsent(queued, Unsent::Stopped);
        }
    }
    // The count of frames waiting loses what was dropped: nothing of the window's may go for a
    // long time, and the count would stand as it was.
    if (dropped)
        showWaitingCount();
}

void TransceiverLink::sendOwn(const TrxFrame &frame, const Request &request)
{
    write(frame, request, false);
}

void TransceiverLink::endKeyed(const SendQueue::Queued &queued)
{
    endUnsent(queued, Unsent::Keyed);
}

void TransceiverLink::endUnsent(const SendQueue::Queued &queued, Unsent why)
{
    command_.taken(queued.request, nowMs_(), false);
    RequestEnd end;
    end.request = queued.request;
    end.frame = queued.frame;
    end.outcome = RequestOutcome::NotAnswered;
    end.neverSent = true;
    end.stopped = why == Unsent::Stopped;
    end.keyed = why == Unsent::Keyed;
    deliverEnd(end);
}

void TransceiverLink::showWaitingCount()
{
    host_.setStaticCount(toSend_.size() == 0 ? QString() : QString::number(toSend_.size()));
}

CommandProgress TransceiverLink::commandProgress() const
{
    const CommandId running = command_.id();
    // A place kept stands for the frames its batch will put there: the total is known from the
    // start, and the time left with it.
    const qsizetype waiting = toSend_.countOf(running) + toSend_.placedFramesOf(running);
    CommandProgress progress =
        command_.progress(waiting, nowMs_(), pacing_.pace().learned(), !stopWhy_.isEmpty());
    // Whatever the radio holds, the command's next frame waits behind it.
    progress.radioHolds = progress.total > 0 && pacing_.radioHolds();
    progress.waitsForUnkey = running != 0 && gates_.waitingForUnkey() == running &&
                             !progress.stopped && !progress.name.isEmpty();
    return progress;
}

void TransceiverLink::showProgress()
{
    const CommandProgress progress = commandProgress();
    if (progress == shownProgress_)
        return;
    shownProgress_ = progress;
    host_.showProgress(progress);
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

void TransceiverLink::TX_PortLost()
{
    if (!host_.PortIsOpen())
        return;
    host_.setPortIsOpen(false);
    // Opened again as soon as the device is back, while anything waits for it.
    lineReturn_.lost();
    host_.setStaticStatus(kPortClosed);
    endEverything(kLineGone.arg(kPortClosed));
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
        host_.message(kCommunicationError);
        communicationErrorPosted_ = false;
    });
}

// ---- Router -----------------------------------------------------------------------------

void TransceiverLink::InitMK(int baudIndex, int b, int c, int d)
{
    routerBaud_ = baudIndex;
    StartBramblink();
    const std::optional<QByteArray> message = routerMessage(initTrxPortText(baudIndex, b, c, d));
    if (message) {
        // Kept for every later connection: a router that restarts knows nothing of the port.
        routerInit_ = *message;
        RouterSocket &router = host_.IPCRouter();
        // The router may not be up yet: the set-up then goes out when the socket connects.
        if (router.IsConnected()) {
            router.Write(routerInit_);
            routerInitSent_ = true;
            routerLineOwed_ = host_.UseMKforTRX();
        }
    }
    host_.DoEvents(kInitPumpMs);
}

void TransceiverLink::StartBramblink(const QVariantList &params)
{
    const QString program = qEnvironmentVariable("QUILLBARROW_ROUTER_COMMAND");
    if (program.isEmpty())
        return;
    QStringList arguments;
    for (const QVariant &value : params)
        arguments.append(value.toString());
    QProcess::startDetached(program, arguments);
}

void TransceiverLink::resetRouterReceive()
{
    // Nothing of an unfinished message or frame belongs to the next stream: a frame cut off by
    // a dropped connection would otherwise swallow the first reply of the next one.
    routerParser_ = RouterMessageParser();
    routerCollector_ = RouterFrameCollector();
}

void TransceiverLink::IPCRouter_Connected()
{
    routerCalls_.ended();
    // The strip names the link in use: in serial mode the router socket is not it.
    if (host_.UseMKforTRX())
        host_.setStaticStatus(kRouterConnected);
    resetRouterReceive();
    // Every new connection is set up, unless InitMK already did so on this one (the socket may
    // count as connected before its announcement arrives).
    if (host_.UseMKforTRX() && !routerInit_.isEmpty() && !routerInitSent_) {
        host_.IPCRouter().Write(routerInit_);
        routerInitSent_ = true;
        routerLineOwed_ = true;
    }
    if (host_.UseMKforTRX())
        emit routerConnected();
}

void TransceiverLink::IPCRouter_Error()
{
    if (host_.UseMKforTRX())
        host_.setStaticStatus(kRouterDisconnected);
    resetRouterReceive();
    routerInitSent_ = false;
    routerLineOwed_ = false;
    if (host_.UseMKforTRX())
        endEverything(kLineGone.arg(kRouterDisconnected));
    routerCalls_.socketFailed(host_.UseMKforTRX());
}

void TransceiverLink::IPCRouter_DataAvailable()
{
    if (inRouterReceive_)
        return;
    BusyFlag busy(inRouterReceive_);
    RouterSocket &router = host_.IPCRouter();
    for (;;) {
        const QByteArray received = router.ReadAll();
        if (received.isEmpty())
            break;
        // The radio is on the serial port: whatever comes through the socket is not its reply.
        if (!host_.UseMKforTRX()) {
            resetRouterReceive();
            continue;
        }
        for (const QByteArray &text : routerParser_.feed(received)) {
            if (const std::optional<char> byte = trxByte(text))
                TrxInfoFromMK(*byte);
        }
    }
}

// ---- Port settings ----------------------------------------------------------------------

void TransceiverLink::applyPortSettings(const PortSettings &settings, int portIndex)
{
    // The user's choice from now: a port lost before is no longer opened again by itself, nor
    // a router called again but as the choice says.
    lineReturn_.ended();
    routerCalls_.ended();
    host_.setUseMKforTRX(settings.useMK);
    SerialLink &tx = host_.TX();
    tx.Close();
    if (settings.useMK) {
        // The port is closed now; the flag must say so, or the queue would be written to it.
        if (host_.PortIsOpen()) {
            host_.setPortIsOpen(false);
            host_.setStaticStatus(kPortClosed);
        }
        InitMK(settings.baud, 3, 0, 0);
        // Okay calls the router again: one started since the link went waits at the path. One
        // already connected is the line now, whatever the serial port last said.
        if (!host_.IPCRouter().IsConnected()) {
            host_.IPCRouter().Connect();
        } else {
            host_.setStaticStatus(kRouterConnected);
            // Okay set the router's port up again, as it opens a serial port: the line is made,
            // unless a command (a control port client's) made it while the set-up settled.
            if (std::exchange(routerLineOwed_, false))
                lineMade();
        }
        return;
    }
    // The router set-up belongs to the mode just left.
    routerInit_.clear();
    routerInitSent_ = false;
    routerLineOwed_ = false;
    tx.setPort(portIndex);
    tx.Reset();
    tx.Flush();
    setLineSettings(settings);
    host_.setShowErrors(settings.showErrors);
    host_.setPollPeriod(settings.pollTime);
    openTX(true);
}

void TransceiverLink::setLineSettings(const PortSettings &settings)
{
    SerialLink &tx = host_.TX();
    tx.setBaud(settings.baud);
    tx.setXON(settings.xon);
    tx.setCTS(settings.cts);
    tx.setDTR(settings.dtr);
    tx.setDataTerminalReady(settings.dataTerminalReady);
    tx.setRequestToSend(settings.requestToSend);
}

// ---- Wiring -----------------------------------------------------------------------------

std::span<const TransceiverLink::EventHandler> TransceiverLink::eventHandlers()
{
    static constexpr std::array<EventHandler, 6> handlers = {{
        {"TimerPoll_Action", &TransceiverLink::TimerPoll_Action},
        {"PushStop_Action", &TransceiverLink::PushStop_Action},
        {"TX_DataAvailable", &TransceiverLink::TX_DataAvailable},
        {"IPCRouter_Connected", &TransceiverLink::IPCRouter_Connected},
        {"IPCRouter_Error", &TransceiverLink::IPCRouter_Error},
        {"IPCRouter_DataAvailable", &TransceiverLink::IPCRouter_DataAvailable},
    }};
    return handlers;
}

void TransceiverLink::connectControls()
{
    connect(&host_.TX(), &SerialLink::dataAvailable, this, &TransceiverLink::TX_DataAvailable);
    RouterSocket &router = host_.IPCRouter();
    connect(&router, &RouterSocket::connected, this, &TransceiverLink::IPCRouter_Connected);
    connect(&router, &RouterSocket::error, this, &TransceiverLink::IPCRouter_Error);
    connect(&router, &RouterSocket::dataAvailable, this, &TransceiverLink::IPCRouter_DataAvailable);
}

} // namespace qb

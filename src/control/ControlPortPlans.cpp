#include "control/ControlPortPlans.h"

#include "control/ConnectProbe.h"
#include "control/ControlPortClient.h"
#include "control/ControlPortHeld.h"
#include "control/ControlPortKey.h"
#include "control/ControlPortStatus.h"
#include "control/RigctlLine.h"
#include "control/RigctlReply.h"
#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "replies/VfoSelection.h"
#include "ui/PageHost.h"

#include <QTcpSocket>
#include <QTimer>

#include <utility>
#include <variant>

namespace qb::control {

PortPlans::PortPlans(PageHost &host, PlanHost &port, PortKey &key, HeldValues &held,
                     int faultsInARow)
    : host_(host)
    , port_(port)
    , key_(key)
    , held_(held)
    , faultsInARow_(faultsInARow)
{}

void PortPlans::next(PortClient &client)
{
    // One line a turn: the next waits for the event loop, so that one client's lines never
    // hold up the others'.
    if (client.closing || client.line)
        return;
    if (client.lines.isEmpty() && (!port_.takeLines(client) || client.lines.isEmpty()))
        return;
    client.line = client.lines.takeFirst();
    client.lineNumber = ++lastLine_;
    planLine(client);
}

void PortPlans::planLine(PortClient &client)
{
    const RigLine line = *client.line;
    const bool radioCommand = line.row && line.row->radio && line.refusal == 0;
    if (radioCommand && !openLine(client.id))
        return;
    if (radioCommand && !port_.held().lineUp && waitForLine(client, line))
        return;
    const ProbeTurn turn = client.probe.take(line, port_.radioVfo());
    HeldRadio radio = port_.held();
    if (!radio.lineUp)
        oweUnkeyWithoutLine(line, radio);
    // The line is planned on the VFO its client chose, which goes to the radio ahead of it:
    // what is held is the other VFO's.
    if (turn.selectFirst && *turn.selectFirst != radio.vfo) {
        radio.frequency.reset();
        radio.mode.reset();
        radio.filter.reset();
        radio.widthCode.reset();
        radio.vfo = *turn.selectFirst;
    }
    if (turn.now) {
        RigPlan answered;
        answered.now = *turn.now;
        run(client, answered);
        return;
    }
    // A read of the VFO the client chose, which the radio is not on: the radio visits it.
    if (turn.visit) {
        run(client, planOnOtherVfo(line, radio, *turn.visit));
        return;
    }
    RigPlan plan = planRigLine(line, radio);
    // Hamlib's client, which cannot read the VFO, selects one to reach it and then puts back
    // "the VFO in use" (V currVFO): the VFO the radio was on before that selection goes back.
    if (line.row && line.row->probe == ProbeRole::Chooses && line.refusal == 0) {
        const std::optional<Vfo> vfo = vfoNamed(line.arguments.value(0));
        if (vfo == Vfo::Current && client.vfoBefore && *client.vfoBefore != radio.vfo) {
            plan = RigPlan{};
            plan.bodies = {selectBody(*client.vfoBefore)};
        }
        if (vfo == Vfo::Current)
            client.vfoBefore.reset();
        else if (vfo && !client.vfoBefore)
            client.vfoBefore = port_.radioVfo();
    }
    // Every line the port refuses counts, whatever the reason; any other line starts the count
    // again. The radio's refusal, its silence and a missing line are not the client's fault.
    if (!plan.sends() && refusedByThePort(plan.now)) {
        if (++client.faults >= faultsInARow_) {
            port_.close(client, formatRigReply(line, plan.now));
            return;
        }
    } else if (!line.empty) {
        client.faults = 0;
    }
    if (turn.selectFirst) {
        if (plan.sends())
            plan.bodies.prepend(selectBody(*turn.selectFirst));
        else
            putVfo(*turn.selectFirst);
    }
    run(client, plan);
}

void PortPlans::putVfo(Vfo vfo)
{
    if (!host_.linkCanCarryFrames())
        return;
    const RequestId id =
        host_.queueInTurn(makeTrxFrame(selectBody(vfo)), {kPortPurpose, QStringLiteral("set_vfo")});
    owners_.insert(id, nullptr);
}

bool PortPlans::openLine(quint64 clientId)
{
    // As a page's first command does: the serial port opened (and the radio's transceive
    // switched on), or a router connection's line made, the unkey owed first on it. Without a
    // word when it cannot: the client's answer says so, and however many clients poll, every
    // command tries again; the link tries meanwhile too, while a client asked a moment ago.
    if (!host_.openPortQuietly())
        lineAskedUntil_.setRemainingTime(kLineAskedMs);
    return port_.client(clientId) != nullptr;
}

bool PortPlans::waitForLine(PortClient &client, const RigLine &line)
{
    // A line gone a short while (an adapter pulled and put back, a router restarted) is no
    // failure of the client's command, as it is none through rigctld: the command waits for it
    // within its time, so that a program polling goes on by itself. A key or an unkey is told
    // now: a T 0 is owed all the same and goes first on the line made again; a key planned
    // blind would come after the operator may have moved on.
    HeldRadio radio = port_.held();
    radio.lineUp = true;
    if (planRigLine(line, radio).key != KeyChange::None)
        return false;
    client.awaitingLine = true;
    if (lineAskedUntil_.remainingTime() < kClientWaitMs)
        lineAskedUntil_.setRemainingTime(kClientWaitMs);
    timeLine(client);
    return true;
}

void PortPlans::lineMayHaveChanged()
{
    // Once the link has done with its change, and after the unkey owed went first (PortKey).
    QTimer::singleShot(0, this, [this] {
        if (!host_.linkCanCarryFrames())
            return;
        // By id, in the clients' order: planning may let the event loop run, and a client go.
        QList<quint64> waiting;
        for (const auto &client : port_.clients()) {
            if (client->awaitingLine)
                waiting.append(client->id);
        }
        for (const quint64 id : waiting) {
            PortClient *client = port_.client(id);
            if (!client || !client->awaitingLine || !client->line)
                continue;
            client->awaitingLine = false;
            planLine(*client);
        }
    });
}

void PortPlans::timeLine(PortClient &client)
{
    // The line's time runs from the first time it was planned, over every plan it makes and
    // its wait for the line.
    if (client.timedLine == client.lineNumber)
        return;
    client.timedLine = client.lineNumber;
    QTimer::singleShot(kClientWaitMs, this, [this, id = client.id, line = client.lineNumber] {
        PortClient *timed = port_.client(id);
        if (timed && timed->line && timed->lineNumber == line && timed->unkeyWait == 0)
            overdue(*timed);
    });
}

void PortPlans::oweUnkeyWithoutLine(const RigLine &line, HeldRadio radio)
{
    // The client is told the line is gone, and the radio may transmit all the same: the unkey
    // it asked for is owed, first on the line made again and again until the radio takes it,
    // whatever the client does meanwhile. The line is planned as if it were there, so that
    // every way of saying T 0 counts.
    if (!line.row || !line.row->radio || line.refusal != 0)
        return;
    radio.lineUp = true;
    if (planRigLine(line, radio).key == KeyChange::Off)
        key_.unkeyAsked();
}

void PortPlans::run(PortClient &client, const RigPlan &plan)
{
    client.plan = plan;
    client.waiting.clear();
    client.reads.clear();
    client.replies.clear();
    client.bodiesSent = 0;
    client.unkeyWait = 0;
    client.failure = 0;
    if (!plan.sends()) {
        answer(client, plan.now);
        return;
    }
    if (plan.key == KeyChange::On && !port_.held().lineUp) {
        answer(client, RigOutcome::error(kLineError));
        return;
    }
    // Another client's unkey is owed: the radio may transmit still, and a key now would be cut
    // by the next try, or hold the radio keyed for a client told otherwise.
    if (plan.key == KeyChange::On && key_.holdsBack(client)) {
        answer(client, RigOutcome::error(kUnavailable));
        return;
    }
    timeLine(client);
    sendNextBody(client);
}

void PortPlans::overdue(PortClient &client)
{
    // What of it waits in the queue stays off the line; what is on the line is answered to
    // nobody and not asked again: nothing of a command goes after its client was answered.
    for (const RequestId id : std::as_const(client.waiting)) {
        late_.insert(id);
        owners_.insert(id, nullptr);
    }
    for (const RequestId id : std::as_const(client.reads))
        owners_.remove(id);
    client.waiting.clear();
    client.reads.clear();
    putBackFor(client);
    // One that waited for the line all its time never reached it, even were the line back
    // this moment.
    const bool lineMissing = client.awaitingLine || !host_.linkCanCarryFrames();
    answer(client, RigOutcome::error(lineMissing ? kLineError : kTimedOut));
}

bool PortPlans::waitsForUnkey(const QByteArray &body) const
{
    // The radio answers a write FB, as it answers the unkey, and an unkey try it missed may
    // still answer late: the write's answer could not be told from that, and the write would
    // stay in doubt, holding every client's read up, for as long as the radio ignores the
    // unkey. A write of another client may also move the radio where it transmits for the key's
    // holder. Reads go on: their answers are their own.
    return key_.owesUnkey() && body != transmitBody(0) && !isReadRequest(makeTrxFrame(body));
}

void PortPlans::sendNextBody(PortClient &client)
{
    // One body at a time: the next goes once the radio took the one before, so what a client
    // is answered is what the radio took (a width never set after a mode it refused).
    // Another client's plan has the radio on the transmit VFO: this body waits for it (an unkey
    // never waits).
    const QByteArray &body = client.plan.bodies.at(client.bodiesSent);
    if (visitor_ && visitor_ != &client && body != transmitBody(0))
        return;
    if (client.plan.onTransmitVfo)
        visitor_ = &client;
    ++client.bodiesSent;
    if (body == transmitBody(0)) {
        waitForUnkey(client);
        return;
    }
    // A plan's bodies go as one (a mode, then its width): no frame of the window between them.
    const RequestPurpose purpose{
        .page = kPortPurpose,
        .item = client.plan.onOtherVfo      ? replies::kOtherVfoItem
                : client.plan.onTransmitVfo ? replies::kTransmitVfoItem
                                            : QString::fromLatin1(client.line->row->longName),
        .leadsNext = client.bodiesSent < client.plan.bodies.size() || client.plan.leadsOn,
        .followsLead = client.leading};
    client.leading = purpose.leadsNext;
    const RequestId id = host_.queueInTurn(makeTrxFrame(body), purpose);
    // Held from now: whatever becomes of its answer, the radio may transmit.
    if (body == transmitBody(1))
        key_.keyedBy(client, id);
    client.waiting.insert(id);
    owners_.insert(id, &client);
    port_.queued(client, id);
}

void PortPlans::waitForUnkey(PortClient &client)
{
    // The unkey goes first and again until the radio takes one, whoever else asked for it
    // (PortKey); the client is answered what became of it, as rigctld answers once its tries are
    // done. Without the line it is owed to the next one, and the client told so now.
    key_.unkeyAsked();
    if (!host_.linkCanCarryFrames()) {
        client.failure = kLineError;
        requestDone(client);
        return;
    }
    const quint64 wait = ++lastUnkeyWait_;
    client.unkeyWait = wait;
    QTimer::singleShot(PortKey::kClientUnkeyWaitMs, this, [this, id = client.id, wait] {
        PortClient *waiting = port_.client(id);
        if (!waiting || waiting->unkeyWait != wait)
            return;
        waiting->unkeyWait = 0;
        waiting->failure = host_.linkCanCarryFrames() ? kTimedOut : kLineError;
        requestDone(*waiting);
    });
}

void PortPlans::unkeyAnswered(RequestOutcome outcome)
{
    endUnkeyWaits(outcome == RequestOutcome::Answered ? 0 : kRejected);
    if (outcome == RequestOutcome::Answered)
        sendWaitingBodies();
}

void PortPlans::endUnkeyWaits(int failure)
{
    // By id: an answer may let the event loop run, and a client go.
    QList<quint64> waiting;
    for (const auto &client : port_.clients()) {
        if (client->unkeyWait != 0)
            waiting.append(client->id);
    }
    for (const quint64 id : waiting) {
        PortClient *client = port_.client(id);
        if (!client || client->unkeyWait == 0)
            continue;
        client->unkeyWait = 0;
        if (failure != 0 && client->failure == 0)
            client->failure = failure;
        requestDone(*client);
    }
}

bool PortPlans::mayGo(const Request &request, const QByteArray &body)
{
    if (late_.contains(request.id))
        return false;
    const auto it = owners_.constFind(request.id);
    if (it == owners_.constEnd() || !it.value())
        return true;
    PortClient &client = *it.value();
    // While an unkey is owed, a write is kept off the line as it is about to go, queued before
    // or since, and waits as if it had not been queued: its body goes again once the radio
    // took the unkey (sendWaitingBodies), or the line's time runs out.
    if (waitsForUnkey(body)) {
        parked_.insert(request.id);
        return false;
    }
    // A plan on the transmit side (a visit to the other VFO, its way back still ahead; a split
    // naming a VFO) is refused in memory mode when it is planned, and so when its first frame
    // goes: the radio on its channel has no VFO to visit or transmit on. The client's own
    // selection (V, its connect probe's choice) goes, as the client said so; a visit's way back
    // goes whatever came meanwhile, so that the radio is left on the VFO it was on.
    const bool transmitSide = !client.plan.back.isEmpty() || client.plan.namesTxVfo;
    if (client.bodiesSent != 1 || !transmitSide || !port_.held().memoryMode)
        return true;
    // Nothing of the plan went: there is no VFO to go back to.
    client.plan.back.clear();
    if (client.failure == 0)
        client.failure = kUnavailable;
    return false;
}

void PortPlans::clientGoing(const PortClient &client)
{
    for (auto owner = owners_.begin(); owner != owners_.end(); ++owner) {
        if (owner.value() == &client)
            owner.value() = nullptr;
    }
    putBackFor(client);
}

void PortPlans::putBackFor(const PortClient &client)
{
    // Gone or answered with the radio on the transmit VFO: the VFO in use goes back for it.
    if (visitor_ == &client && !client.plan.back.isEmpty()) {
        const RequestId id = host_.queueInTurn(makeTrxFrame(client.plan.back.first()),
                                               {kPortPurpose, replies::kTransmitVfoItem});
        owners_.insert(id, nullptr);
    }
}

void PortPlans::visitEnded(const PortClient *client)
{
    if (visitor_ != client)
        return;
    visitor_ = nullptr;
    sendWaitingBodies();
}

void PortPlans::sendWaitingBodies()
{
    // Those whose next body waited: nothing of theirs is on its way.
    for (const auto &other : port_.clients()) {
        PortClient &waiting = *other;
        if (!visitor_ && waiting.line && !waiting.closing && waiting.waiting.isEmpty() &&
            waiting.reads.isEmpty() && waiting.unkeyWait == 0 &&
            waiting.bodiesSent < waiting.plan.bodies.size())
            sendNextBody(waiting);
    }
}

void PortPlans::answer(PortClient &client, const RigOutcome &outcome)
{
    visitEnded(&client);
    const RigLine line = *client.line;
    const RigPlan plan = client.plan;
    client.line.reset();
    client.awaitingLine = false;
    client.leading = false;
    if (outcome.code == 0 && plan.namesTxVfo)
        held_.splitNamed(*plan.namesTxVfo);
    if (client.socket)
        client.socket->write(formatRigReply(line, outcome));
    if (plan.quit) {
        port_.close(client, {});
        return;
    }
    // From the event loop: a client's lines never hold up the others' in one go.
    QTimer::singleShot(0, this, [this, id = client.id] {
        if (PortClient *still = port_.client(id))
            next(*still);
    });
}

bool PortPlans::requestEnded(const RequestEnd &end)
{
    // An unkey lost with the line: the clients whose T 0 waits for it are told so now, as
    // rigctld tells a command its port failed under; the unkey stays owed, first on the line
    // made again (PortKey).
    if (end.outcome == RequestOutcome::NotAnswered && !host_.linkCanCarryFrames() &&
        requestBody(end.frame) == transmitBody(0))
        endUnkeyWaits(kLineError);
    late_.remove(end.request.id);
    const bool parked = parked_.remove(end.request.id);
    const auto it = owners_.find(end.request.id);
    if (it == owners_.end())
        return false;
    PortClient *client = it.value();
    if (!client) {
        owners_.erase(it);
        return true;
    }
    client->waiting.remove(end.request.id);
    if (parked) {
        // Kept off the line for an unkey owed: its body goes once the radio took it.
        owners_.erase(it);
        --client->bodiesSent;
        return true;
    }
    switch (end.outcome) {
    case RequestOutcome::Answered:
        if (isReadRequest(end.frame)) {
            // Its data follows the end; the request stays the client's until it comes.
            client->reads.append(end.request.id);
            return true;
        }
        owners_.erase(it);
        break;
    case RequestOutcome::Refused:
        owners_.erase(it);
        if (client->failure == 0)
            client->failure = kRejected;
        break;
    case RequestOutcome::NotAnswered:
        owners_.erase(it);
        // Lost with the line, on it or before it went, is a missing line; given up with the line
        // there (a radio gone silent, a hold) is the radio's time.
        if (client->failure == 0)
            client->failure = host_.linkCanCarryFrames() ? kTimedOut : kLineError;
        break;
    case RequestOutcome::TakenBack:
        // The client was told already; what it was told cannot be called back over the port.
        owners_.erase(it);
        return true;
    }
    requestDone(*client);
    return true;
}

void PortPlans::replied(const QByteArray &body)
{
    const Request *answering = host_.replyDispatch().answering();
    if (!answering)
        return;
    const auto it = owners_.find(answering->id);
    if (it == owners_.end() || !it.value())
        return;
    PortClient *client = it.value();
    if (!client->reads.removeOne(answering->id))
        return;
    owners_.erase(it);
    client->replies.append(body);
    requestDone(*client);
}

void PortPlans::requestDone(PortClient &client)
{
    if (!client.line || !client.waiting.isEmpty() || !client.reads.isEmpty() ||
        client.unkeyWait != 0)
        return;
    if (client.failure != 0 && !client.plan.back.isEmpty()) {
        // The VFO the plan left goes back before the failure is told.
        client.plan.bodies = std::exchange(client.plan.back, {});
        client.plan.leadsOn = false;
        client.bodiesSent = 0;
    } else if (client.failure != 0) {
        answer(client, RigOutcome::error(client.failure));
        return;
    }
    if (client.bodiesSent < client.plan.bodies.size()) {
        sendNextBody(client);
        return;
    }
    const auto finished = finishRigPlan(client.plan, client.replies, port_.held());
    if (const auto *outcome = std::get_if<RigOutcome>(&finished)) {
        answer(client, *outcome);
        return;
    }
    run(client, std::get<RigPlan>(finished));
}

} // namespace qb::control

#include "control/ControlPort.h"

#include "civ/Commands.h"
#include "civ/MovingWrites.h"
#include "control/ConnectProbe.h"
#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "replies/FrequencyReply.h"
#include "replies/ModeReply.h"
#include "replies/VfoSelection.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace qb::control {

struct ControlPort::Client
{
    quint64 id = 0;
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    QList<RigLine> lines; // waiting behind the one in flight
    // The line in flight, its plan, the plan's requests not ended yet, its reads answered whose
    // data has not come yet, their data in order, and the first error of its requests.
    std::optional<RigLine> line;
    RigPlan plan;
    QSet<RequestId> waiting;
    QList<RequestId> reads;
    QList<QByteArray> replies;
    qsizetype bodiesSent = 0;
    int failure = 0;
    int faults = 0;
    bool closing = false;
    // Runs out when the client has not finished a line for the idle time: it is closed.
    std::unique_ptr<QTimer> idle;
    ConnectProbe probe;
};

namespace {

QByteArray transmitBody(int on)
{
    return civ::writeBody(civ::Cmd::Transmit, on).value_or(QByteArray());
}

QByteArray selectBody(Vfo vfo)
{
    return civ::readBody(vfo == Vfo::B ? civ::Cmd::VfoB : civ::Cmd::VfoA);
}

QString clientsText(int clients)
{
    return clients == 1 ? QStringLiteral("1 client") : QStringLiteral("%1 clients").arg(clients);
}

} // namespace

ControlPort::Status ControlPort::listeningStatus(const QHostAddress &address, quint16 port,
                                                 int clients)
{
    return {QStringLiteral("rigctld %1: %2").arg(port).arg(clientsText(clients)),
            QStringLiteral("The control port listens on %1 port %2; %3 on it.")
                .arg(address.toString())
                .arg(port)
                .arg(clientsText(clients))};
}

ControlPort::Status ControlPort::notOpenedStatus(const QHostAddress &address, quint16 port,
                                                 const QString &why)
{
    return {QStringLiteral("rigctld %1 not open").arg(port),
            QStringLiteral("The control port could not listen on %1 port %2: %3. The rest of the "
                           "program works without it.")
                .arg(address.toString())
                .arg(port)
                .arg(why)};
}

ControlPort::ControlPort(PageHost &host, ControlPortLimits limits, QObject *parent)
    : QObject(parent)
    , host_(host)
    , limits_(limits)
    , keyTimer_(new QTimer(this))
{
    clock_.start();
    keyTimer_->setSingleShot(true);
    connect(keyTimer_, &QTimer::timeout, this, [this] {
        if (keyed_)
            unkey(kUnkeyedSilent);
    });
    ReplyDispatch &dispatch = host_.replyDispatch();
    dispatch.setEndFollower(QStringLiteral("ControlPort"),
                            [this](const RequestEnd &end) { return requestEnded(end); });
    dispatch.setFollower(QStringLiteral("ControlPort"), [this](const QByteArray &body) {
        heard(body);
        replied(body);
    });
    dispatch.setSentFollower(QStringLiteral("ControlPort"),
                             [this](const QByteArray &body) { sentToRadio(body); });
}

ControlPort::~ControlPort()
{
    // The window goes first: only the key is looked after now.
    ending_ = true;
    stop();
    crashunkey::disarm();
    ReplyDispatch &dispatch = host_.replyDispatch();
    dispatch.setEndFollower(QStringLiteral("ControlPort"), {});
    dispatch.setFollower(QStringLiteral("ControlPort"), {});
    dispatch.setSentFollower(QStringLiteral("ControlPort"), {});
}

bool ControlPort::start(const QHostAddress &address, quint16 port)
{
    const bool wasKeyed = keyed_ && keyOwner_;
    stop(kUnkeyedPortMoved);
    server_ = std::make_unique<QTcpServer>();
    server_->setMaxPendingConnections(limits_.clients);
    if (!server_->listen(address, port)) {
        const QString why = server_->errorString();
        server_.reset();
        setStatus(notOpenedStatus(address, port, why));
        return false;
    }
    connect(server_.get(), &QTcpServer::newConnection, this, &ControlPort::accept);
    // The unkey the move made stays said until a client comes.
    if (!wasKeyed)
        showListening();
    return true;
}

void ControlPort::stop(const Status &why)
{
    const bool wasKeyed = keyed_ && keyOwner_;
    if (wasKeyed)
        unkey(why);
    // What the unkey said stays, past the clients' count as they go.
    const Status said = status_;
    while (!clients_.empty())
        close(*clients_.front());
    if (wasKeyed)
        setStatus(said);
    if (server_) {
        server_->close();
        server_.reset();
        if (!wasKeyed)
            setStatus({});
    }
}

bool ControlPort::listening() const
{
    return server_ && server_->isListening();
}

quint16 ControlPort::port() const
{
    return listening() ? server_->serverPort() : 0;
}

QHostAddress ControlPort::address() const
{
    return listening() ? server_->serverAddress() : QHostAddress();
}

int ControlPort::clientCount() const
{
    return int(clients_.size());
}

void ControlPort::showListening()
{
    if (listening())
        setStatus(listeningStatus(server_->serverAddress(), server_->serverPort(), clientCount()));
}

void ControlPort::setStatus(const Status &status)
{
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged(status_);
}

void ControlPort::accept()
{
    while (server_ && server_->hasPendingConnections()) {
        QTcpSocket *socket = server_->nextPendingConnection();
        if (clientCount() >= limits_.clients) {
            socket->write("RPRT " + QByteArray::number(kBusy) + '\n');
            socket->disconnectFromHost();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            continue;
        }
        auto owned = std::make_unique<Client>();
        Client *client = owned.get();
        client->id = ++lastClient_;
        client->socket = socket;
        client->idle = std::make_unique<QTimer>();
        client->idle->setSingleShot(true);
        connect(client->idle.get(), &QTimer::timeout, this, [this, client] {
            // The client holding the key is left to the key's own time-out, which unkeys it.
            if (client == keyOwner_)
                client->idle->start(limits_.idleMs);
            else
                close(*client);
        });
        client->idle->start(limits_.idleMs);
        clients_.push_back(std::move(owned));
        host_.state().controlClients = clientCount();
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { readFrom(*client); });
        connect(socket, &QTcpSocket::disconnected, this, [this, client] { forget(client); });
        showListening();
    }
}

void ControlPort::readFrom(Client &client)
{
    if (client.closing || !client.socket)
        return;
    if (&client == keyOwner_)
        keyTimer_->start(limits_.keyTimeoutMs);
    client.buffer += client.socket->readAll();
    if (takeLines(client) && !client.line)
        next(client);
}

bool ControlPort::takeLines(Client &client)
{
    // Lines sent ahead wait unread, as they would in rigctld's socket, and are answered in
    // their order; only a client that sends far more than it waits for is closed.
    while (client.lines.size() < limits_.waitingLines) {
        const qsizetype end = rigLineEnd(client.buffer);
        if (end < 0)
            break;
        const QByteArray text = client.buffer.left(end);
        client.buffer.remove(0, end + 1);
        if (text.size() > kMaxLineBytes || !isTextLine(text)) {
            // Bytes that are no text are no client of this protocol: the line is refused and
            // the client closed, before anything of it is planned.
            close(client, formatRigReply(parseRigLine(text), RigOutcome::error(kInvalidArgument)));
            return false;
        }
        client.lines.append(parseRigLines(text));
    }
    const bool unfinished = !client.buffer.isEmpty() && rigLineEnd(client.buffer) < 0;
    // A line's text without its end: more is a line too long, whatever follows.
    if (unfinished && client.buffer.size() > kMaxLineBytes) {
        close(client, "RPRT " + QByteArray::number(kInvalidArgument) + '\n');
        return false;
    }
    if (client.buffer.size() > limits_.waitingBytes) {
        close(client, "RPRT " + QByteArray::number(kBusy) + '\n');
        return false;
    }
    // Only a line left unfinished is timed: a client that said its lines may stay quiet between
    // its polls for as long as it likes, as it may with rigctld.
    if (!unfinished)
        client.idle->stop();
    else if (!client.idle->isActive())
        client.idle->start(limits_.idleMs);
    return true;
}

void ControlPort::next(Client &client)
{
    // One line a turn: the next waits for the event loop, so that one client's lines never
    // hold up the others'.
    if (client.closing || client.line)
        return;
    if (client.lines.isEmpty() && (!takeLines(client) || client.lines.isEmpty()))
        return;
    const RigLine line = client.lines.takeFirst();
    client.line = line;
    if (line.row && line.row->radio && line.refusal == 0 && !openLine(client.id))
        return;
    const ProbeTurn turn = client.probe.take(line, radioVfo());
    HeldRadio radio = held();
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
    RigPlan plan = planRigLine(line, radio);
    // Every line the port refuses counts, whatever the reason; any other line starts the count
    // again. The radio's refusal, its silence and a missing line are not the client's fault.
    if (!plan.sends() && refusedByThePort(plan.now)) {
        if (++client.faults >= limits_.faultsInARow) {
            close(client, formatRigReply(line, plan.now));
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

std::optional<Vfo> ControlPort::radioVfo()
{
    if (host_.state().VFO.isEmpty())
        return std::nullopt;
    return held().vfo;
}

void ControlPort::putVfo(Vfo vfo)
{
    if (!host_.linkCanCarryFrames())
        return;
    const RequestId id =
        host_.queueInTurn(makeTrxFrame(selectBody(vfo)), {kPurposePage, QStringLiteral("set_vfo")});
    owners_.insert(id, nullptr);
}

bool ControlPort::openLine(quint64 clientId)
{
    // As a page's first command does: the serial port opened (and the radio's transceive
    // switched on), or a router connection's line made. A port that would not open is tried
    // again by a client only once the line was there meanwhile: its box is said once, not at
    // every poll of every client.
    if (openRefused_)
        return true;
    openRefused_ = true;
    const bool open = host_.openPort();
    openRefused_ = !open;
    // The box of a port that would not open lets the event loop run: the client may be gone.
    return std::any_of(clients_.begin(), clients_.end(),
                       [clientId](const auto &c) { return c->id == clientId && !c->closing; });
}

void ControlPort::run(Client &client, const RigPlan &plan)
{
    client.plan = plan;
    client.waiting.clear();
    client.reads.clear();
    client.replies.clear();
    client.bodiesSent = 0;
    client.failure = 0;
    if (!plan.sends()) {
        answer(client, plan.now);
        return;
    }
    if (plan.key == KeyChange::On && !held().lineUp) {
        answer(client, RigOutcome::error(kLineError));
        return;
    }
    sendNextBody(client);
}

void ControlPort::sendNextBody(Client &client)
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
    // A plan's bodies go as one (a mode, then its width): no frame of the window between them.
    const RequestPurpose purpose{
        .page = kPurposePage,
        .item = client.plan.onTransmitVfo ? replies::kTransmitVfoItem
                                          : QString::fromLatin1(client.line->row->longName),
        .leadsNext = client.bodiesSent < client.plan.bodies.size() || client.plan.leadsOn};
    RequestId id = 0;
    if (body == transmitBody(0)) {
        id = host_.queueFirst(makeTrxFrame(body), purpose);
        unkeys_.insert(id);
    } else {
        id = host_.queueInTurn(makeTrxFrame(body), purpose);
        if (body == transmitBody(1)) {
            // Held from now: whatever becomes of its answer, the radio may transmit.
            keyings_.insert(id);
            keyedBy(&client);
        }
    }
    client.waiting.insert(id);
    owners_.insert(id, &client);
}

void ControlPort::visitEnded(const Client *client)
{
    if (visitor_ != client)
        return;
    visitor_ = nullptr;
    // Those whose next body waited: nothing of theirs is on its way.
    for (const auto &other : clients_) {
        Client &waiting = *other;
        if (!visitor_ && waiting.line && !waiting.closing && waiting.waiting.isEmpty() &&
            waiting.reads.isEmpty() && waiting.bodiesSent < waiting.plan.bodies.size())
            sendNextBody(waiting);
    }
}

void ControlPort::answer(Client &client, const RigOutcome &outcome)
{
    visitEnded(&client);
    const RigLine line = *client.line;
    const RigPlan plan = client.plan;
    client.line.reset();
    if (client.socket)
        client.socket->write(formatRigReply(line, outcome));
    if (plan.quit) {
        close(client);
        return;
    }
    // From the event loop: a client's lines never hold up the others' in one go.
    QTimer::singleShot(0, this, [this, id = client.id] {
        const auto it = std::find_if(clients_.begin(), clients_.end(),
                                     [id](const auto &c) { return c->id == id; });
        if (it != clients_.end())
            next(**it);
    });
}

void ControlPort::keyedBy(Client *client)
{
    keyed_ = true;
    armCrashUnkey();
    keyOwner_ = client;
    keyTimer_->start(limits_.keyTimeoutMs);
}

void ControlPort::close(Client &client, const QByteArray &lastWords)
{
    if (client.closing)
        return;
    client.closing = true;
    if (client.socket) {
        if (!lastWords.isEmpty())
            client.socket->write(lastWords);
        client.socket->disconnectFromHost();
    }
    forget(&client);
}

void ControlPort::forget(Client *client)
{
    const auto it = std::find_if(clients_.begin(), clients_.end(),
                                 [client](const auto &c) { return c.get() == client; });
    if (it == clients_.end())
        return;
    for (auto owner = owners_.begin(); owner != owners_.end(); ++owner) {
        if (owner.value() == client)
            owner.value() = nullptr;
    }
    if (client->socket) {
        QTcpSocket *socket = client->socket;
        socket->disconnect(this);
        if (socket->state() == QAbstractSocket::UnconnectedState)
            socket->deleteLater();
        else
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
    if (client->idle) {
        // Perhaps from its own time-out: deleted once that has returned.
        client->idle->stop();
        client->idle.release()->deleteLater();
    }
    // A VFO the client was told it chose in its connect probe, and that the radio is not on.
    if (client->probe.choosing() && !ending_) {
        if (const std::optional<Vfo> vfo = client->probe.leaving(radioVfo()))
            putVfo(*vfo);
    }
    // Gone with the radio on the transmit VFO: the VFO in use goes back for it.
    if (visitor_ == client && !client->plan.back.isEmpty()) {
        const RequestId id = host_.queueInTurn(makeTrxFrame(client->plan.back.first()),
                                               {kPurposePage, replies::kTransmitVfoItem});
        owners_.insert(id, nullptr);
    }
    // A key on the radio, or one on its way there, that nobody will take off now.
    const bool owned = keyOwner_ == client;
    std::unique_ptr<Client> gone = std::move(*it);
    clients_.erase(it);
    visitEnded(client);
    host_.state().controlClients = clientCount();
    if (owned)
        unkey(kUnkeyedGone);
    else
        showListening();
}

bool ControlPort::requestEnded(const RequestEnd &end)
{
    // The answer the last unkey took was another request's: the radio may transmit still, so
    // the key is held and the unkey goes again.
    if (end.outcome == RequestOutcome::TakenBack && end.request.id == unkeyAnswered_) {
        unkeyAnswered_ = 0;
        keyed_ = true;
        armCrashUnkey();
        unkeyTries_ = 0;
        if (unkeyOwed())
            sendUnkey();
        return true;
    }
    QHash<RequestId, Client *> &owners = owners_;
    const auto it = owners.find(end.request.id);
    if (it == owners.end())
        return false;
    Client *client = it.value();
    // Whatever became of a key's answer, the key stays held until an unkey is answered. One whose
    // client went while it waited went after the unkey: it is unkeyed again.
    if (keyings_.remove(end.request.id) && unkeyOwed())
        sendUnkey();
    if (unkeys_.remove(end.request.id))
        unkeyEnded(end);
    if (end.outcome == RequestOutcome::Answered)
        vfoMayHaveChanged(requestBody(end.frame));
    if (!client) {
        owners.erase(it);
        return true;
    }
    client->waiting.remove(end.request.id);
    switch (end.outcome) {
    case RequestOutcome::Answered:
        if (isReadRequest(end.frame)) {
            // Its data follows the end; the request stays the client's until it comes.
            client->reads.append(end.request.id);
            return true;
        }
        owners.erase(it);
        break;
    case RequestOutcome::Refused:
        owners.erase(it);
        if (client->failure == 0)
            client->failure = kRejected;
        break;
    case RequestOutcome::NotAnswered:
        owners.erase(it);
        if (client->failure == 0)
            client->failure = end.neverSent ? kLineError : kTimedOut;
        break;
    case RequestOutcome::TakenBack:
        // The client was told already; what it was told cannot be called back over the port.
        owners.erase(it);
        return true;
    }
    requestDone(*client);
    return true;
}

void ControlPort::replied(const QByteArray &body)
{
    const Request *answering = host_.replyDispatch().answering();
    if (!answering)
        return;
    QHash<RequestId, Client *> &owners = owners_;
    const auto it = owners.find(answering->id);
    if (it == owners.end() || !it.value())
        return;
    Client *client = it.value();
    if (!client->reads.removeOne(answering->id))
        return;
    owners.erase(it);
    client->replies.append(body);
    requestDone(*client);
}

void ControlPort::requestDone(Client &client)
{
    if (!client.line || !client.waiting.isEmpty() || !client.reads.isEmpty())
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
    const auto finished = finishRigPlan(client.plan, client.replies, held());
    if (const auto *outcome = std::get_if<RigOutcome>(&finished)) {
        answer(client, *outcome);
        return;
    }
    run(client, std::get<RigPlan>(finished));
}

void ControlPort::unkey(const Status &why)
{
    keyOwner_ = nullptr;
    keyTimer_->stop();
    unkeyWhy_ = why;
    setStatus(why);
    if (unkeys_.isEmpty())
        sendUnkey();
}

void ControlPort::sendUnkey()
{
    if (!host_.linkCanCarryFrames()) {
        // Sent first when the line is made again.
        setStatus(kKeyLineGone);
        return;
    }
    ++unkeyTries_;
    const RequestId id =
        host_.queueFirst(makeTrxFrame(transmitBody(0)), {kPurposePage, QStringLiteral("unkey")});
    unkeys_.insert(id);
    owners_.insert(id, nullptr);
}

void ControlPort::unkeyEnded(const RequestEnd &end)
{
    switch (end.outcome) {
    case RequestOutcome::Answered:
        unkeyTries_ = 0;
        unkeyAnswered_ = end.request.id;
        // A key queued meanwhile goes after this unkey: it is held still.
        if (keyings_.isEmpty()) {
            keyed_ = false;
            crashunkey::disarm();
            keyOwner_ = nullptr;
            keyTimer_->stop();
        }
        return;
    case RequestOutcome::TakenBack: // once answered: requestEnded takes it
    case RequestOutcome::Refused:
    case RequestOutcome::NotAnswered:
        break;
    }
    if (!unkeyOwed())
        return;
    // Nobody is left to unkey: the port does, a few times on this line, then on the next.
    if (!host_.linkCanCarryFrames())
        setStatus(kKeyLineGone);
    else if (unkeyTries_ < kUnkeyTries)
        sendUnkey();
    else
        setStatus(kUnkeyNotAnswered);
}

void ControlPort::armCrashUnkey()
{
    // Prepared now for the line in use: a crash signal has no time to make it.
    if (keyed_)
        crashunkey::arm(host_.straightToLine(makeTrxFrame(transmitBody(0))));
}

void ControlPort::lineMade()
{
    unkeyTries_ = 0;
    armCrashUnkey();
    if (unkeyOwed()) {
        unkeyWhy_ = kUnkeyedLineBack;
        setStatus(kUnkeyedLineBack);
        sendUnkey();
    }
}

void ControlPort::lineMayHaveChanged()
{
    armCrashUnkey();
    const HeldRadio radio = held();
    if (radio.lineUp && status_ == kKeyLineGone && !unkeyOwed())
        showListening();
    if (!unkeyOwed())
        return;
    // Once the link has done with its change: a router connection is set up before its first
    // use makes the line, which sends the unkey first.
    QTimer::singleShot(0, this, [this] {
        if (!unkeyOwed() || !host_.linkCanCarryFrames())
            return;
        host_.openPort();
        if (unkeyOwed())
            lineMade();
    });
}

void ControlPort::unkeyForQuit()
{
    if (!keyed_)
        return;
    if (unkeys_.isEmpty())
        unkey(kUnkeyedQuit);
    // The unkey goes at the next tick; its answer is waited for, nobody's input taken meanwhile.
    QDeadlineTimer deadline(kQuitUnkeyWaitMs);
    while (keyed_ && !unkeys_.isEmpty() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(1);
    }
}

void ControlPort::sentToRadio(const QByteArray &body)
{
    ++framesSent_;
    if (body == civ::readBody(civ::Cmd::ReadFrequency))
        frequencyAsked_ = framesSent_;
    else if (body == civ::readBody(civ::Cmd::ReadMode))
        modeAsked_ = framesSent_;
    else if (body == civ::readBody(civ::Cmd::FilterWidth))
        widthAsked_ = framesSent_;
    if (isReadRequest(makeTrxFrame(body)) || civ::keepsFrequencyAndMode(body))
        return;
    // A frame that may move them (the port's own sets, a page's tuning, a memory or band
    // written): what was held is in doubt until the radio says it again. A frequency set keeps
    // the mode: a client tuning as fast as it is answered never sends another's mode read round
    // again.
    lastFrequencyMove_ = framesSent_;
    frequency_.reset();
    if (civ::keepsMode(body))
        return;
    lastModeMove_ = framesSent_;
    forgetHeld();
}

void ControlPort::vfoMayHaveChanged(const QByteArray &body)
{
    const std::optional<QString> vfo = replies::vfoSelectedBy(body);
    if (!vfo)
        return;
    // The radio took the selection, whatever becomes of the rest of its client's line.
    host_.state().VFO = *vfo;
    // The other VFO's frequency and mode are not known until the radio says them.
    forgetHeld();
}

void ControlPort::heard(const QByteArray &body)
{
    // Chosen by command, never by length: the radio's own reports (00, 01) and its answers to
    // the reads of the frequency, the mode and the width (03, 04, 1A 03) asked since the last
    // frame that may have moved them. An echo is this program's own word, not the radio's.
    const ReplyDispatch &dispatch = host_.replyDispatch();
    // The transmit VFO's values are not the VFO in use's, which the radio is back on next.
    const Request *asked = dispatch.answering();
    if (dispatch.echoing() || (asked && asked->purpose.item == replies::kTransmitVfoItem))
        return;
    const bool report = asked == nullptr;
    const auto take = [this](const civ::Value &value, bool mode) {
        if (!mode) {
            frequency_ = value.number;
            frequencyHeard_ = clock_.elapsed();
            return;
        }
        if (mode_ != int(value.number) || filter_ != value.second)
            widthCode_.reset();
        mode_ = int(value.number);
        filter_ = value.second;
        modeHeard_ = clock_.elapsed();
    };
    if (report) {
        if (const auto hz = civ::parseReply(civ::Cmd::FrequencyReport, body))
            take(*hz, false);
        else if (const auto mode = civ::parseReply(civ::Cmd::ModeReport, body))
            take(*mode, true);
        return;
    }
    if (frequencyAsked_ > lastFrequencyMove_) {
        if (const auto hz = civ::parseReply(civ::Cmd::ReadFrequency, body)) {
            take(*hz, false);
            return;
        }
    }
    if (modeAsked_ > lastModeMove_) {
        if (const auto mode = civ::parseReply(civ::Cmd::ReadMode, body)) {
            take(*mode, true);
            return;
        }
    }
    if (widthAsked_ > lastModeMove_ && mode_) {
        const civ::Command *row = civ::filterWidthCommand(*mode_);
        if (const auto width = row ? civ::parseReply(*row, body) : std::nullopt) {
            widthCode_ = int(width->number);
            widthHeard_ = clock_.elapsed();
        }
    }
}

void ControlPort::forgetHeld()
{
    frequency_.reset();
    mode_.reset();
    filter_.reset();
    widthCode_.reset();
}

HeldRadio ControlPort::held()
{
    HeldRadio radio;
    radio.lineUp = host_.linkCanCarryFrames();
    if (!radio.lineUp) {
        forgetHeld();
        if (keyed_)
            setStatus(kKeyLineGone);
        return radio;
    }
    // The line is there: a port that would not open is worth another try.
    openRefused_ = false;
    // Only what the radio said lately: a report may be lost on the bus, or the radio's
    // transceive turned off, and the radio moved at its front panel meanwhile.
    const qint64 now = clock_.elapsed();
    const auto lately = [now](qint64 heard) { return now - heard <= kHeldForMs; };
    if (frequency_ && lately(frequencyHeard_))
        radio.frequency = frequency_;
    if (mode_ && lately(modeHeard_)) {
        radio.mode = mode_;
        radio.filter = filter_;
        if (widthCode_ && lately(widthHeard_))
            radio.widthCode = widthCode_;
    }
    radio.vfo = host_.state().VFO == replies::kVfoB ? Vfo::B : Vfo::A;
    return radio;
}

} // namespace qb::control

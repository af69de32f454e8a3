#include "control/ControlPort.h"

#include "civ/Commands.h"
#include "control/ConnectProbe.h"
#include "link/ReplyDispatch.h"
#include "link/TrxFrame.h"
#include "replies/FrequencyReply.h"
#include "replies/ModeReply.h"
#include "replies/VfoSelection.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QHash>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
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
    int failure = 0;
    int faults = 0;
    bool closing = false;
    ConnectProbe probe;
};

namespace {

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
}

ControlPort::~ControlPort()
{
    stop();
    ReplyDispatch &dispatch = host_.replyDispatch();
    dispatch.setEndFollower(QStringLiteral("ControlPort"), {});
    dispatch.setFollower(QStringLiteral("ControlPort"), {});
}

bool ControlPort::start(const QHostAddress &address, quint16 port)
{
    stop();
    server_ = std::make_unique<QTcpServer>();
    server_->setMaxPendingConnections(limits_.clients);
    if (!server_->listen(address, port)) {
        const QString why = server_->errorString();
        server_.reset();
        setStatus(notOpenedStatus(address, port, why));
        return false;
    }
    connect(server_.get(), &QTcpServer::newConnection, this, &ControlPort::accept);
    showListening();
    return true;
}

void ControlPort::stop()
{
    if (keyed_)
        unkey(kUnkeyedGone);
    while (!clients_.empty())
        close(*clients_.front());
    if (server_) {
        server_->close();
        server_.reset();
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
    for (;;) {
        const qsizetype end = client.buffer.indexOf('\n');
        if (end < 0)
            break;
        const QByteArray text = client.buffer.left(end + 1);
        client.buffer.remove(0, end + 1);
        const RigLine line = parseRigLine(text);
        if (text.size() > kMaxLineBytes || !isTextLine(QByteArrayView(text).chopped(1))) {
            // Bytes that are no text are no client of this protocol: the line is refused and
            // the client closed, before anything of it is planned.
            close(client, formatRigReply(line, RigOutcome::error(kInvalidArgument)));
            return;
        }
        if (client.lines.size() >= limits_.waitingLines) {
            close(client, formatRigReply(line, RigOutcome::error(kBusy)));
            return;
        }
        client.lines.append(line);
    }
    if (client.buffer.size() > kMaxLineBytes) {
        close(client, "RPRT " + QByteArray::number(kInvalidArgument) + '\n');
        return;
    }
    if (!client.line)
        next(client);
}

void ControlPort::next(Client &client)
{
    // One line a turn: the next waits for the event loop, so that one client's lines never
    // hold up the others'.
    if (client.closing || client.line || client.lines.isEmpty())
        return;
    const RigLine line = client.lines.takeFirst();
    client.line = line;
    if (line.refusal != 0) {
        if (++client.faults >= limits_.faultsInARow) {
            close(client, formatRigReply(line, RigOutcome::error(line.refusal)));
            return;
        }
    } else if (!line.empty) {
        client.faults = 0;
    }
    const HeldRadio radio = held();
    const bool vfoKnown = !host_.state().VFO.isEmpty();
    const ProbeTurn turn =
        client.probe.take(line, vfoKnown ? std::optional<Vfo>(radio.vfo) : std::nullopt);
    if (turn.now) {
        RigPlan answered;
        answered.now = *turn.now;
        run(client, answered);
        return;
    }
    RigPlan plan = planRigLine(line, radio);
    if (turn.selectFirst && plan.sends())
        plan.bodies.prepend(
            civ::readBody(*turn.selectFirst == Vfo::B ? civ::Cmd::VfoB : civ::Cmd::VfoA));
    run(client, plan);
}

void ControlPort::run(Client &client, const RigPlan &plan)
{
    client.plan = plan;
    client.waiting.clear();
    client.reads.clear();
    client.replies.clear();
    client.failure = 0;
    if (!plan.sends()) {
        answer(client, plan.now);
        return;
    }
    if (plan.key == KeyChange::On && !held().lineUp) {
        answer(client, RigOutcome::error(kLineError));
        return;
    }
    const RequestPurpose purpose{kPurposePage, QString::fromLatin1(client.line->row->longName)};
    QList<RequestId> ids;
    for (const QByteArray &body : plan.bodies)
        ids.append(host_.queue(makeTrxFrame(body), purpose));
    for (const RequestId id : ids) {
        client.waiting.insert(id);
        owners_.insert(id, &client);
    }
}

void ControlPort::answer(Client &client, const RigOutcome &outcome)
{
    const RigLine line = *client.line;
    const RigPlan plan = client.plan;
    client.line.reset();
    if (outcome.code == 0) {
        if (plan.key == KeyChange::On)
            keyedBy(&client);
        else if (plan.key == KeyChange::Off && keyed_) {
            keyed_ = false;
            keyOwner_ = nullptr;
            keyTimer_->stop();
        }
    }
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
    // A key on the radio, or one on its way there, that nobody will take off now.
    const bool owned = keyOwner_ == client || (client->line && client->plan.key == KeyChange::On);
    std::unique_ptr<Client> gone = std::move(*it);
    clients_.erase(it);
    host_.state().controlClients = clientCount();
    if (owned)
        unkey(kUnkeyedGone);
    else
        showListening();
}

bool ControlPort::requestEnded(const RequestEnd &end)
{
    QHash<RequestId, Client *> &owners = owners_;
    const auto it = owners.find(end.request.id);
    if (it == owners.end())
        return false;
    Client *client = it.value();
    if (end.outcome == RequestOutcome::Answered)
        vfoMayHaveChanged(requestBody(end.frame));
    if (end.neverSent && keyed_) {
        keyed_ = false;
        keyOwner_ = nullptr;
        keyTimer_->stop();
        setStatus(kKeyLineGone);
    }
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
    if (client.failure != 0) {
        answer(client, RigOutcome::error(client.failure));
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
    keyed_ = false;
    keyOwner_ = nullptr;
    keyTimer_->stop();
    if (host_.linkCanCarryFrames()) {
        if (const std::optional<QByteArray> body = civ::writeBody(civ::Cmd::Transmit, 0)) {
            const RequestId id =
                host_.queue(makeTrxFrame(*body), {kPurposePage, QStringLiteral("unkey")});
            owners_.insert(id, nullptr);
        }
    }
    setStatus(why);
}

void ControlPort::unkeyForQuit()
{
    if (!keyed_)
        return;
    keyed_ = false;
    keyOwner_ = nullptr;
    keyTimer_->stop();
    if (const std::optional<QByteArray> body = civ::writeBody(civ::Cmd::Transmit, 0)) {
        host_.writeToTX(makeTrxFrame(*body));
        host_.xmitWait();
    }
}

void ControlPort::vfoMayHaveChanged(const QByteArray &body)
{
    const std::optional<QString> vfo = replies::vfoSelectedBy(body);
    if (!vfo)
        return;
    // The radio took the selection, whatever becomes of the rest of its client's line.
    host_.state().VFO = *vfo;
    // The other VFO's frequency and mode are not known until the radio says them.
    frequency_.reset();
    mode_.reset();
    filter_.reset();
}

void ControlPort::heard(const QByteArray &body)
{
    if (const std::optional<int> hz = replies::frequencyReport(body))
        frequency_ = *hz;
    else if (const std::optional<replies::ModeReport> report = replies::modeReport(body)) {
        mode_ = report->mode;
        filter_ = report->filter;
    }
}

HeldRadio ControlPort::held()
{
    HeldRadio radio;
    radio.lineUp = host_.linkCanCarryFrames();
    if (!radio.lineUp) {
        frequency_.reset();
        mode_.reset();
        filter_.reset();
        if (keyed_) {
            keyed_ = false;
            keyOwner_ = nullptr;
            keyTimer_->stop();
            setStatus(kKeyLineGone);
        }
        return radio;
    }
    radio.frequency = frequency_;
    radio.mode = mode_;
    radio.filter = filter_;
    radio.vfo = host_.state().VFO == replies::kVfoB ? Vfo::B : Vfo::A;
    return radio;
}

} // namespace qb::control

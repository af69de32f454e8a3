// The server and its clients: listening, taking their lines, closing them.
#include "control/ControlPort.h"

#include "control/ConnectProbe.h"
#include "control/ControlPortClient.h"
#include "control/HamlibNames.h"
#include "control/RigctlLine.h"
#include "control/RigctlReply.h"
#include "link/ReplyDispatch.h"
#include "link/Request.h"
#include "ui/PageHost.h"
#include "ui/WindowState.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace qb::control {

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
    , held_(host)
    , key_(host, *this, limits.keyTimeoutMs)
    , plans_(host, *this, key_, held_, limits.faultsInARow)
{
    ReplyDispatch &dispatch = host_.replyDispatch();
    dispatch.setEndFollower(QStringLiteral("ControlPort"),
                            [this](const RequestEnd &end) { return requestEnded(end); });
    dispatch.setFollower(QStringLiteral("ControlPort"), [this](const QByteArray &body) {
        held_.heard(body);
        plans_.replied(body);
    });
    dispatch.setSentFollower(QStringLiteral("ControlPort"),
                             [this](const QByteArray &body) { held_.sentToRadio(body); });
    dispatch.setSendGate(QStringLiteral("ControlPort"),
                         [this](const Request &request, const QByteArray &body) {
                             return plans_.mayGo(request, body);
                         });
}

ControlPort::~ControlPort()
{
    // The window goes first: only the key is looked after now.
    ending_ = true;
    stop();
    ReplyDispatch &dispatch = host_.replyDispatch();
    dispatch.setEndFollower(QStringLiteral("ControlPort"), {});
    dispatch.setFollower(QStringLiteral("ControlPort"), {});
    dispatch.setSentFollower(QStringLiteral("ControlPort"), {});
    dispatch.setSendGate(QStringLiteral("ControlPort"), {});
}

bool ControlPort::start(const QHostAddress &address, quint16 port)
{
    stop(kUnkeyedPortMoved);
    server_ = std::make_unique<QTcpServer>(this);
    server_->setMaxPendingConnections(limits_.clients);
    if (!server_->listen(address, port)) {
        const QString why = server_->errorString();
        server_.reset();
        notOpened_ = notOpenedStatus(address, port, why);
        sayStatus();
        return false;
    }
    notOpened_.reset();
    connect(server_.get(), &QTcpServer::newConnection, this, &ControlPort::accept);
    sayStatus();
    return true;
}

void ControlPort::stop(const Status &why)
{
    if (key_.keyed() && key_.owner())
        key_.unkey(why);
    while (!clients_.empty())
        close(*clients_.front());
    if (server_) {
        server_->close();
        server_.reset();
        notOpened_.reset();
    }
    sayStatus();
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

ControlPort::Status ControlPort::portStatus() const
{
    if (listening())
        return listeningStatus(server_->serverAddress(), server_->serverPort(), clientCount());
    return notOpened_.value_or(Status{});
}

void ControlPort::sayStatus()
{
    setStatus(keyWords(key_.facts()).value_or(portStatus()));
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
        auto owned = std::make_unique<PortClient>();
        PortClient *client = owned.get();
        client->id = ++lastClient_;
        client->socket = socket;
        client->idle = std::make_unique<QTimer>();
        client->idle->setSingleShot(true);
        connect(client->idle.get(), &QTimer::timeout, this, [this, client] {
            // The client holding the key is left to the key's own time-out, which unkeys it.
            if (client == key_.owner())
                client->idle->start(limits_.idleMs);
            else
                close(*client);
        });
        client->idle->start(limits_.idleMs);
        clients_.push_back(std::move(owned));
        host_.state().controlClients = clientCount();
        connect(socket, &QTcpSocket::readyRead, this, [this, client] { readFrom(*client); });
        connect(socket, &QTcpSocket::disconnected, this, [this, client] { forget(client); });
        sayStatus();
    }
}

void ControlPort::readFrom(PortClient &client)
{
    if (client.closing || !client.socket)
        return;
    key_.heardFrom(client);
    client.buffer += client.socket->readAll();
    if (takeLines(client) && !client.line)
        plans_.next(client);
}

bool ControlPort::takeLines(PortClient &client)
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

void ControlPort::close(PortClient &client, const QByteArray &lastWords)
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

void ControlPort::forget(PortClient *client)
{
    const auto it = std::find_if(clients_.begin(), clients_.end(),
                                 [client](const auto &c) { return c.get() == client; });
    if (it == clients_.end())
        return;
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
            plans_.putVfo(*vfo);
    }
    plans_.clientGoing(*client);
    // A key on the radio, or one on its way there, that nobody will take off now.
    const bool owned = key_.owner() == client;
    std::unique_ptr<PortClient> gone = std::move(*it);
    clients_.erase(it);
    plans_.visitEnded(client);
    host_.state().controlClients = clientCount();
    if (owned)
        key_.unkey(kUnkeyedGone);
    sayStatus();
}

void ControlPort::queued(const PortClient &client, RequestId request)
{
    emit clientQueued(client.socket ? client.socket->peerPort() : 0, request);
}

PortClient *ControlPort::client(quint64 id)
{
    const auto it = std::find_if(clients_.begin(), clients_.end(),
                                 [id](const auto &c) { return c->id == id && !c->closing; });
    return it == clients_.end() ? nullptr : it->get();
}

bool ControlPort::requestEnded(const RequestEnd &end)
{
    if (key_.answerTakenBack(end))
        return true;
    // Whoever selected a VFO or memory mode (a client, the "Real Time" page), the radio is there.
    held_.requestEnded(end);
    // The key's part before the plans': whatever a client's line does next finds the key as the
    // radio left it.
    const bool keying = key_.requestEnded(end);
    return plans_.requestEnded(end) || keying;
}

bool ControlPort::radioKeyed() const
{
    return key_.keyed() || held_.transmitting();
}

HeldRadio ControlPort::held()
{
    const HeldRadio radio = held_.now(radioKeyed());
    // The line as a client's command finds it: a line gone without the link's word yet is said.
    sayStatus();
    return radio;
}

std::optional<Vfo> ControlPort::radioVfo()
{
    // In memory mode the radio is on no VFO: a connect probe there tells neither from the
    // other and reads both as the channel, selecting nothing, which would leave the channel.
    if (host_.state().VFO.isEmpty() || held().memoryMode)
        return std::nullopt;
    return held().vfo;
}

void ControlPort::lineMade()
{
    held_.lineMade();
    key_.lineMade();
}

void ControlPort::lineMayHaveChanged()
{
    key_.armCrashUnkey();
    // What was heard of the radio is forgotten without the line, and the strip says the key
    // with the line as it is now.
    held();
    key_.lineMayHaveChanged();
    plans_.lineMayHaveChanged();
}

} // namespace qb::control

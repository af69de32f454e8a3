// The server and its clients: listening, taking their lines, closing them.
#include "control/ControlPort.h"

#include "control/ControlPortClient.h"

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
    server_ = std::make_unique<QTcpServer>(this);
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

} // namespace qb::control

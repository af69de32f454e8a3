#include "RouterPeer.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace qb::sim {

bool removeStaleSocket(const QString &path)
{
    struct stat info
    {};
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &info) != 0)
        return true; // nothing there
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
        return false;
    return ::unlink(native.constData()) == 0;
}

RouterPeer::RouterPeer(QObject *parent)
    : Line(parent)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &RouterPeer::retry);
}

RouterPeer::~RouterPeer()
{
    m_closing = true;
    m_retry.stop();
    for (Client &client : m_clients)
        client.socket->disconnect(this);
    stopListening();
}

void RouterPeer::stopListening()
{
    // The server removes its socket file as it closes. Once closed, whatever is at the path is
    // another's: the program's, or the next peer's after the line came back.
    if (m_server && m_server->isListening())
        m_server->close();
}

QString RouterPeer::defaultPath()
{
    const QString fromEnvironment = qEnvironmentVariable("QUILLBARROW_ROUTER_SOCKET");
    return fromEnvironment.isEmpty() ? QStringLiteral("/tmp/Quillbarrow") : fromEnvironment;
}

bool RouterPeer::start(const QString &path, Role role)
{
    m_path = path;
    m_role = role;
    m_closing = false;
    switch (role) {
    case Role::Connect:
        return connectNow();
    case Role::Listen:
        return listenNow();
    case Role::Auto:
        if (connectNow() || listenNow())
            return true;
        m_retry.start(500);
        return false;
    }
    return false;
}

bool RouterPeer::isListening() const
{
    return m_server && m_server->isListening();
}

bool RouterPeer::isOpen() const
{
    for (const Client &client : m_clients)
        if (client.socket->state() == QLocalSocket::ConnectedState)
            return true;
    return false;
}

bool RouterPeer::connectNow()
{
    auto *socket = new QLocalSocket(this);
    socket->connectToServer(m_path);
    if (!socket->waitForConnected(1000)) {
        m_error = socket->errorString();
        delete socket;
        return false;
    }
    adopt(socket);
    return true;
}

bool RouterPeer::listenNow()
{
    if (m_server && m_server->isListening())
        return true;
    // A socket file that still answers belongs to a live server; only a dead one is removed.
    QLocalSocket probe;
    probe.connectToServer(m_path);
    if (probe.waitForConnected(200)) {
        probe.abort();
        m_error = QStringLiteral("%1 is in use").arg(m_path);
        return false;
    }
    if (!removeStaleSocket(m_path)) {
        m_error = QStringLiteral("%1 is not a socket of this user").arg(m_path);
        return false;
    }
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_server->nextPendingConnection())
                adopt(socket);
        });
    }
    if (!m_server->listen(m_path)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

void RouterPeer::adopt(QLocalSocket *socket)
{
    socket->setParent(this);
    m_clients.push_back({socket, {}});
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readSocket(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { socketGone(socket); });
    emit peerConnected();
    if (socket->bytesAvailable() > 0)
        readSocket(socket);
}

void RouterPeer::readSocket(QLocalSocket *socket)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [socket](const Client &c) { return c.socket == socket; });
    if (it == m_clients.end())
        return;
    it->buffer.append(socket->readAll());
    // Handling a message may end this client (a fault that closes the line): take them first.
    const QList<QByteArray> messages = it->buffer.takeMessages();
    for (const QByteArray &text : messages) {
        emit messageReceived(text);
        static const QByteArray send = QByteArrayLiteral("SendToTrx,");
        if (text.startsWith(send))
            emit bytesReceived(text.mid(send.size()));
        else
            m_otherMessages.append(text);
    }
}

void RouterPeer::socketGone(QLocalSocket *socket)
{
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [socket](const Client &c) { return c.socket == socket; });
    if (it == m_clients.end())
        return;
    socket->disconnect(this);
    socket->deleteLater();
    m_clients.erase(it);
    if (!m_clients.empty())
        return;
    emit peerDisconnected();
    if (m_role == Role::Auto && !m_closing && !isListening())
        m_retry.start(200);
}

void RouterPeer::retry()
{
    if (m_closing || isOpen() || isListening())
        return;
    if (!connectNow() && !listenNow())
        m_retry.start(500);
}

void RouterPeer::write(const QByteArray &bytes)
{
    const QByteArray messages = trxMessages(bytes);
    for (Client &client : m_clients) {
        if (client.socket->state() != QLocalSocket::ConnectedState)
            continue;
        // Into the socket now, as the serial line's bytes go: not when this thread next gets
        // its turn, which on a starved machine is late (and would be after the time the line
        // model notes as handed over).
        client.socket->write(messages);
        client.socket->flush();
    }
}

void RouterPeer::close()
{
    m_closing = true;
    m_retry.stop();
    const bool hadClients = !m_clients.empty();
    for (Client &client : m_clients) {
        client.socket->disconnect(this);
        client.socket->flush();
        client.socket->disconnectFromServer();
        client.socket->deleteLater();
    }
    m_clients.clear();
    stopListening();
    if (hadClients)
        emit peerDisconnected();
}

} // namespace qb::sim

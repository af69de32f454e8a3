#include "link/RouterSocket.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <sys/stat.h>
#include <unistd.h>

namespace qb {

QString RouterSocket::defaultPath()
{
    const QString override = qEnvironmentVariable("QUILLBARROW_ROUTER_SOCKET");
    return override.isEmpty() ? QStringLiteral("/tmp/Quillbarrow") : override;
}

RouterSocket::RouterSocket(QObject *parent)
    : QObject(parent)
    , path_(defaultPath())
{}

RouterSocket::~RouterSocket()
{
    if (socket_)
        socket_->disconnect(this);
}

void RouterSocket::setPath(const QString &path)
{
    const QString override = qEnvironmentVariable("QUILLBARROW_ROUTER_SOCKET");
    path_ = override.isEmpty() ? path : override;
}

void RouterSocket::adopt(QLocalSocket *socket)
{
    socket->setParent(this);
    socket_ = socket;
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket == socket_)
            emit dataAvailable();
    });
    connect(socket, &QLocalSocket::errorOccurred, this, [this, socket] { reportError(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { reportError(socket); });
}

void RouterSocket::reportError(QLocalSocket *socket)
{
    if (reported_ == socket)
        return;
    reported_ = socket;
    QPointer<QLocalSocket> which(socket);
    QMetaObject::invokeMethod(
        this,
        [this, which] {
            if (which && which == socket_)
                emit error();
        },
        Qt::QueuedConnection);
}

void RouterSocket::dropConnection()
{
    if (!socket_)
        return;
    QLocalSocket *old = socket_;
    socket_ = nullptr;
    old->disconnect(this);
    old->abort();
    old->deleteLater();
}

void RouterSocket::Connect()
{
    dropConnection();
    auto *socket = new QLocalSocket(this);
    adopt(socket);
    connect(socket, &QLocalSocket::connected, this, [this, socket] { announceConnected(socket); });
    socket->connectToServer(path_);
}

bool RouterSocket::Listen()
{
    dropConnection();
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &RouterSocket::acceptClient);
    }
    if (server_->isListening())
        server_->close();
    // The server would replace whatever is at the path, and remove it on some failures: a
    // file still there is not ours to touch.
    struct stat info
    {};
    if (::lstat(path_.toLocal8Bit().constData(), &info) == 0)
        return false;
    return server_->listen(path_);
}

// Reported from the event loop, and only if that socket is still the connection by then.
void RouterSocket::announceConnected(QLocalSocket *socket)
{
    QPointer<QLocalSocket> which(socket);
    QMetaObject::invokeMethod(
        this,
        [this, which] {
            if (which && which == socket_ && IsConnected())
                emit connected();
        },
        Qt::QueuedConnection);
}

void RouterSocket::acceptClient()
{
    while (QLocalSocket *client = server_->nextPendingConnection()) {
        if (IsConnected()) {
            // One client at a time.
            client->abort();
            client->deleteLater();
            continue;
        }
        adopt(client);
        // Taking the one client ends the listening, as the socket now is that connection.
        server_->close();
        announceConnected(client);
        if (client->bytesAvailable() > 0)
            QMetaObject::invokeMethod(this, &RouterSocket::dataAvailable, Qt::QueuedConnection);
    }
}

void RouterSocket::Close()
{
    dropConnection();
    if (server_ && server_->isListening())
        server_->close();
}

bool RouterSocket::IsConnected() const
{
    return socket_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool RouterSocket::IsListening() const
{
    return server_ && server_->isListening();
}

qint64 RouterSocket::Write(const QByteArray &bytes)
{
    if (!IsConnected())
        return -1;
    const qint64 written = socket_->write(bytes);
    socket_->flush();
    return written;
}

QByteArray RouterSocket::ReadAll()
{
    return socket_ ? socket_->readAll() : QByteArray();
}

qint64 RouterSocket::BytesAvailable() const
{
    return socket_ ? socket_->bytesAvailable() : 0;
}

bool RouterSocket::isOwnSocketFile(const QString &path)
{
    struct stat info
    {};
    const QByteArray native = path.toLocal8Bit();
    if (::lstat(native.constData(), &info) != 0)
        return false;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

bool RouterSocket::removeLeftoverSocket()
{
    if (!isOwnSocketFile(path_))
        return false;
    return ::unlink(path_.toLocal8Bit().constData()) == 0;
}

} // namespace qb

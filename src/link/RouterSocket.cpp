#include "link/RouterSocket.h"

#include "link/CrashUnkey.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/ioctl.h>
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
{
    reconnect_.setSingleShot(true);
    connect(&reconnect_, &QTimer::timeout, this, &RouterSocket::Connect);
}

RouterSocket::~RouterSocket()
{
    if (socket_)
        socket_->disconnect(this);
    stopListening();
}

void RouterSocket::setPath(const QString &path)
{
    const QString override = qEnvironmentVariable("QUILLBARROW_ROUTER_SOCKET");
    path_ = override.isEmpty() ? path : override;
}

void RouterSocket::adopt(QLocalSocket *socket)
{
    ++attempt_;
    socket->setParent(this);
    socket_ = socket;
    trusted_ = false;
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket == socket_ && trusted_)
            emit dataAvailable();
    });
    connect(socket, &QLocalSocket::errorOccurred, this, [this, socket] { reportError(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { reportError(socket); });
}

void RouterSocket::reportError(QLocalSocket *socket)
{
    if (socket != socket_ || reported_ == socket)
        return;
    reported_ = socket;
    postError();
}

void RouterSocket::postError()
{
    const quint64 attempt = attempt_;
    QMetaObject::invokeMethod(
        this,
        [this, attempt] {
            if (attempt == attempt_)
                emit error();
        },
        Qt::QueuedConnection);
}

void RouterSocket::dropConnection()
{
    trusted_ = false;
    if (!socket_)
        return;
    QLocalSocket *old = socket_;
    socket_ = nullptr;
    old->disconnect(this);
    crashunkey::forget(int(old->socketDescriptor()));
    old->abort();
    old->deleteLater();
}

void RouterSocket::Connect()
{
    dropConnection();
    reconnect_.stop();
    ++attempt_;
    // Whoever put something else at the path would be taken for the router.
    if (!nothingAt(path_) && !isOwnSocketFile(path_)) {
        postError();
        return;
    }
    auto *socket = new QLocalSocket(this);
    adopt(socket);
    connect(socket, &QLocalSocket::connected, this, [this, socket] { checkServer(socket); });
    socket->connectToServer(path_);
}

// The file was this user's when it was looked at; the process behind it must be too.
void RouterSocket::checkServer(QLocalSocket *socket)
{
    if (socket != socket_)
        return;
    if (peerIsThisUser(socket->socketDescriptor())) {
        trusted_ = true;
        announceConnected(socket);
        return;
    }
    // Dropped from the event loop, not from inside the socket's own signal.
    QPointer<QLocalSocket> which(socket);
    QMetaObject::invokeMethod(
        this,
        [this, which] {
            if (!which || which != socket_)
                return;
            dropConnection();
            postError();
        },
        Qt::QueuedConnection);
}

bool RouterSocket::Listen()
{
    dropConnection();
    reconnect_.stop();
    ++attempt_;
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, &RouterSocket::acceptClient);
    }
    stopListening();
    // The server would replace whatever is at the path, and remove it on some failures: a
    // file still there is not ours to touch.
    if (!nothingAt(path_))
        return false;
    // Made under a name of its own and then moved to the path, never over what another made
    // there meanwhile: the server removes the name it listened at when it closes, and the path
    // may hold a restarted router's live socket by then.
    const QString own = path_ + QStringLiteral(".") + QString::number(::getpid());
    if (nothingAt(own) && server_->listen(own)) {
        if (!moveInPlace(own)) {
            server_->close();
            return false;
        }
    } else if (!server_->listen(path_)) {
        // A path too long for a name beside it is listened at directly.
        return false;
    }
    listenedAt_ = fileIdentity(path_);
    return true;
}

bool RouterSocket::moveInPlace(const QString &own) const
{
    const QByteArray from = QFile::encodeName(own);
    const QByteArray to = QFile::encodeName(path_);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system that cannot rename without replacing takes a second name instead.
    if (errno != EINVAL || ::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

void RouterSocket::stopListening()
{
    if (!server_ || !server_->isListening())
        return;
    server_->close();
    // The socket file at the path goes with it only while it is still the one made there.
    const FileIdentity now = fileIdentity(path_);
    if (now.exists && now.device == listenedAt_.device && now.inode == listenedAt_.inode)
        ::unlink(QFile::encodeName(path_).constData());
    listenedAt_ = {};
}

RouterSocket::FileIdentity RouterSocket::fileIdentity(const QString &path)
{
    struct stat info
    {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino};
}

bool RouterSocket::listeningSocketReplaced() const
{
    if (!server_ || !server_->isListening() || !listenedAt_.exists)
        return false;
    // A router started again makes its own socket at the path, in place of ours.
    const FileIdentity now = fileIdentity(path_);
    return !now.exists || now.device != listenedAt_.device || now.inode != listenedAt_.inode;
}

// Reported from the event loop, and only if that socket is still the connection by then.
void RouterSocket::announceConnected(QLocalSocket *socket)
{
    QPointer<QLocalSocket> which(socket);
    QMetaObject::invokeMethod(
        this,
        [this, which] {
            if (!which || which != socket_ || !IsConnected())
                return;
            emit connected();
            // Bytes that came before the peer was checked have not been announced yet.
            if (which == socket_ && BytesAvailable() > 0)
                emit dataAvailable();
        },
        Qt::QueuedConnection);
}

void RouterSocket::acceptClient()
{
    while (QLocalSocket *client = server_->nextPendingConnection()) {
        // One client at a time, and only one that runs as this user: the socket file's
        // permissions keep other users out, except those who may ignore them.
        if (IsConnected() || !peerIsThisUser(client->socketDescriptor())) {
            client->abort();
            client->deleteLater();
            continue;
        }
        adopt(client);
        trusted_ = true;
        // Taking the one client ends the listening, as the socket now is that connection.
        stopListening();
        announceConnected(client);
    }
}

void RouterSocket::Close()
{
    dropConnection();
    reconnect_.stop();
    ++attempt_;
    stopListening();
}

bool RouterSocket::IsConnected() const
{
    return socket_ && trusted_ && socket_->state() == QLocalSocket::ConnectedState;
}

bool RouterSocket::isCalling() const
{
    return socket_ && socket_->state() != QLocalSocket::UnconnectedState;
}

bool RouterSocket::IsListening() const
{
    return server_ && server_->isListening();
}

int RouterSocket::descriptor() const
{
    return IsConnected() ? int(socket_->socketDescriptor()) : -1;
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
    if (!socket_ || !trusted_)
        return {};
    // What the system holds for the socket is taken in too, as SerialLink::ReadAll does; only
    // when bytes wait, so that no read times out (a timeout is an error of the socket).
    int waiting = 0;
    if (socket_->state() == QLocalSocket::ConnectedState &&
        ::ioctl(static_cast<int>(socket_->socketDescriptor()), FIONREAD, &waiting) == 0 &&
        waiting > 0)
        socket_->waitForReadyRead(0);
    return socket_->readAll();
}

qint64 RouterSocket::BytesAvailable() const
{
    return socket_ && trusted_ ? socket_->bytesAvailable() : 0;
}

bool RouterSocket::removeLeftoverSocket()
{
    if (socketPathState(path_) != SocketPathState::Refusing)
        return false;
    return ::unlink(QFile::encodeName(path_).constData()) == 0;
}

void RouterSocket::connectLater()
{
    reconnect_.start(kReconnectMs);
}

} // namespace qb

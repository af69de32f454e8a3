#pragma once
// The router socket IPCRouter: a local stream socket at a path, client first (Connect), server
// after an error (Listen, taking one client). Connected and error are reported from the event
// loop, never from inside the call that caused them.
//
// The path lies in a folder every local user may write to, so nothing there is trusted by its
// name: the program connects only to a socket file of this user, and a peer, connected to or
// accepted, counts only when it runs as this user. Until then it is not connected, and none of
// its bytes are read.

#include "link/LocalSocketChecks.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

namespace qb {

class RouterSocket : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Path READ Path WRITE setPath)

public:
    // How long connectLater waits: a router that hangs up at once is not called in a loop.
    static constexpr int kReconnectMs = 1000;

    // "/tmp/Quillbarrow", or QUILLBARROW_ROUTER_SOCKET when set.
    static QString defaultPath();

    explicit RouterSocket(QObject *parent = nullptr);
    ~RouterSocket() override;

    QString Path() const { return path_; }
    // The design-time path; QUILLBARROW_ROUTER_SOCKET, when set, still wins.
    void setPath(const QString &path);

    // Drops the connection there is and connects to the path. Something at the path that is
    // not a socket of this user is not connected to: the attempt fails with error.
    void Connect();
    // Drops the connection there is and waits on the path for one client. Only this user may
    // connect. False when the path is taken (a file this program may not remove).
    bool Listen();
    void Close();
    // Connected, to a peer that runs as this user.
    bool IsConnected() const;
    // The connected socket's descriptor, for a write that cannot wait for Qt; -1 otherwise.
    int descriptor() const;
    bool IsListening() const;
    // Nothing is written while not connected (-1).
    qint64 Write(const QByteArray &bytes);
    QByteArray ReadAll();
    qint64 BytesAvailable() const;

    // What is at the path now (a trial connection when it is a socket of this user).
    SocketPathState pathState() const { return socketPathState(path_); }
    // A leftover socket file at the path is removed only when it is a socket of this user on
    // which nobody listens; a router's live socket and anything else there stay. Answers
    // whether one was removed.
    bool removeLeftoverSocket();
    // Connect after kReconnectMs, unless Connect, Listen or Close come first.
    void connectLater();
    // Listening, but the socket file at the path is no longer the one this program made there
    // (removed, or another's made in its place: a router started again).
    bool listeningSocketReplaced() const;
    bool isConnectPending() const { return reconnect_.isActive(); }
    // A connection is being made or stands, trusted or not yet.
    bool isCalling() const;
    static bool isOwnSocketFile(const QString &path) { return qb::isOwnSocketFile(path); }

signals:
    void connected();
    void error();
    void dataAvailable();

private:
    void adopt(QLocalSocket *socket);
    void dropConnection();
    void acceptClient();
    void checkServer(QLocalSocket *socket);
    void announceConnected(QLocalSocket *socket);
    void reportError(QLocalSocket *socket);
    void postError();
    // Ends the listening; the socket file at the path is removed only while it is the one made
    // there.
    void stopListening();
    // The socket file made under the name own takes the path, unless something is there.
    bool moveInPlace(const QString &own) const;

    QString path_;
    QPointer<QLocalSocket> socket_;
    // The peer of socket_ runs as this user.
    bool trusted_ = false;
    QLocalServer *server_ = nullptr;
    // The socket whose loss has been reported already; one report per connection.
    QPointer<QLocalSocket> reported_;
    // Counts Connect, Listen, Close and accepted clients: an error reported for an attempt
    // that a later one has replaced is not raised.
    quint64 attempt_ = 0;
    QTimer reconnect_;
    // The socket file this program listens at, as it was made.
    struct FileIdentity
    {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
    };
    static FileIdentity fileIdentity(const QString &path);
    FileIdentity listenedAt_;
};

} // namespace qb

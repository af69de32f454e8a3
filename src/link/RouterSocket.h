#pragma once
// The router socket IPCRouter: a local stream socket at a path, client first (Connect), server
// after an error (Listen, taking one client). Connected and error are reported from the event
// loop, never from inside the call that caused them.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace qb {

class RouterSocket : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Path READ Path WRITE setPath)

public:
    // "/tmp/Quillbarrow", or QUILLBARROW_ROUTER_SOCKET when set.
    static QString defaultPath();

    explicit RouterSocket(QObject *parent = nullptr);
    ~RouterSocket() override;

    QString Path() const { return path_; }
    // The design-time path; QUILLBARROW_ROUTER_SOCKET, when set, still wins.
    void setPath(const QString &path);

    // Drops the connection there is and connects to the path.
    void Connect();
    // Drops the connection there is and waits on the path for one client. Only this user may
    // connect. False when the path is taken (a file this program may not remove).
    bool Listen();
    void Close();
    bool IsConnected() const;
    bool IsListening() const;
    // Nothing is written while not connected (-1).
    qint64 Write(const QByteArray &bytes);
    QByteArray ReadAll();
    qint64 BytesAvailable() const;

    // A leftover socket file at the path is removed only when it is a socket and belongs to
    // this user; anything else there stays. Answers whether one was removed.
    bool removeLeftoverSocket();
    static bool isOwnSocketFile(const QString &path);

signals:
    void connected();
    void error();
    void dataAvailable();

private:
    void adopt(QLocalSocket *socket);
    void dropConnection();
    void acceptClient();
    void announceConnected(QLocalSocket *socket);
    void reportError(QLocalSocket *socket);

    QString path_;
    QPointer<QLocalSocket> socket_;
    QLocalServer *server_ = nullptr;
    // The socket whose loss has been reported already; one report per connection.
    QPointer<QLocalSocket> reported_;
};

} // namespace qb

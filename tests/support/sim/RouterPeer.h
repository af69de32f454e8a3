#pragma once
// The radio behind the router: the peer on the program's router socket. It takes the program's
// "InitTRXPort," and "SendToTrx," messages and hands the radio's bytes back as "TRX:" messages,
// one byte each. Listening, it serves every client that connects, as a shared line would: each
// one's frames reach the radio and the radio's bytes reach them all.

#include "Line.h"
#include "RouterMessages.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <vector>

class QLocalServer;
class QLocalSocket;

namespace qb::sim {

class RouterPeer final : public Line
{
    Q_OBJECT
public:
    enum class Role {
        Connect, // connect to a program that listens at the path
        Listen,  // listen at the path for the program to connect
        Auto,    // connect; when nobody listens, listen; after a hang-up, the same again
    };

    explicit RouterPeer(QObject *parent = nullptr);
    ~RouterPeer() override;

    // Starts in the given role. Connect fails at once when nobody listens; Listen fails when the
    // path is taken by a live socket or by something that is not this user's socket.
    bool start(const QString &path, Role role);
    QString path() const { return m_path; }
    QString errorString() const { return m_error; }
    bool isListening() const;

    void write(const QByteArray &bytes) override;
    void close() override;
    bool isOpen() const override;

    // Every message from the program that carried no frame, in order ("InitTRXPort,10,3,0,0").
    const QList<QByteArray> &otherMessages() const { return m_otherMessages; }

    // The default socket path: QUILLBARROW_ROUTER_SOCKET, else /tmp/Quillbarrow.
    static QString defaultPath();

signals:
    void messageReceived(const QByteArray &text);

private:
    bool connectNow();
    bool listenNow();
    void adopt(QLocalSocket *socket);
    void readSocket(QLocalSocket *socket);
    void socketGone(QLocalSocket *socket);
    void retry();
    void stopListening();

    struct Client
    {
        QLocalSocket *socket;
        RouterMessageBuffer buffer;
    };

    QString m_path;
    QString m_error;
    Role m_role = Role::Auto;
    QLocalServer *m_server = nullptr;
    std::vector<Client> m_clients;
    QList<QByteArray> m_otherMessages;
    QTimer m_retry;
    bool m_closing = false;
};

// Removes a leftover socket at path when it is a socket file of this user; other files stay.
bool removeStaleSocket(const QString &path);

} // namespace qb::sim

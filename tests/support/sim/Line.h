#pragma once
// A transport that carries the simulated radio's byte stream: a pseudo-terminal or the router
// socket.

#include <QByteArray>
#include <QObject>

namespace qb::sim {

class Line : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~Line() override = default;

    // Puts the radio's bytes on the line. Bytes written while nobody listens are dropped or
    // buffered as the transport does.
    virtual void write(const QByteArray &bytes) = 0;
    // Hangs up: the peer sees the line go away.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

signals:
    // Bytes from the controller, as they came.
    void bytesReceived(const QByteArray &bytes);
    void peerConnected();
    void peerDisconnected();
};

} // namespace qb::sim

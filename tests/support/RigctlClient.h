#pragma once
// A rigctld client of the control port's tests, in this process: it sends raw bytes and takes
// the answers while the event loop runs, so that a port of this process answers meanwhile.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <utility>

namespace qb::test {

class RigctlClient
{
public:
    explicit RigctlClient(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(5000);
    }
    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // What came, once at least `lines` line ends have (or after a generous bound). Taken as it
    // comes, so that what a port of this process does meanwhile ends there too.
    QByteArray take(int lines = 1)
    {
        QDeadlineTimer bound(20000);
        received += socket.readAll();
        while (received.count('\n') < lines && !bound.hasExpired()) {
            QSignalSpy came(&socket, &QTcpSocket::readyRead);
            came.wait(50);
            received += socket.readAll();
        }
        return std::exchange(received, {});
    }
    // Whether the port closed the connection (within a generous bound).
    bool closedByServer()
    {
        for (int i = 0; i < 4000 && socket.state() != QAbstractSocket::UnconnectedState; ++i) {
            QTest::qWait(5);
            received += socket.readAll();
        }
        received += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    }

    QTcpSocket socket;
    QByteArray received;
};

} // namespace qb::test

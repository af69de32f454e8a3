#pragma once
// The link as the window holds it in router mode, on a stand-in window (link/LinkTestKit.h),
// with the one router stand-in of the tests (RouterPeer) the program connects to: the test plays
// the router on the connection's other side. Beside it, a router connecting to the program
// listening, and the radio's frequency answers as the link hands them on.
//
//     qb::test::RouterLinkFixture f;
//     QLocalSocket *router = f.connect();
//     QVERIFY(router);
//     router->write(qb::test::trxMessages(bytes("FE FE 00 70 FB FD")));

#include "link/LinkTestKit.h"
#include "link/ReceivePath.h"
#include "link/TransceiverLink.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace qb::test {

// Two of QTRY's default waits: the program's connection and the stand-in's taking it.
inline constexpr int kRouterWaitMs = 10000;

// A router stand-in listening at a path, which the program calls as a client.
class RouterPeer
{
public:
    // Listens at path (the program finds it through its own settings).
    bool listen(const QString &path) { return server_.listen(path); }
    // Listens in a folder of its own and points the host's router there.
    bool listenFor(FakeLinkHost &host)
    {
        const QString path = dir_.filePath(QStringLiteral("s"));
        host.router.setPath(path);
        return dir_.isValid() && server_.listen(path);
    }
    // Has the program call: the router's side of the connection once the program counts as
    // connected and the stand-in has it; nullptr when that does not come within the wait.
    QLocalSocket *connectFrom(FakeLinkHost &host)
    {
        host.router.Connect();
        return accept(host);
    }
    // The router's side of the connection the program made, as connectFrom.
    QLocalSocket *accept(const FakeLinkHost &host)
    {
        const bool connected = QTest::qWaitFor(
            [&] { return host.router.IsConnected() && server_.hasPendingConnections(); },
            kRouterWaitMs);
        return connected ? server_.nextPendingConnection() : nullptr;
    }
    QLocalServer &server() { return server_; }

private:
    QTemporaryDir dir_; // outlives the server, which listens in it
    QLocalServer server_;
};

// Connects `router` to the program listening at path, as the router does: true once the socket
// is connected and the program says "Bramblink connected".
inline bool connectAsRouter(QLocalSocket &router, const QString &path, const FakeLinkHost &host)
{
    router.connectToServer(path);
    return router.waitForConnected(2000) && QTest::qWaitFor([&] {
               return host.staticStatus == QStringLiteral("Bramblink connected");
           });
}

// Notes in `calls` the body of every frequency answer the link hands on, as hex text
// ("03 00 40 07 14 00").
inline void recordFrequencyAnswers(TransceiverLink &link, QStringList &calls)
{
    link.replyDispatch().setDecoder(QStringLiteral("GetQRG"), [&calls](const QByteArray &body) {
        calls.append(replyHex(body));
    });
}

class RouterLinkFixture
{
public:
    // realTime: whether the stand-in window shows the live page.
    explicit RouterLinkFixture(bool realTime = false)
    {
        host.useMK = true;
        host.realTime = realTime;
    }
    RouterLinkFixture(const RouterLinkFixture &) = delete;
    RouterLinkFixture &operator=(const RouterLinkFixture &) = delete;

    // Router mode counts as up only while connected: the stand-in listens, the link's controls
    // are wired and the program connects. The router's side of the connection; null when it
    // did not come.
    QLocalSocket *connect()
    {
        if (!peer.listenFor(host))
            return nullptr;
        link.connectControls();
        return peer.connectFrom(host);
    }

    FakeLinkHost host;
    TransceiverLink link{host};
    RouterPeer peer;
};

} // namespace qb::test

#pragma once
// The link as the window holds it in router mode, on a stand-in window (link/LinkTestKit.h),
// with a router stand-in (link/RouterPeer.h) the program connects to: the test plays the router
// on the connection's other side.
//
//     qb::test::RouterLinkFixture f;
//     QLocalSocket *router = f.connect();
//     QVERIFY(router);
//     router->write(qb::test::trxMessages(bytes("FE FE 00 70 FB FD")));

#include "link/LinkTestKit.h"
#include "link/RouterPeer.h"
#include "link/TransceiverLink.h"

#include <QLocalSocket>

namespace qb::test {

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

// The router transport against a peer on a test socket path: messages both ways, the
// set-up message that waits for the connection, recovery by listening, and the leftover rules.
#include "link/LinkTestKit.h"
#include "link/LocalSocketChecks.h"
#include "link/ReceivePath.h"
#include "link/RouterSocket.h"
#include "link/TransceiverLink.h"
#include "support/RouterLinkFixture.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <optional>
#include <unistd.h>
#include <utility>

using namespace qb;
using qb::test::bytes;
using qb::test::connectAsRouter;
using qb::test::FakeLinkHost;
using qb::test::leaveSocketFile;
using qb::test::recordFrequencyAnswers;
using qb::test::RouterPeer;
using qb::test::ScriptedNotifier;
using qb::test::trxMessages;

namespace {

// What the link's next move of its listening socket to a path meets there: the one step between
// a look at the path and the socket in place there, which nothing else lets a test come between.
struct MoveMeets
{
    QByteArray path; // the move armed for; empty while none is
    // Runs right before the move: a router started again making its socket at the path.
    std::function<void()> meanwhile;
    // The file system cannot rename without replacing (EINVAL, as some do).
    bool noReplaceRefused = false;
};
MoveMeets moveMeets;

} // namespace

// Every rename of this process comes here on its way to the system's: the armed move meets
// what it was armed with first.
extern "C" int renameat2(int fromFolder, const char *from, int toFolder, const char *to,
                         unsigned int flags) noexcept
{
    if (!moveMeets.path.isEmpty() && std::strcmp(to, moveMeets.path.constData()) == 0) {
        const MoveMeets meets = std::exchange(moveMeets, {});
        if (meets.meanwhile)
            meets.meanwhile();
        if (meets.noReplaceRefused && flags != 0) {
            errno = EINVAL;
            return -1;
        }
    }
    using Rename = int (*)(int, const char *, int, const char *, unsigned int);
    static const auto systemRename = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "renameat2"));
    return systemRename(fromFolder, from, toFolder, to, flags);
}

class RouterTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        notes_ = &ScriptedNotifier::install();
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("Quillbarrow-%1").arg(++serial_));
        qputenv("QUILLBARROW_ROUTER_SOCKET", path_.toLocal8Bit());
        qunsetenv("QUILLBARROW_ROUTER_COMMAND");
    }
    void cleanup() { qunsetenv("QUILLBARROW_ROUTER_SOCKET"); }

    void pathComesFromTheEnvironment()
    {
        RouterSocket socket;
        QCOMPARE(socket.Path(), path_);
        socket.setPath(QStringLiteral("/tmp/Quillbarrow"));
        QCOMPARE(socket.Path(), path_);
        qunsetenv("QUILLBARROW_ROUTER_SOCKET");
        QCOMPARE(RouterSocket::defaultPath(), QStringLiteral("/tmp/Quillbarrow"));
    }

    void messagesBothWays()
    {
        RouterPeer peer;
        QVERIFY(peer.listen(path_));
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        QStringList calls;
        recordFrequencyAnswers(link, calls);

        QLocalSocket *router = peer.connectFrom(host);
        QVERIFY(router);
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink connected"));

        link.InitMK(13, 3, 0, 0);
        link.ToSend().append(makeTrxFrame(hexBytes(u"03")));
        link.TimerPoll_Action();
        const QByteArray expected = QByteArrayLiteral("\x14InitTRXPort,13,3,0,0") +
                                    *routerMessage(sendToTrxText(bytes("FE FE 70 00 03 FD")));
        QByteArray got;
        QTRY_COMPARE((got += router->readAll()), expected);

        // The radio's answer, one byte per message, cut across writes and with noise between.
        const QByteArray stream = trxMessages(bytes("FE FE 00 70 03 00 40 07 14 00 FD")) +
                                  *routerMessage("PTT:1") + *routerMessage("TRX:\x01\x02") +
                                  *routerMessage("");
        router->write(stream.left(7));
        router->flush();
        QTest::qWait(20);
        router->write(stream.mid(7));
        router->flush();
        QTRY_COMPARE(calls, QStringList({"03 00 40 07 14 00"}));
        QVERIFY(link.serin2().isEmpty());
    }

    void setUpWaitsForTheConnection()
    {
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        // Nobody at the path: the link gives up as client and listens.
        host.router.Connect();
        link.InitMK(10, 3, 0, 0);
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QTRY_VERIFY(host.router.IsListening());
        QVERIFY(QFileInfo(path_).exists());
        QCOMPARE(QFileInfo(path_).permissions() & (QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        // The router comes up later and connects: the set-up goes out then.
        QLocalSocket router;
        QVERIFY(connectAsRouter(router, path_, host));
        QByteArray got;
        QTRY_COMPARE((got += router.readAll()), QByteArrayLiteral("\x14InitTRXPort,10,3,0,0"));
        QVERIFY(!host.router.IsListening());

        // Queued frames go out once connected.
        link.ToSend().append(makeTrxFrame(hexBytes(u"04")));
        link.TimerPoll_Action();
        got.clear();
        QTRY_COMPARE((got += router.readAll()),
                     *routerMessage(sendToTrxText(bytes("FE FE 70 00 04 FD"))));

        // The router goes away: disconnected, and listening again for its return.
        router.disconnectFromServer();
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QTRY_VERIFY(host.router.IsListening());
        QLocalSocket again;
        QVERIFY(connectAsRouter(again, path_, host));
        // A router that comes back knows nothing of the port: it is set up again, once.
        got.clear();
        QTRY_COMPARE((got += again.readAll()), QByteArrayLiteral("\x14InitTRXPort,10,3,0,0"));
        QTest::qWait(50);
        QCOMPARE(again.readAll(), QByteArray());
    }

    void leavingRouterModeDropsTheWaitingSetUp()
    {
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        link.InitMK(10, 3, 0, 0);
        PortSettings serial;
        link.applyPortSettings(serial, -1);
        QVERIFY(!host.useMK);
        QCOMPARE(notes_->messages(),
                 QStringList({"Can't open COM Port\n\nError 101 -  PortNotFound"}));

        RouterPeer peer;
        QVERIFY(peer.listen(path_));
        QLocalSocket *router = peer.connectFrom(host);
        QVERIFY(router);
        QTest::qWait(50);
        QCOMPARE(router->readAll(), QByteArray());
        // The strip names the link in use: the serial port, not the router socket.
        QCOMPARE(host.staticStatus, QStringLiteral("Can't open COM Port"));
    }

    // Okay in Preferences with the router ticked, while the router is already connected (the
    // serial port having failed before): the status says the router is there, not the old
    // port's failure.
    void enteringRouterModeWithTheRouterUpSaysSo()
    {
        RouterPeer peer;
        QVERIFY(peer.listen(path_));
        FakeLinkHost host;
        TransceiverLink link(host);
        link.connectControls();
        QSignalSpy connected(&host.router, &RouterSocket::connected);
        host.router.Connect();
        QTRY_COMPARE(connected.count(), 1);
        link.applyPortSettings(PortSettings{}, -1);
        QCOMPARE(host.staticStatus, QStringLiteral("Can't open COM Port"));

        PortSettings router;
        router.useMK = true;
        link.applyPortSettings(router, -1);
        QVERIFY(host.useMK);
        QCOMPARE(host.staticStatus, QStringLiteral("Bramblink connected"));
    }

    void ownLeftoverSocketIsRemoved()
    {
        QVERIFY(leaveSocketFile(path_));
        QVERIFY(RouterSocket::isOwnSocketFile(path_));
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.IPCRouter_Error();
        QCOMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QVERIFY(host.router.IsListening());
        QLocalSocket router;
        router.connectToServer(path_);
        QVERIFY(router.waitForConnected(2000));
    }

    void otherFilesAreLeftAlone()
    {
        {
            QFile file(path_);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        QVERIFY(!RouterSocket::isOwnSocketFile(path_));
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.IPCRouter_Error();
        QCOMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QVERIFY(!host.router.IsListening());
        QFile file(path_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep me"));
    }

    // The router listens at the path and hangs up one connection: its socket is live, so it is
    // neither removed nor replaced; the program calls it again and others still reach it.
    void routersLiveSocketIsKept()
    {
        RouterPeer peer;
        QVERIFY(peer.listen(path_));
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        QLocalSocket *first = peer.connectFrom(host);
        QVERIFY(first);
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink connected"));

        first->disconnectFromServer();
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QVERIFY(!host.router.IsListening());
        QVERIFY(peer.server().isListening());
        QCOMPARE(RouterSocket(this).pathState(), SocketPathState::Answering);
        // The trial connections that found the router answering (the program's and this
        // test's) come and go well before the program calls again.
        QTest::qWait(200);
        QVERIFY(!host.router.IsConnected());
        while (peer.server().hasPendingConnections())
            peer.server().nextPendingConnection()->abort();

        // Called again after a pause, as a client, and the router takes it.
        QTRY_VERIFY_WITH_TIMEOUT(peer.server().hasPendingConnections(), 5000);
        QLocalSocket *second = peer.server().nextPendingConnection();
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink connected"));
        QVERIFY(host.router.IsConnected());
        QVERIFY(!host.router.IsListening());
        link.ToSend().append(makeTrxFrame(hexBytes(u"03")));
        link.TimerPoll_Action();
        QByteArray got;
        QTRY_COMPARE((got += second->readAll()),
                     *routerMessage(sendToTrxText(bytes("FE FE 70 00 03 FD"))));
        // Any other client still reaches the router.
        QLocalSocket other;
        other.connectToServer(path_);
        QVERIFY(other.waitForConnected(2000));
        QTRY_VERIFY(peer.server().hasPendingConnections());
    }

    // In router mode the path is taken (a file of the user's) when the link is to listen there,
    // and freed later: the poll's calls look at the path again, every 2 seconds while nothing
    // waits for the line (the ticks in between leave it), and the link listens there, or calls
    // the router that listens there by then.
    void aPathTakenWhenTheLinkListensIsLookedAtAgain_data()
    {
        QTest::addColumn<bool>("routerThere");
        QTest::addColumn<qint64>("sinceLastLookMs");
        QTest::addColumn<bool>("lookedAt");
        QTest::newRow("the path free: the link listens") << false << qint64(2000) << true;
        QTest::newRow("a router listening there: it is called") << true << qint64(2000) << true;
        QTest::newRow("the path free 1.999 s after the last look: not yet looked at")
            << false << qint64(1999) << false;
    }
    void aPathTakenWhenTheLinkListensIsLookedAtAgain()
    {
        QFETCH(bool, routerThere);
        QFETCH(qint64, sinceLastLookMs);
        QFETCH(bool, lookedAt);
        {
            QFile file(path_);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        qint64 now = 0;
        link.setClock([&now] { return now; });
        link.IPCRouter_Error();
        QVERIFY(!host.router.IsListening());
        // The poll's first tick looks at once, and finds the path still taken.
        link.TimerPoll_Action();
        QVERIFY(!host.router.IsListening());
        QVERIFY(QFile::remove(path_));
        RouterPeer peer;
        if (routerThere)
            QVERIFY(peer.listen(path_));
        now += sinceLastLookMs;
        link.TimerPoll_Action();
        if (!lookedAt) {
            QVERIFY(!host.router.IsListening());
        } else if (routerThere) {
            QVERIFY(peer.accept(host));
            QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink connected"));
        } else {
            QVERIFY(host.router.IsListening());
            QLocalSocket router;
            QVERIFY(connectAsRouter(router, path_, host));
            QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink connected"));
        }
    }

    // The socket file the link listens at goes with its listening: once a router connected (the
    // connection is all the link has then) and once the program ends. Left there, it stands at the
    // router's path while the program is connected or gone.
    void theListeningSocketFileGoesWithTheListening_data()
    {
        QTest::addColumn<bool>("routerConnects");
        QTest::addColumn<bool>("programEnds");
        QTest::newRow("a router connected") << true << false;
        QTest::newRow("a router connected, then the program ends") << true << true;
        QTest::newRow("the program ends while listening") << false << true;
    }
    void theListeningSocketFileGoesWithTheListening()
    {
        QFETCH(bool, routerConnects);
        QFETCH(bool, programEnds);
        std::optional<RouterSocket> socket(std::in_place);
        QVERIFY(socket->Listen());
        QVERIFY(!nothingAt(path_));
        QLocalSocket router;
        if (routerConnects) {
            router.connectToServer(path_);
            QVERIFY(router.waitForConnected(2000));
            QTRY_VERIFY(socket->IsConnected());
            QVERIFY(!socket->IsListening());
            QVERIFY2(nothingAt(path_), "the socket file stays while connected");
        }
        if (programEnds) {
            socket.reset();
            QVERIFY2(nothingAt(path_), "the socket file stays after the end");
        }
    }

    // A router started again makes its socket at the path in the moment between the link's look
    // at it and its own socket's move there: the move never replaces it, on a file system that
    // renames without replacing or one that cannot (a second name instead), and the link's own
    // socket is gone; on a path left free the link listens there, under no name beside it.
    void aRouterAtThePathAsTheLinkMovesThereKeepsIt_data()
    {
        QTest::addColumn<bool>("routerMeanwhile");
        QTest::addColumn<bool>("noReplaceRefused");
        QTest::newRow("a router meanwhile") << true << false;
        QTest::newRow("a router meanwhile, no rename without replacing") << true << true;
        QTest::newRow("nobody meanwhile, no rename without replacing: listens") << false << true;
    }
    void aRouterAtThePathAsTheLinkMovesThereKeepsIt()
    {
        QFETCH(bool, routerMeanwhile);
        QFETCH(bool, noReplaceRefused);
        const QString own = path_ + QStringLiteral(".") + QString::number(::getpid());
        RouterPeer peer;
        bool routerThere = false;
        moveMeets.path = QFile::encodeName(path_);
        moveMeets.noReplaceRefused = noReplaceRefused;
        if (routerMeanwhile)
            moveMeets.meanwhile = [&] { routerThere = peer.listen(path_); };
        RouterSocket socket;
        const bool listening = socket.Listen();
        const bool moved = moveMeets.path.isEmpty();
        moveMeets = {};
        QVERIFY2(moved, "the link's socket was not moved to the path");
        QCOMPARE(routerThere, routerMeanwhile);
        QCOMPARE(listening, !routerMeanwhile);
        QCOMPARE(socket.IsListening(), !routerMeanwhile);
        QVERIFY2(nothingAt(own), "the link's own socket is left beside the path");
        if (routerMeanwhile) {
            QCOMPARE(socket.pathState(), SocketPathState::Answering);
            QLocalSocket client;
            client.connectToServer(path_);
            QVERIFY(client.waitForConnected(2000));
            QTRY_VERIFY(peer.server().hasPendingConnections());
        } else {
            QVERIFY(!socket.listeningSocketReplaced());
            QLocalSocket router;
            router.connectToServer(path_);
            QVERIFY(router.waitForConnected(2000));
            QTRY_VERIFY(socket.IsConnected());
        }
    }

    // A router started again made its socket in place of the one the link listens at: when the
    // link stops listening (to listen again, or for good) the router's socket stays where it
    // is, reachable.
    void aRoutersSocketInPlaceOfTheLinksIsLeftThere_data()
    {
        QTest::addColumn<bool>("listenAgain");
        QTest::newRow("listening again") << true;
        QTest::newRow("closed") << false;
    }
    void aRoutersSocketInPlaceOfTheLinksIsLeftThere()
    {
        QFETCH(bool, listenAgain);
        RouterSocket socket;
        QVERIFY(socket.Listen());
        const QString beside = path_ + QStringLiteral(".new");
        RouterPeer peer;
        QVERIFY(peer.listen(beside));
        QCOMPARE(
            ::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path_).constData()),
            0);
        QVERIFY(socket.listeningSocketReplaced());
        if (listenAgain)
            QVERIFY(!socket.Listen()); // the path is the router's
        else
            socket.Close();
        QVERIFY(!socket.IsListening());
        QCOMPARE(socket.pathState(), SocketPathState::Answering);
    }

    // The router socket is connected in serial mode too, but the radio is on the serial port:
    // bytes from the socket are not its replies, and none of them is kept for router mode.
    void radioBytesCountOnlyInRouterMode()
    {
        RouterPeer peer;
        QVERIFY(peer.listen(path_));
        FakeLinkHost host;
        TransceiverLink link(host);
        link.connectControls();
        QStringList calls;
        recordFrequencyAnswers(link, calls);
        QLocalSocket *router = peer.connectFrom(host);
        QVERIFY(router);

        router->write(trxMessages(bytes("FE FE 00 70 00 00 40 07 14 00 FD FE FE 00 70 00")));
        router->flush();
        QTest::qWait(100);
        QTRY_COMPARE(host.router.BytesAvailable(), 0);
        QCOMPARE(calls, QStringList());
        QVERIFY(link.serin2().isEmpty());

        host.useMK = true;
        router->write(trxMessages(bytes("FE FE 00 70 00 00 50 07 14 00 FD")));
        router->flush();
        QTRY_COMPARE(calls, QStringList({"00 00 50 07 14 00"}));
    }

    // A connection dropped in the middle of a frame leaves nothing behind for the next one.
    void droppedConnectionLeavesNoPartialFrame()
    {
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        QStringList calls;
        recordFrequencyAnswers(link, calls);
        QVERIFY(host.router.Listen());

        {
            QLocalSocket first;
            QVERIFY(connectAsRouter(first, path_, host));
            // The frame and the start of a message: both cut off by the hang-up.
            first.write(trxMessages(bytes("FE FE 00 70 00 00")) + QByteArray("\x05TR"));
            first.flush();
            QTRY_COMPARE(link.serin2(), bytes("FE FE 00 70 00 00"));
            first.disconnectFromServer();
        }
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QVERIFY(link.serin2().isEmpty());
        QTRY_VERIFY(host.router.IsListening());

        QLocalSocket second;
        QVERIFY(connectAsRouter(second, path_, host));
        second.write(trxMessages(bytes("FE FE 00 70 00 00 40 07 14 00 FD")));
        second.flush();
        QTRY_COMPARE(calls, QStringList({"00 00 40 07 14 00"}));
        QVERIFY(link.serin2().isEmpty());
    }

    void secondClientIsTurnedAway()
    {
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        QVERIFY(host.router.Listen());
        QLocalSocket first;
        QVERIFY(connectAsRouter(first, path_, host));
        QLocalSocket second;
        second.connectToServer(path_);
        QVERIFY(!second.waitForConnected(500) || second.waitForDisconnected(2000));
        QVERIFY(host.router.IsConnected());
    }

    void startBramblinkRunsTheCommand()
    {
        const QString marker = dir_.filePath(QStringLiteral("started"));
        qputenv("QUILLBARROW_ROUTER_COMMAND", "/usr/bin/touch");
        TransceiverLink::StartBramblink({marker});
        QTRY_VERIFY(QFileInfo::exists(marker));
        qunsetenv("QUILLBARROW_ROUTER_COMMAND");
        QFile::remove(marker);
        TransceiverLink::StartBramblink({marker});
        QTest::qWait(100);
        QVERIFY(!QFileInfo::exists(marker));
    }

private:
    ScriptedNotifier *notes_ = nullptr;
    QTemporaryDir dir_;
    QString path_;
    int serial_ = 0;
};

QB_TEST_MAIN(RouterTest)
#include "test_router.moc"

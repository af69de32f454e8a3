// Whom the router socket trusts: what sits at the path (owner, kind, a listener or none), the
// user at the other end of a connection, and a router socket or client of another user, which
// is never taken for the router. The cases with another user need a second user id. Root has
// them all; any other user runs this program again as root of a user namespace of its own, in
// which its subordinate ids (/etc/subuid and /etc/subgid, mapped by newuidmap and newgidmap) are
// the other users. Where neither can be had, those cases fail saying what is missing.
#include "link/LinkTestKit.h"
#include "link/LocalSocketChecks.h"
#include "link/ReceivePath.h"
#include "link/RouterSocket.h"
#include "link/TransceiverLink.h"
#include "support/RouterLinkFixture.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include <QApplication>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qb;
using qb::test::bytes;
using qb::test::connectAsRouter;
using qb::test::FakeLinkHost;
using qb::test::leaveSocketFile;
using qb::test::recordFrequencyAnswers;
using qb::test::ScriptedNotifier;
using qb::test::socketAddress;
using qb::test::trxMessages;

Q_DECLARE_METATYPE(qb::SocketPathState)

namespace {

// Someone without a home here: the user the other-user cases run as.
constexpr uid_t kOtherUser = 65534;

// What a test puts at the path before it looks.
enum class Setup {
    Nothing,
    PlainFile,
    Folder,
    OwnLiveSocket,
    OwnDeadSocket,
    LinkToOwnLiveSocket,
    OtherUsersLiveSocket,
    OtherUsersDeadSocket,
};

// A child process that runs as another user until the test ends; only system calls in it.
class OtherUserProcess
{
public:
    OtherUserProcess() = default;
    ~OtherUserProcess()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    OtherUserProcess(const OtherUserProcess &) = delete;
    OtherUserProcess &operator=(const OtherUserProcess &) = delete;

    // A router of another user at path: the socket is made (and owned) by this user, then the
    // process becomes the other user and listens, so the file looks right and the peer is not.
    // Every client gets the radio's bytes.
    bool serve(const QString &path, const QByteArray &toEachClient)
    {
        sockaddr_un address;
        if (!socketAddress(path, address))
            return false;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
            return false;
        pid_ = ::fork();
        if (pid_ < 0)
            return false;
        if (pid_ == 0) {
            if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0 || ::listen(fd, 8) != 0)
                ::_exit(1);
            // Clients stay open; one that has gone (a trial connection) is no failure.
            for (;;) {
                const int client = ::accept(fd, nullptr, nullptr);
                if (client >= 0)
                    (void)::send(client, toEachClient.constData(),
                                 static_cast<std::size_t>(toEachClient.size()), MSG_NOSIGNAL);
            }
        }
        ::close(fd);
        return true;
    }

    // A client of another user: connects to path and sends the bytes.
    bool connectTo(const QString &path, const QByteArray &bytesToSend)
    {
        sockaddr_un address;
        if (!socketAddress(path, address))
            return false;
        pid_ = ::fork();
        if (pid_ < 0)
            return false;
        if (pid_ == 0) {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (fd < 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0 ||
                ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
                ::_exit(1);
            (void)::send(fd, bytesToSend.constData(), static_cast<std::size_t>(bytesToSend.size()),
                         MSG_NOSIGNAL);
            for (;;)
                ::pause();
        }
        return true;
    }

    // Still running (it exits at once when it could not do its part).
    bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

// Fails the test function (the caller returns on it) unless this process may give a file to
// another user and run a process as one.
void needAnotherUser()
{
    if (::geteuid() != 0)
        QFAIL("another user's socket or process needs a second user id: run this test as root, "
              "or install newuidmap and newgidmap (Debian uidmap) and give this user ranges of at "
              "least 65534 ids in /etc/subuid and /etc/subgid");
}

// The first range of subordinate ids /etc/subuid or /etc/subgid gives this user:
// "name-or-id:first:count".
std::optional<std::pair<unsigned long, unsigned long>> subordinateIds(const char *file)
{
    const passwd *user = ::getpwuid(::getuid());
    const std::string id = std::to_string(::getuid());
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find(':');
        const auto second = line.find(':', first == std::string::npos ? first : first + 1);
        if (first == std::string::npos || second == std::string::npos)
            continue;
        const std::string owner = line.substr(0, first);
        if (owner != id && !(user && owner == user->pw_name))
            continue;
        return std::pair(std::stoul(line.substr(first + 1, second - first - 1)),
                         std::stoul(line.substr(second + 1)));
    }
    return std::nullopt;
}

// Runs a mapping program (newuidmap, newgidmap) for pid: this user's own id is root, the
// subordinate range the ids from 1 on.
bool mapIds(const char *program, pid_t pid, unsigned long own,
            std::pair<unsigned long, unsigned long> range)
{
    const std::string args[] = {program,
                                std::to_string(pid),
                                "0",
                                std::to_string(own),
                                "1",
                                "1",
                                std::to_string(range.first),
                                std::to_string(range.second)};
    const pid_t child = ::fork();
    if (child == 0) {
        ::execlp(program, program, args[1].c_str(), args[2].c_str(), args[3].c_str(),
                 args[4].c_str(), args[5].c_str(), args[6].c_str(), args[7].c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// Not root: runs this program again as root of a new user namespace whose other users are the
// subordinate ids, and ends with its status. Returns when that cannot be had.
void runAsRootOfAUserNamespace(char **argv)
{
    constexpr const char *kInside = "QB_ROUTER_TRUST_IN_NAMESPACE";
    if (::geteuid() == 0 || std::getenv(kInside))
        return;
    const auto users = subordinateIds("/etc/subuid");
    const auto groups = subordinateIds("/etc/subgid");
    if (!users || !groups || users->second < kOtherUser || groups->second < kOtherUser)
        return;
    int unshared[2] = {-1, -1};
    int mapped[2] = {-1, -1};
    if (::pipe(unshared) != 0 || ::pipe(mapped) != 0)
        return;
    const pid_t child = ::fork();
    if (child < 0)
        return;
    if (child == 0) {
        char done = ::unshare(CLONE_NEWUSER) == 0 ? 'y' : 'n';
        if (::write(unshared[1], &done, 1) != 1 || done != 'y' ||
            ::read(mapped[0], &done, 1) != 1 || done != 'y' || ::setgid(0) != 0 || ::setuid(0) != 0)
            ::_exit(125);
        ::setenv(kInside, "1", 1);
        ::execv("/proc/self/exe", argv);
        ::_exit(126);
    }
    char done = 'n';
    const bool ok = ::read(unshared[0], &done, 1) == 1 && done == 'y' &&
                    mapIds("newuidmap", child, ::getuid(), *users) &&
                    mapIds("newgidmap", child, ::getgid(), *groups);
    done = ok ? 'y' : 'n';
    (void)::write(mapped[1], &done, 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (ok)
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

} // namespace

class RouterTrustTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        notes_ = &ScriptedNotifier::install();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // The other user must reach into the folder, as anyone reaches into /tmp.
        QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0711) == 0);
        path_ = dir_->filePath(QStringLiteral("Quillbarrow"));
        qputenv("QUILLBARROW_ROUTER_SOCKET", path_.toLocal8Bit());
        qunsetenv("QUILLBARROW_ROUTER_COMMAND");
    }
    void cleanup()
    {
        server_.reset();
        dir_.reset();
        qunsetenv("QUILLBARROW_ROUTER_SOCKET");
    }

    // ---- The user at the other end ----

    void peerUserOfASocketPair()
    {
        int pair[2] = {-1, -1};
        QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0);
        QCOMPARE(peerUserId(pair[0]), std::optional<uid_t>(::getuid()));
        QVERIFY(peerIsUser(pair[0], ::getuid()));
        QVERIFY(peerIsThisUser(pair[1]));
        QVERIFY(!peerIsUser(pair[0], ::getuid() + 1));
        QVERIFY(!peerIsUser(pair[0], kOtherUser));
        ::close(pair[0]);
        ::close(pair[1]);
    }

    void noPeerUserWithoutAPeer()
    {
        QCOMPARE(peerUserId(-1), std::nullopt);
        const int unconnected = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(unconnected >= 0);
        QCOMPARE(peerUserId(unconnected), std::nullopt);
        QVERIFY(!peerIsUser(unconnected, kOtherUser)); // what an unset peer would read as
        ::close(unconnected);
        int pipe[2] = {-1, -1};
        QVERIFY(::pipe(pipe) == 0);
        QCOMPARE(peerUserId(pipe[0]), std::nullopt);
        QVERIFY(!peerIsThisUser(pipe[0]));
        ::close(pipe[0]);
        ::close(pipe[1]);
    }

    // ---- What is at the path ----

    void pathStates_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("ownSocket");
        QTest::addColumn<SocketPathState>("state");
        QTest::newRow("nothing") << Setup::Nothing << false << SocketPathState::Missing;
        QTest::newRow("plain file") << Setup::PlainFile << false << SocketPathState::NotOwn;
        QTest::newRow("folder") << Setup::Folder << false << SocketPathState::NotOwn;
        QTest::newRow("own live socket")
            << Setup::OwnLiveSocket << true << SocketPathState::Answering;
        QTest::newRow("own dead socket")
            << Setup::OwnDeadSocket << true << SocketPathState::Refusing;
        QTest::newRow("link to own live socket")
            << Setup::LinkToOwnLiveSocket << false << SocketPathState::NotOwn;
        QTest::newRow("other user's live socket")
            << Setup::OtherUsersLiveSocket << false << SocketPathState::NotOwn;
        QTest::newRow("other user's dead socket")
            << Setup::OtherUsersDeadSocket << false << SocketPathState::NotOwn;
    }
    void pathStates()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, ownSocket);
        QFETCH(SocketPathState, state);
        prepare(setup);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(isOwnSocketFile(path_), ownSocket);
        QCOMPARE(socketPathState(path_), state);
        QCOMPARE(nothingAt(path_), setup == Setup::Nothing);
    }

    // Only a dead socket of this user is removed on an error; the program then listens there.
    // Anything else stays as it was, and the program does not listen.
    void errorRemovesOnlyOwnDeadSockets_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("listens");
        QTest::newRow("nothing") << Setup::Nothing << true;
        QTest::newRow("own dead socket") << Setup::OwnDeadSocket << true;
        QTest::newRow("plain file") << Setup::PlainFile << false;
        QTest::newRow("link to own live socket") << Setup::LinkToOwnLiveSocket << false;
        QTest::newRow("other user's live socket") << Setup::OtherUsersLiveSocket << false;
        QTest::newRow("other user's dead socket") << Setup::OtherUsersDeadSocket << false;
    }
    void errorRemovesOnlyOwnDeadSockets()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, listens);
        prepare(setup);
        if (QTest::currentTestFailed())
            return;
        struct stat before
        {};
        const bool existed = ::lstat(QFile::encodeName(path_).constData(), &before) == 0;
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.IPCRouter_Error();
        QCOMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QCOMPARE(host.router.IsListening(), listens);
        QVERIFY(!host.router.isConnectPending());
        if (!listens) {
            struct stat after
            {};
            QVERIFY(existed);
            QVERIFY(::lstat(QFile::encodeName(path_).constData(), &after) == 0);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_uid, before.st_uid);
        }
    }

    // ---- Connecting ----

    // The program connects only to a socket file of this user; a link to a live socket, or
    // another user's socket, is never the router, whoever listens behind it.
    void connectsOnlyToOwnSockets_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<bool>("connects");
        QTest::newRow("own live socket") << Setup::OwnLiveSocket << true;
        QTest::newRow("link to own live socket") << Setup::LinkToOwnLiveSocket << false;
        QTest::newRow("other user's live socket") << Setup::OtherUsersLiveSocket << false;
    }
    void connectsOnlyToOwnSockets()
    {
        QFETCH(Setup, setup);
        QFETCH(bool, connects);
        prepare(setup);
        if (QTest::currentTestFailed())
            return;
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        host.router.Connect();
        if (connects) {
            QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink connected"));
            QTRY_VERIFY(server_->hasPendingConnections());
            return;
        }
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QTest::qWait(100);
        QVERIFY(!host.router.IsConnected());
        QVERIFY(!host.router.IsListening());
        QVERIFY(!server_->hasPendingConnections());
        QVERIFY(!isOwnSocketFile(path_) || setup == Setup::OwnLiveSocket);
    }

    // A router of another user behind a socket file of this user: it answers, and its bytes
    // would pass for the radio's. The program drops it and takes none of its bytes.
    void otherUsersRouterIsDropped()
    {
        needAnotherUser();
        if (QTest::currentTestFailed())
            return;
        OtherUserProcess router;
        QVERIFY(router.serve(path_, trxMessages(bytes("FE FE 00 70 00 00 40 07 14 00 FD"))));
        QTRY_COMPARE(socketPathState(path_), SocketPathState::Answering);
        QVERIFY(isOwnSocketFile(path_));
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        int connects = 0;
        connect(&host.router, &RouterSocket::connected, this, [&connects] { ++connects; });
        QStringList calls;
        recordFrequencyAnswers(link, calls);

        host.router.Connect();
        QTRY_COMPARE(host.staticStatus, QStringLiteral("Bramblink disconnected"));
        QTest::qWait(300);
        QVERIFY(router.running());
        QCOMPARE(connects, 0);
        QVERIFY(!host.router.IsConnected());
        QCOMPARE(calls, QStringList());
        QVERIFY(link.serin2().isEmpty());
        QVERIFY(isOwnSocketFile(path_)); // a live socket: not removed
        // Whatever the program would send goes nowhere.
        QCOMPARE(host.router.Write("x"), -1);
    }

    // The program's own server turns away a client of another user (one who may pass the
    // file's permissions) and goes on waiting for the router.
    void otherUsersClientIsTurnedAway()
    {
        needAnotherUser();
        if (QTest::currentTestFailed())
            return;
        FakeLinkHost host;
        host.useMK = true;
        TransceiverLink link(host);
        link.connectControls();
        QStringList calls;
        recordFrequencyAnswers(link, calls);
        QVERIFY(host.router.Listen());
        // As if the permissions did not keep the other user out.
        QVERIFY(::chmod(QFile::encodeName(path_).constData(), 0777) == 0);

        OtherUserProcess intruder;
        QVERIFY(intruder.connectTo(path_, trxMessages(bytes("FE FE 00 70 00 00 40 07 14 00 FD"))));
        QTest::qWait(300);
        QVERIFY(intruder.running()); // it did connect
        QVERIFY(host.router.IsListening());
        QVERIFY(!host.router.IsConnected());
        QCOMPARE(host.staticStatus, QStringLiteral("COM Port closed"));
        QCOMPARE(calls, QStringList());

        // The router of this user is taken as before.
        QLocalSocket router;
        QVERIFY(connectAsRouter(router, path_, host));
        router.write(trxMessages(bytes("FE FE 00 70 00 00 50 07 14 00 FD")));
        router.flush();
        QTRY_COMPARE(calls, QStringList({"00 00 50 07 14 00"}));
    }

private:
    // Puts at path_ what the setup names; a live socket's server is server_. The test fails when
    // that cannot be made (the caller returns on it).
    void prepare(Setup setup)
    {
        const QByteArray native = QFile::encodeName(path_);
        const QString target = dir_->filePath(QStringLiteral("target"));
        switch (setup) {
        case Setup::Nothing:
            break;
        case Setup::PlainFile: {
            QFile file(path_);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep me");
            break;
        }
        case Setup::Folder:
            QVERIFY(QDir().mkdir(path_));
            break;
        case Setup::OwnLiveSocket:
            listenAt(path_);
            break;
        case Setup::OwnDeadSocket:
            QVERIFY(leaveSocketFile(path_));
            break;
        case Setup::LinkToOwnLiveSocket:
            listenAt(target);
            QVERIFY(QFile::link(target, path_));
            break;
        case Setup::OtherUsersLiveSocket:
            needAnotherUser();
            if (QTest::currentTestFailed())
                return;
            listenAt(path_);
            QVERIFY(::chown(native.constData(), kOtherUser, kOtherUser) == 0);
            break;
        case Setup::OtherUsersDeadSocket:
            needAnotherUser();
            if (QTest::currentTestFailed())
                return;
            QVERIFY(leaveSocketFile(path_));
            QVERIFY(::chown(native.constData(), kOtherUser, kOtherUser) == 0);
            break;
        }
        if (!server_) {
            // Something to ask whether a connection came, also when nobody listens.
            server_ = std::make_unique<QLocalServer>();
        }
    }

    void listenAt(const QString &path)
    {
        server_ = std::make_unique<QLocalServer>();
        server_->setSocketOptions(QLocalServer::WorldAccessOption);
        QVERIFY(server_->listen(path));
    }

    ScriptedNotifier *notes_ = nullptr;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QLocalServer> server_;
    QString path_;
};

int main(int argc, char **argv)
{
    runAsRootOfAUserNamespace(argv);
    QApplication application(argc, argv);
    RouterTrustTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_router_trust.moc"

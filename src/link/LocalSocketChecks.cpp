#include "link/LocalSocketChecks.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qb {
namespace {

// Closes a descriptor when it goes out of scope.
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

bool isOwnSocketFile(const QString &path)
{
    struct stat info
    {};
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty() || ::lstat(native.constData(), &info) != 0)
        return false;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

bool nothingAt(const QString &path)
{
    struct stat info
    {};
    const QByteArray native = QFile::encodeName(path);
    return native.isEmpty() || (::lstat(native.constData(), &info) != 0 && errno == ENOENT);
}

SocketPathState socketPathState(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return SocketPathState::Missing;
    struct stat info
    {};
    if (::lstat(native.constData(), &info) != 0)
        return errno == ENOENT ? SocketPathState::Missing : SocketPathState::Unusable;
    if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid())
        return SocketPathState::NotOwn;

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return SocketPathState::Unusable;
    std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
    const Descriptor probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (probe.get() < 0)
        return SocketPathState::Unusable;
    int result = 0;
    do {
        result =
            ::connect(probe.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    if (result == 0)
        return SocketPathState::Answering;
    switch (errno) {
    case EAGAIN: // a listener whose queue is full is still a listener
    case EINPROGRESS:
        return SocketPathState::Answering;
    case ECONNREFUSED:
        return SocketPathState::Refusing;
    case ENOENT:
        return SocketPathState::Missing;
    default:
        return SocketPathState::Unusable;
    }
}

std::optional<uid_t> peerUserId(qintptr fd)
{
    if (fd < 0)
        return std::nullopt;
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials || credentials.pid == 0)
        return std::nullopt;
    return credentials.uid;
}

bool peerIsUser(qintptr fd, uid_t uid)
{
    const std::optional<uid_t> peer = peerUserId(fd);
    return peer && *peer == uid;
}

bool peerIsThisUser(qintptr fd)
{
    return peerIsUser(fd, ::getuid());
}

} // namespace qb
